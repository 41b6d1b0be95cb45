#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/Http.h"

namespace sg::net {

// The transport for play: libcurl on one worker thread of its own (started by the first
// request, joined when the transport is dropped: at exit, at a process reset, or when another
// transport replaces it). Every transfer is plain http or https with the peer's certificate and
// host name checked (no option turns that off), HTTP/1.1 so an answer's status line carries its
// reason phrase, no cookies and no signals. A POST never follows a redirect (the redirect is
// itself the answer, and a failure); a GET follows at most three, to http(s) only. Every answer
// outside 2xx is a failure "STATUS REASON"; an answer longer than its cap stops as the failure
// "body too large"; a transport failure carries libcurl's description of it.
class CurlTransport : public Transport {
  public:
    struct Options {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 30000;
        std::size_t formBodyCap = kFormBodyCap;
        std::size_t pictureBodyCap = kPictureBodyCap;
        std::string userAgent = "Sangar";
    };
    // Timeouts from the settings "http_connect_timeout" and "http_timeout" (seconds), the user
    // agent "Sangar/<version>" from the setting "version".
    static Options FromSettings();

    explicit CurlTransport(Options options);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // `done` runs on the worker thread.
    void Start(HttpRequest request, std::function<void(HttpResult)> done) override;
    void CancelAll() override;

    // The form body: each name and value percent-encoded, "name=value" joined by '&'.
    static std::string EncodeForm(const std::vector<FormField>& fields);

  private:
    struct Worker;
    Options options_;
    std::unique_ptr<Worker> worker_;
};

// Makes libcurl the transport Http builds when none was set (the game and the runner call it;
// unit tests never do, so they stay on the fake or on none).
void UseCurlByDefault();

}  // namespace sg::net
