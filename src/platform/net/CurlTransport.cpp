/*
 * Runs HTTP requests through libcurl on one background thread. Start sets up a transfer on the
 * caller's thread and queues it under a lock; the worker takes it into its multi handle, drives
 * it, turns the outcome into an HttpResult and calls `done` from its own thread. CancelAll and the
 * destructor drop transfers without calling `done`. The queue, the cancel counter and the stop
 * flag are shared under the lock, while the list of running transfers belongs to the worker until
 * it has been joined.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/device/Settings.h"

namespace sg::net {
namespace {

// libcurl's global setup must happen once, before any handle is made, however many transports are
// created.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer under way. Owned by the worker thread from the moment it is queued.
struct Transfer {
    HttpRequest request;
    std::function<void(HttpResult)> done;
    CURL* easy = nullptr;
    // libcurl keeps only pointers to this list and to postBody, so both live in the transfer for
    // as long as the handle does.
    curl_slist* headers = nullptr;
    std::string postBody;
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    std::string reason;  // of the last status line seen (a GET may see several)

    // The handle goes before the header list it points to. A transfer that was added to the multi
    // handle must be removed from it before it is destroyed.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the cap: with a cap of 100 and 90
    // bytes held, 10 more fit and 11 end the transfer. The flag lets Finish name the cause instead
    // of a plain write error.
    if (t->body.size() + n > t->cap) {
        t->tooLarge = true;
        return 0;  // libcurl stops the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Keeps the reason phrase of each status line: "HTTP/1.1 404 Not Found\r\n" -> "Not Found".
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        // In "HTTP/1.1 404 Not Found" the spaces found are at 8 and 12, so the phrase starts at
        // 13. A line without a second space gives an empty reason, which also clears one left by
        // an earlier redirect.
        const size_t code = line.find(' ');
        const size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        t->reason = reason == std::string_view::npos ? std::string() : std::string(line.substr(reason + 1));
    }
    return n;
}

}  // namespace

struct CurlTransport::Worker {
    std::mutex lock;  // guards everything down to `thread`
    std::vector<std::unique_ptr<Transfer>> incoming;
    // A counter rather than a flag: the worker compares it with cancelsSeen, and so notices a
    // cancel that comes in while it is busy with libcurl.
    unsigned cancels = 0;
    bool stop = false;
    CURLM* multi = nullptr;
    std::thread thread;

    // Worker thread only.
    std::vector<std::unique_ptr<Transfer>> active;
    unsigned cancelsSeen = 0;

    // The wakeup cuts the worker's wait short, and only after the join may this thread touch
    // `active`. Handles leave the multi handle before either is cleaned up. It must not run inside
    // a `done` callback, as the worker would then be joining itself.
    ~Worker() {
        {
            std::lock_guard<std::mutex> g(lock);
            stop = true;
        }
        if (multi) curl_multi_wakeup(multi);
        if (thread.joinable()) thread.join();
        for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
        active.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> added;
            bool cancel = false;
            {
                std::lock_guard<std::mutex> g(lock);
                if (stop) return;
                // Taking the whole queue by swap keeps the lock short; the libcurl calls below run
                // without it.
                added.swap(incoming);
                cancel = cancels != cancelsSeen;
                cancelsSeen = cancels;
            }
            // Cancelling comes before adding: CancelAll empties the queue itself, so whatever is
            // in `added` was queued after it and must survive.
            if (cancel) {
                for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
                active.clear();
            }
            for (auto& t : added) {
                curl_multi_add_handle(multi, t->easy);
                active.push_back(std::move(t));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active.begin(), active.end(),
                                       [&](const auto& t) { return t->easy == msg->easy_handle; });
                if (it == active.end()) continue;
                std::unique_ptr<Transfer> t = std::move(*it);
                active.erase(it);
                curl_multi_remove_handle(multi, t->easy);
                HttpResult result = Finish(*t, msg->data.result);
                {
                    std::lock_guard<std::mutex> g(lock);
                    if (stop || cancels != cancelsSeen) continue;  // dropped while it ran
                }
                // Called without the lock, so the callback may call Start or CancelAll, which take
                // it. It runs on the worker thread and holds up the other transfers until it
                // returns.
                if (t->done) t->done(std::move(result));
            }
            // Returns early on socket activity or a wakeup. A wakeup sent before the wait begins
            // still ends it, so a transfer queued in between is not left for the full second.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    // A transfer that broke off gives a failure text and no body, though the status may be set. A
    // complete answer outside 200 to 299 keeps its body but is not ok, with a failure such as "404
    // Not Found", or "503" when the server sent no phrase.
    static HttpResult Finish(Transfer& t, CURLcode code) {
        HttpResult r;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.reason = t.reason;
        if (code != CURLE_OK) {
            r.failure = t.tooLarge ? "body too large" : curl_easy_strerror(code);
            return r;
        }
        r.body = std::move(t.body);
        r.ok = status >= 200 && status < 300;
        if (!r.ok) r.failure = std::to_string(status) + (t.reason.empty() ? "" : " " + t.reason);
        return r;
    }
};

CurlTransport::Options CurlTransport::FromSettings() {
    Options o;
    // The settings are in seconds and libcurl takes milliseconds: 10 becomes 10000.
    o.connectTimeoutMs = 1000L * Settings::GetIntInRange("http_connect_timeout", 1, 600, 10);
    o.totalTimeoutMs = 1000L * Settings::GetIntInRange("http_timeout", 1, 3600, 30);
    const std::string version = Settings::Get("version");
    o.userAgent = version.empty() ? "Sangar" : "Sangar/" + version;
    return o;
}

CurlTransport::CurlTransport(Options options) : options_(std::move(options)) {
    GlobalInit();
}

// Defined here because destroying the worker needs its full type.
CurlTransport::~CurlTransport() = default;

std::string CurlTransport::EncodeForm(const std::vector<FormField>& fields) {
    return net::EncodeForm(fields);
}

// When no handle can be made, `done` is called at once on the caller's thread; otherwise it comes
// from the worker.
void CurlTransport::Start(HttpRequest request, std::function<void(HttpResult)> done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    t->easy = curl_easy_init();
    if (!t->easy) {
        HttpResult r;
        r.failure = "cannot start a transfer";
        t->done(std::move(r));
        return;
    }
    CURL* e = t->easy;
    const bool post = t->request.method == HttpRequest::Method::Post;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // HTTP/1.1 status lines carry the reason phrase that OnHeader collects; HTTP/2 has none.
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Keeps libcurl from using signals for its timeouts, which would not suit a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (post) {
        t->cap = options_.formBodyCap;
        t->postBody = EncodeForm(t->request.form);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
        // A redirect answer to a form is not followed; it comes back as its 3xx status, which
        // Finish reports as not ok.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        // The body goes with the headers: no waiting for "100 Continue" from servers that never send it.
        t->headers = curl_slist_append(nullptr, "Expect:");
        t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    } else {
        t->cap = options_.pictureBodyCap;
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        // A fourth redirect ends the transfer with an error.
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }

    if (!worker_) worker_ = std::make_unique<Worker>();
    Worker& w = *worker_;
    std::lock_guard<std::mutex> g(w.lock);
    // The multi handle must exist before the thread that uses it. The new thread waits for the
    // lock held here, so its first round already sees this transfer.
    if (!w.multi) w.multi = curl_multi_init();
    if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
    w.incoming.push_back(std::move(t));
    curl_multi_wakeup(w.multi);
}

// Queued transfers are destroyed here; running ones are dropped by the worker once it sees the new
// count. The call does not wait for that.
void CurlTransport::CancelAll() {
    if (!worker_) return;
    Worker& w = *worker_;
    std::lock_guard<std::mutex> g(w.lock);
    w.incoming.clear();
    ++w.cancels;
    if (w.multi) curl_multi_wakeup(w.multi);
}

void UseCurlByDefault() {
    // The settings are read each time the factory makes a transport, so a changed timeout applies
    // to the next one made.
    Http::SetDefaultFactory([] { return std::make_shared<CurlTransport>(CurlTransport::FromSettings()); });
}

void UsePlatformTransport() {
    UseCurlByDefault();
}

}  // namespace sg::net
