// The browser's transport: each request is one fetch of the page, which runs it in the background
// and reports on the main thread, so the engine hands the answer over in the next frame as it
// does libcurl's. The page allows what the browser allows: the scripts of the page's own server
// (or of one that allows the page by CORS), no User-Agent of the game's own, and every failure
// without an answer (CORS refusal, no route, timeout) reads as status 0, reported as "cannot reach
// the server". A POST's redirect is followed by the browser (as a GET); the server never sends one.
// Under node (the runner built for WebAssembly) there is no fetch: every request fails at once.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/device/Settings.h"
#include "platform/net/Http.h"

namespace sg::net {
namespace {

struct Pending {
    std::function<void(HttpResult)> done;
    std::string body;  // the form, kept alive until the fetch is over
    std::size_t cap = 0;
    unsigned generation = 0;
};

// Fetches started before the last CancelAll report nothing.
unsigned g_generation = 0;

void Finish(emscripten_fetch_t* fetch, bool transferred) {
    std::unique_ptr<Pending> p(static_cast<Pending*>(fetch->userData));
    HttpResult r;
    r.status = transferred ? fetch->status : 0;
    r.reason = fetch->statusText;
    if (!transferred || fetch->status == 0) {
        r.status = 0;
        r.reason.clear();
        r.failure = "cannot reach the server";
    } else if (fetch->numBytes > p->cap) {
        r.failure = "body too large";
    } else if (fetch->status >= 200 && fetch->status < 300) {
        r.ok = true;
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else {
        r.failure = std::to_string(fetch->status) + (r.reason.empty() ? "" : " " + r.reason);
    }
    emscripten_fetch_close(fetch);
    if (p->generation == g_generation) p->done(std::move(r));
}

class FetchTransport : public Transport {
  public:
    void Start(HttpRequest request, std::function<void(HttpResult)> done) override {
        const bool inPage =
            EM_ASM_INT({ return (typeof window != 'undefined' && typeof fetch == 'function') ? 1 : 0; });
        if (!inPage) {
            HttpResult r;
            r.failure = "no HTTP client on this build";
            done(std::move(r));
            return;
        }
        auto p = std::make_unique<Pending>();
        p->done = std::move(done);
        p->generation = g_generation;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs =
            1000u * static_cast<unsigned>(Settings::GetIntInRange("http_timeout", 1, 3600, 30));
        static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                                   nullptr};
        if (request.method == HttpRequest::Method::Post) {
            std::strcpy(attr.requestMethod, "POST");
            p->body = EncodeForm(request.form);
            attr.requestData = p->body.data();
            attr.requestDataSize = p->body.size();
            attr.requestHeaders = kFormHeaders;
            p->cap = kFormBodyCap;
        } else {
            std::strcpy(attr.requestMethod, "GET");
            p->cap = kPictureBodyCap;
        }
        attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
        attr.onerror = [](emscripten_fetch_t* f) { Finish(f, f->status != 0); };
        attr.userData = p.release();
        emscripten_fetch(&attr, request.url.c_str());
    }

    void CancelAll() override { ++g_generation; }
};

}  // namespace

void UsePlatformTransport() {
    Http::SetDefaultFactory([] { return std::make_shared<FetchTransport>(); });
}

}  // namespace sg::net
