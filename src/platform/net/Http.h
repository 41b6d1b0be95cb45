#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sg::net {

// One field of a URL-encoded form, sent in the order given.
struct FormField {
    std::string name;
    std::string value;
};

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string url;
    std::vector<FormField> form;  // POST only
};

// How a transfer ended. `ok` is a 2xx answer; anything else is a failure whose text is
// "STATUS REASON" for an HTTP answer ("404 Not Found") or the transport's own description
// ("Couldn't connect to server", "body too large", "insecure server URL").
struct HttpResult {
    bool ok = false;
    int status = 0;      // 0 when no HTTP answer came
    std::string reason;  // the status line's reason phrase ("OK", "No Content"), when there was one
    std::string failure;
    std::string body;
};

// The form body: each name and value percent-encoded (all but A-Z a-z 0-9 - . _ ~), "name=value"
// joined by '&', as every transport sends it.
std::string EncodeForm(const std::vector<FormField>& fields);

// Makes the platform's transport the one Http builds when none was set: libcurl on the desktop
// and headless, the browser's fetch in a page. The game and the runner call it; unit tests never
// do, so they stay on the fake or on none.
void UsePlatformTransport();

// The largest answers the game takes (a longer one is the failure "body too large").
inline constexpr std::size_t kFormBodyCap = std::size_t{1} << 20;     // answers to a POST
inline constexpr std::size_t kPictureBodyCap = std::size_t{4} << 20;  // answers to a GET

// What carries requests: libcurl on a worker thread for play, a scripted fake in tests.
// `Start` returns at once; `done` may run on any thread, once per request.
class Transport {
  public:
    virtual ~Transport() = default;
    virtual void Start(HttpRequest request, std::function<void(HttpResult)> done) = 0;
    // Drops every transfer under way; their completions may still arrive and are ignored.
    virtual void CancelAll() {}
};

// The game's HTTP client. Requests go out at once; each completion is handed to its callback on
// the main loop, in the input phase of the next frame after it finished (or by Pump), in the
// order in which the transfers finished. A process reset forgets every pending completion.
class Http {
  public:
    using Done = std::function<void(const HttpResult&)>;
    static void Send(HttpRequest request, Done done);
    // Hands an outcome decided without a transfer (a refused URL) to `done` like any other.
    static void Complete(HttpResult result, Done done);
    // Delivers the completions that have arrived. The engine calls it every frame.
    static void Pump();
    // Requests sent whose callback has not run yet.
    static int Pending();
    // Replaces the transport (tests, the runner); null restores the default one.
    static void SetTransport(std::shared_ptr<Transport> transport);
    // Sets the transport built when none was set (the platform's libcurl client).
    static void SetDefaultFactory(std::function<std::shared_ptr<Transport>()> factory);
};

// A transport for tests: answers from a table of replies keyed by the end of the URL (the
// script name or the whole picture URL), records every request, and completes when Release()
// is called, or at once when `immediate` is set. A URL without a reply fails with "no reply".
class FakeTransport : public Transport {
  public:
    void Answer(std::string urlSuffix, HttpResult result);
    void AnswerBody(std::string urlSuffix, std::string body);  // 200 with that body
    void AnswerStatus(std::string urlSuffix, int status, std::string reason);
    void Start(HttpRequest request, std::function<void(HttpResult)> done) override;
    void CancelAll() override;
    // Completes the held requests (all, or the first n) in the order they were sent.
    void Release(int n = -1);
    bool immediate = true;
    std::vector<HttpRequest> requests;
    // The last request whose URL ends with the suffix; null when none.
    const HttpRequest* Last(std::string_view urlSuffix) const;
    int Count(std::string_view urlSuffix) const;

  private:
    std::vector<std::pair<std::string, HttpResult>> replies_;
    std::vector<std::pair<HttpResult, std::function<void(HttpResult)>>> held_;
};

}  // namespace sg::net
