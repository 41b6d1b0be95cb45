/*
 * Queues HTTP outcomes from whichever thread they finish on and runs their callbacks on the thread
 * that pumps. Send keeps the callback under a new id and gives the transport a completion that
 * only stores the result; Pump pairs the two by id. The mutex covers just the finished queue and
 * the generation, so sending, pumping and changing the transport belong on one thread. A scripted
 * transport for tests and the form encoder follow.
 */
#include "platform/net/Http.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"

namespace sg::net {
namespace {

// A transport with nowhere to send: every request fails. Used when the platform set none.
class NoTransport : public Transport {
  public:
    void Start(HttpRequest, std::function<void(HttpResult)> done) override {
        HttpResult r;
        r.failure = "no HTTP client on this build";
        done(std::move(r));
    }
};

struct Finished {
    unsigned generation;
    long id;
    HttpResult result;
};

struct State {
    std::mutex lock;  // guards `finished` and `generation`: completions arrive from the worker
    std::deque<Finished> finished;
    unsigned generation = 0;
    // Main-thread only.
    std::vector<std::pair<long, Http::Done>> waiting;
    long nextId = 1;
    std::shared_ptr<Transport> transport;
    std::function<std::shared_ptr<Transport>()> factory;
    bool hooked = false;
};

// A function-local static is built on first use, so it is ready whatever order the program's
// static initialisers run in.
State& S() {
    static State s;
    return s;
}

const bool kRegistered = [] {
    RegisterProcessReset([] {
        State& s = S();
        if (s.transport) s.transport->CancelAll();
        {
            std::lock_guard<std::mutex> g(s.lock);
            s.finished.clear();
            // Completions that arrive after the reset still carry the old number and are dropped:
            // one sent in generation 0 finds 1 here. The factory and nextId outlive the reset, so
            // ids are not reused across it.
            ++s.generation;
        }
        s.waiting.clear();
        s.transport.reset();
        s.hooked = false;
    });
    return true;
}();

// Builds the transport on first need. A missing factory, or one that returns null, ends in
// NoTransport, so the reference is valid.
Transport& Current() {
    State& s = S();
    if (!s.transport) s.transport = s.factory ? s.factory() : nullptr;
    if (!s.transport) s.transport = std::make_shared<NoTransport>();
    return *s.transport;
}

void Hook() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddHook(FrameHooks{{}, [] { Http::Pump(); }, {}});
}

}  // namespace

void Http::Send(HttpRequest request, Done done) {
    State& s = S();
    Hook();
    const long id = s.nextId++;
    unsigned generation;
    {
        // The lock is released before Start because a transport may complete inside that call, as
        // NoTransport does, and the completion takes this same non-recursive mutex.
        std::lock_guard<std::mutex> g(s.lock);
        generation = s.generation;
    }
    s.waiting.emplace_back(id, std::move(done));
    // Keep the transport alive for the call even if a completion resets it.
    std::shared_ptr<Transport> keep = (Current(), s.transport);
    keep->Start(std::move(request), [id, generation](HttpResult result) {
        State& st = S();
        std::lock_guard<std::mutex> g(st.lock);
        if (generation != st.generation) return;
        st.finished.push_back(Finished{generation, id, std::move(result)});
    });
}

// Needs no transport. The callback waits for a Pump even though the result is already known, so
// callers see the same order of events as with Send.
void Http::Complete(HttpResult result, Done done) {
    State& s = S();
    Hook();
    const long id = s.nextId++;
    s.waiting.emplace_back(id, std::move(done));
    std::lock_guard<std::mutex> g(s.lock);
    s.finished.push_back(Finished{s.generation, id, std::move(result)});
}

