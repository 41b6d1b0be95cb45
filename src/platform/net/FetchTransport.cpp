// The browser's transport: each request is one fetch() of the page, which runs it in the
// background and reports on the main thread; the engine hands the answer over in the next frame,
// as it does libcurl's. It keeps what the libcurl transport does where a page can:
//   - an HTTP answer gives its status and reason phrase ("404 Not Found"); a 2xx its body;
//   - a body over the cap stops the transfer as soon as it is seen to be larger ("body too
//     large"), from its declared length or while it streams;
//   - a POST is never redirected (the browser would turn it into a GET): a redirect fails;
//     a GET follows redirects, as libcurl does for pictures;
//   - no cookie is sent or kept; the whole transfer has the http_timeout setting's time;
//   - CancelAll aborts every transfer under way, and none of them reports.
// What a page cannot do: set a User-Agent of the game's own (the browser sends its own), tell a
// refusal by CORS, a failed name lookup or a refused connection apart (all three arrive as one
// network error, reported as "cannot reach the server"), or reach an http server from an https
// page. Under node (the runner built for WebAssembly) there is no fetch: every request fails at
// once.
#include <emscripten.h>

#include <map>
#include <memory>
#include <string>

#include "platform/device/Settings.h"
#include "platform/net/Http.h"

// The page's half. Transfers live in Module.sangarFetches by id until the game takes their
// outcome (sangar_fetch_take) or cancels them.
// clang-format off
EM_JS(int, sangar_fetch_available, (), {
    return (typeof window != "undefined" && typeof fetch == "function" && typeof AbortController == "function") ? 1 : 0;
});

EM_JS(void, sangar_fetch_start, (int id, int post, const char* url, const char* body, int bodyLength, int cap,
                                 int timeoutMs), {
    var all = Module.sangarFetches || (Module.sangarFetches = {});
    var controller = new AbortController();
    var job = { controller: controller, status: 0, reason: "", body: null, failure: "", over: false };
    all[id] = job;
    var init = { method: post ? "POST" : "GET", signal: controller.signal, credentials: "omit", cache: "no-store",
                 redirect: post ? "manual" : "follow" };
    if (post) {
        init.headers = { "Content-Type": "application/x-www-form-urlencoded" };
        init.body = HEAPU8.slice(body, body + bodyLength);
    }
    var timedOut = false;
    var timer = setTimeout(function () { timedOut = true; controller.abort(); }, timeoutMs);
    function finish(failure) {
        if (job.over) return;
        job.over = true;
        clearTimeout(timer);
        if (all[id] != job) return;  // cancelled
        job.failure = failure || "";
        _sangar_fetch_done(id, job.status, job.body ? job.body.length : 0, failure ? 1 : 0);
    }
    function tooLarge() {
        finish("body too large");
        controller.abort();
    }
    fetch(UTF8ToString(url), init).then(function (res) {
        if (res.type == "opaqueredirect") return finish("the server answered with a redirect");
        job.status = res.status;
        job.reason = res.statusText || "";
        if (Number(res.headers.get("Content-Length")) > cap) return tooLarge();
        var parts = [];
        var size = 0;
        function gather() {
            var whole = new Uint8Array(size);
            var at = 0;
            parts.forEach(function (p) { whole.set(p, at); at += p.length; });
            job.body = whole;
            finish("");
        }
        if (!res.body) {
            return res.arrayBuffer().then(function (b) {
                if (b.byteLength > cap) return tooLarge();
                parts.push(new Uint8Array(b));
                size = b.byteLength;
                gather();
            });
        }
        var reader = res.body.getReader();
        function pump() {
            return reader.read().then(function (r) {
                if (r.done) return gather();
                size += r.value.length;
                if (size > cap) return tooLarge();
                parts.push(r.value);
                return pump();
            });
        }
        return pump();
    }).catch(function () {
        finish(timedOut ? "timed out" : "cannot reach the server");
    });
});

// Copies a finished transfer's body, reason phrase and failure into the game's memory and
// forgets it.
EM_JS(void, sangar_fetch_take, (int id, char* body, char* reason, int reasonCap, char* failure, int failureCap), {
    var all = Module.sangarFetches || {};
    var job = all[id];
    delete all[id];
    if (!job) return;
    if (job.body) HEAPU8.set(job.body, body);
    stringToUTF8(job.reason, reason, reasonCap);
    stringToUTF8(job.failure, failure, failureCap);
});

EM_JS(void, sangar_fetch_cancel_all, (), {
    var all = Module.sangarFetches || {};
    Module.sangarFetches = {};
    Object.keys(all).forEach(function (id) { all[id].controller.abort(); });
});
// clang-format on

namespace sg::net {
namespace {

std::map<int, std::function<void(HttpResult)>>& Live() {
    static std::map<int, std::function<void(HttpResult)>> live;
    return live;
}

int g_nextId = 1;

class FetchTransport : public Transport {
  public:
    void Start(HttpRequest request, std::function<void(HttpResult)> done) override {
        if (!sangar_fetch_available()) {
            HttpResult r;
            r.failure = "no HTTP client on this build";
            done(std::move(r));
            return;
        }
        const int id = g_nextId++;
        Live()[id] = std::move(done);
        const bool post = request.method == HttpRequest::Method::Post;
        const std::string body = post ? EncodeForm(request.form) : std::string();
        const std::size_t cap = post ? kFormBodyCap : kPictureBodyCap;
        const int timeoutMs = 1000 * Settings::GetIntInRange("http_timeout", 1, 3600, 30);
        sangar_fetch_start(id, post ? 1 : 0, request.url.c_str(), body.data(), static_cast<int>(body.size()),
                           static_cast<int>(cap), timeoutMs);
    }

    void CancelAll() override {
        Live().clear();
        sangar_fetch_cancel_all();
    }
};

}  // namespace

void UsePlatformTransport() {
    Http::SetDefaultFactory([] { return std::make_shared<FetchTransport>(); });
}

}  // namespace sg::net

// The page's fetch of transfer ID ended: with an HTTP answer (its status and body length), or
// with a failure. Runs on the main thread, between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void sangar_fetch_done(int id, int status, int bodyLength, int failed) {
    using sg::net::HttpResult;
    auto& live = sg::net::Live();
    auto it = live.find(id);
    HttpResult r;
    r.status = status;
    r.body.resize(bodyLength > 0 ? static_cast<std::size_t>(bodyLength) : 0);
    char reason[128] = {};
    char failure[256] = {};
    sangar_fetch_take(id, r.body.data(), reason, sizeof reason, failure, sizeof failure);
    if (it == live.end()) return;  // cancelled
    auto done = std::move(it->second);
    live.erase(it);
    r.reason = reason;
    if (failed) {
        r.failure = failure;
        r.body.clear();
    } else {
        r.ok = status >= 200 && status < 300;
        if (!r.ok) r.failure = std::to_string(status) + (r.reason.empty() ? "" : " " + r.reason);
    }
    done(std::move(r));
}