void Http::Pump() {
    State& s = S();
    std::deque<Finished> ready;
    {
        std::lock_guard<std::mutex> g(s.lock);
        // Swapping the queue out lets callbacks run without the lock, so they may call Send or
        // Complete. What those finish lands in the new queue and waits for the next Pump.
        ready.swap(s.finished);
    }
    for (Finished& f : ready) {
        Done done;
        for (auto it = s.waiting.begin(); it != s.waiting.end(); ++it) {
            if (it->first != f.id) continue;
            done = std::move(it->second);
            // Erased before the callback runs, so Pending no longer counts it and a Send from the
            // callback can grow the list without harm. An id with no entry leaves `done` empty and
            // is skipped.
            s.waiting.erase(it);
            break;
        }
        if (done) done(f.result);
    }
}

int Http::Pending() {
    return static_cast<int>(S().waiting.size());
}

void Http::SetTransport(std::shared_ptr<Transport> transport) {
    State& s = S();
    if (s.transport) s.transport->CancelAll();
    s.transport = std::move(transport);
}

// Takes effect the next time a transport is built; one already in place stays.
void Http::SetDefaultFactory(std::function<std::shared_ptr<Transport>()> factory) {
    S().factory = std::move(factory);
}

// The fake.

void FakeTransport::Answer(std::string urlSuffix, HttpResult result) {
    for (auto& r : replies_)
        if (r.first == urlSuffix) {
            // A repeated suffix keeps its place in the table, which matters because Start lets the
            // last match win.
            r.second = std::move(result);
            return;
        }
    replies_.emplace_back(std::move(urlSuffix), std::move(result));
}

void FakeTransport::AnswerBody(std::string urlSuffix, std::string body) {
    HttpResult r;
    r.ok = true;
    r.status = 200;
    r.reason = "OK";
    r.body = std::move(body);
    Answer(std::move(urlSuffix), std::move(r));
}

void FakeTransport::AnswerStatus(std::string urlSuffix, int status, std::string reason) {
    HttpResult r;
    r.ok = status >= 200 && status < 300;
    r.status = status;
    r.reason = reason;
    if (!r.ok) r.failure = std::to_string(status) + " " + reason;
    Answer(std::move(urlSuffix), std::move(r));
}

namespace {
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

void FakeTransport::Start(HttpRequest request, std::function<void(HttpResult)> done) {
    HttpResult result;
    result.failure = "no reply";
    // There is no break, so with "a.php" then "data.php" in the table, a URL ending in "data.php"
    // gets the second reply.
    for (const auto& r : replies_)
        if (EndsWith(request.url, r.first)) result = r.second;
    requests.push_back(std::move(request));
    if (immediate)
        done(std::move(result));
    else
        held_.emplace_back(std::move(result), std::move(done));
}

void FakeTransport::CancelAll() {
    held_.clear();
}

void FakeTransport::Release(int n) {
    std::vector<std::pair<HttpResult, std::function<void(HttpResult)>>> go;
    const size_t count = n < 0 ? held_.size() : std::min(held_.size(), static_cast<size_t>(n));
    // Moved out of held_ first, so a callback that starts another request does not disturb this
    // loop; that request stays held. With 3 held, n = 5 completes 3 and n = 2 leaves 1.
    go.assign(std::make_move_iterator(held_.begin()), std::make_move_iterator(held_.begin() + count));
    held_.erase(held_.begin(), held_.begin() + count);
    for (auto& [result, done] : go) done(std::move(result));
}

// The pointer goes into `requests`, so a later Start may invalidate it.
const HttpRequest* FakeTransport::Last(std::string_view urlSuffix) const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (EndsWith(it->url, urlSuffix)) return &*it;
    return nullptr;
}

int FakeTransport::Count(std::string_view urlSuffix) const {
    int n = 0;
    for (const auto& r : requests) n += EndsWith(r.url, urlSuffix);
    return n;
}

std::string EncodeForm(const std::vector<FormField>& fields) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    auto append = [&out](const std::string& text) {
        // Works byte by byte, and unsigned keeps the kHex index within 0 to 15 for bytes above
        // 127. A space (0x20) becomes "%20", and the fields a = "1 2" and b = "" give
        // "a=1%202&b=".
        for (unsigned char c : text) {
            const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                    (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
            if (unreserved) {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += '&';
        append(fields[i].name);
        out += '=';
        append(fields[i].value);
    }
    return out;
}

}  // namespace sg::net
