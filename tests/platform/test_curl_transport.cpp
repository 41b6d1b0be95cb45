// The libcurl transport against a small HTTP server in this process, on a port of its own on
// 127.0.0.1: form bodies, status lines, redirects, caps, timeouts and a server that is not there.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "EngineFixture.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/Http.h"

namespace {

using namespace sg::net;
using namespace std::chrono_literals;

// Handlers run on httplib's own threads while the test runs on another. The strings and the
// released flag are therefore guarded by lock, and formHits is atomic so that it can be read
// without it.
class LocalServer {
  public:
    // The order matters: the routes are in place before the server listens, and the port is bound
    // before the thread starts, so Url is usable as soon as the constructor returns.
    LocalServer() {
        server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            ++formHits;
            std::lock_guard<std::mutex> g(lock);
            lastContentType = req.get_header_value("Content-Type");
            lastUserAgent = req.get_header_value("User-Agent");
            res.set_content(req.body, "text/plain");
        });
        server.Post("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"error\":1}", "application/json");
        });
        server.Post("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/form", 301); });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/picture", 302);
        });
        server.Get("/loop",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
        // Leads out of HTTP to a local file, to show that the client refuses to change to such a
        // scheme.
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname", 302);
        });
        server.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("PIXELS", "image/png");
        });
        server.Post("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(bigBytes, 'x'), "application/json");
        });
        server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer until the test lets go (or five seconds), long past the client's timeout.
            std::unique_lock<std::mutex> g(lock);
            // The wait gives up the lock while it sleeps, so other handlers can still take it. The
            // flag is checked first, so a Release that came earlier is not missed.
            wake.wait_for(g, 5s, [this] { return released; });
            res.set_content("{}", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits at most about a second, 500 times 2 ms. Running out is not reported here; the
        // fixture's SetUp checks is_running.
        for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(2ms);
    }
    // Release comes first: a /slow handler still holding its answer would otherwise delay the
    // shutdown by up to five seconds. The join is needed because destroying a joinable std::thread
    // terminates the process.
    ~LocalServer() {
        Release();
        server.stop();
        if (thread.joinable()) thread.join();
    }
    void Release() {
        std::lock_guard<std::mutex> g(lock);
        // Stays true from here on, so later requests to /slow are answered at once.
        released = true;
        wake.notify_all();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::atomic<int> formHits{0};
    // Size of the /big answer, set by a test before it sends the request.
    size_t bigBytes = 0;
    std::mutex lock;
    std::condition_variable wake;
    bool released = false;
    std::string lastContentType, lastUserAgent;
};

// Runs one request to its end on the transport's own thread, waiting at most ten seconds.
HttpResult RunOne(Transport& transport, HttpRequest request) {
    std::mutex m;
    std::condition_variable cv;
    std::optional<HttpResult> out;
    transport.Start(std::move(request), [&](HttpResult r) {
        // Notifying with the mutex held keeps the waiting function from returning, and destroying
        // cv, before notify_all is done.
        std::lock_guard<std::mutex> g(m);
        out = std::move(r);
        cv.notify_all();
    });
    std::unique_lock<std::mutex> g(m);
    // The predicate covers a completion that arrives before the wait begins as well as spurious
    // wakeups.
    cv.wait_for(g, 10s, [&] { return out.has_value(); });
    if (!out) {
        // A lost completion becomes a result with its own failure text, so the test reports it
        // instead of hanging.
        HttpResult none;
        none.failure = "test: no completion within ten seconds";
        return none;
    }
    return *out;
}

HttpRequest Post(std::string url, std::vector<FormField> form = {}) {
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = std::move(url);
    r.form = std::move(form);
    return r;
}

HttpRequest Get(std::string url) {
    HttpRequest r;
    r.method = HttpRequest::Method::Get;
    r.url = std::move(url);
    return r;
}

// Each test gets its own server and options. Tests adjust options first and then build their
// CurlTransport from them.
class CurlTransportTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that never started.
        ASSERT_TRUE(server.server.is_running());
        options.userAgent = "Sangar/7";
    }
    LocalServer server;
    CurlTransport::Options options;
};

TEST_F(CurlTransportTest, PostSendsTheFormFieldsInOrderPercentEncoded) {
    CurlTransport curl(options);
    const HttpResult r =
        RunOne(curl, Post(server.Url("/form"),
                          {{"id", "1000"}, {"NAME", "\xd8\xb9\xd9\x84\xdb\x8c a&b=c+d"}, {"PASS", ""}}));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.status, 200);
    // The server echoes the raw body. Each UTF-8 byte is escaped by itself, so D8 B9 becomes
    // %D8%B9. A space becomes %20 and a literal plus %2B, and the empty PASS keeps its name and
    // equals sign.
    EXPECT_EQ(r.body, "id=1000&NAME=%D8%B9%D9%84%DB%8C%20a%26b%3Dc%2Bd&PASS=");
    // The handler wrote these strings on a server thread under the same lock.
    std::lock_guard<std::mutex> g(server.lock);
    EXPECT_EQ(server.lastContentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(server.lastUserAgent, "Sangar/7");
}

TEST_F(CurlTransportTest, AnswersOutside2xxAreFailuresWithStatusAndReason) {
    struct Case {
        const char* path;
        int status;
        const char* failure;
    };
    const Case cases[] = {
        {"/missing", 404, "404 Not Found"},
        {"/broken", 500, "500 Internal Server Error"},
        // A POST never follows a redirect: the redirect is the answer, and the target is not asked.
        {"/moved", 301, "301 Moved Permanently"},
    };
    CurlTransport curl(options);
    for (const Case& c : cases) {
        const HttpResult r = RunOne(curl, Post(server.Url(c.path), {{"id", "0"}}));
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.failure, c.failure) << c.path;
    }
    // The POST route /moved points at /form, so a followed redirect would have been counted here.
    EXPECT_EQ(server.formHits.load(), 0);
}

TEST_F(CurlTransportTest, GetFollowsAFewWebRedirectsOnly) {
    CurlTransport curl(options);
    // GET /moved is a separate route from the POST one and leads to /picture, whose body proves
    // that the redirect was followed.
    const HttpResult followed = RunOne(curl, Get(server.Url("/moved")));
    ASSERT_TRUE(followed.ok) << followed.failure;
    EXPECT_EQ(followed.body, "PIXELS");

    const HttpResult loop = RunOne(curl, Get(server.Url("/loop")));
    EXPECT_FALSE(loop.ok);
    // This is libcurl's own text for too many redirects, since /loop redirects to itself without
    // end.
    EXPECT_EQ(loop.failure, "Number of redirects hit maximum amount");

    const HttpResult file = RunOne(curl, Get(server.Url("/to-file")));
    EXPECT_FALSE(file.ok);
    // The wording is left open here; what counts is that some reason is given and no file content
    // comes back.
    EXPECT_FALSE(file.failure.empty());
    EXPECT_TRUE(file.body.empty());
}

TEST_F(CurlTransportTest, AnAnswerOverItsCapFailsAsTooLarge) {
    options.formBodyCap = 1000;
    CurlTransport curl(options);
    // The cap is inclusive: exactly 1000 bytes pass, and 1001 fail.
    server.bigBytes = 1000;
    const HttpResult atCap = RunOne(curl, Post(server.Url("/big")));
    EXPECT_TRUE(atCap.ok) << atCap.failure;
    EXPECT_EQ(atCap.body.size(), 1000u);

    server.bigBytes = 1001;
    const HttpResult over = RunOne(curl, Post(server.Url("/big")));
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.failure, "body too large");
    // What had arrived before the cap was crossed is not handed to the caller.
    EXPECT_TRUE(over.body.empty());
}

TEST_F(CurlTransportTest, AServerThatHangsFailsAtTheTimeout) {
    // Far below the five seconds for which /slow holds its answer.
    options.totalTimeoutMs = 300;
    CurlTransport curl(options);
    const auto start = std::chrono::steady_clock::now();
    const HttpResult r = RunOne(curl, Post(server.Url("/slow")));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.failure, "Timeout was reached");
    // Being under the server's five seconds, this bound proves that the client gave up by itself;
    // the slack above 300 ms allows for a busy machine.
    EXPECT_LT(took, 4s);
}

TEST_F(CurlTransportTest, AServerThatIsNotThereFailsWithCurlsText) {
    // A port that was free a moment ago and has nothing listening on it.
    int port = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialised, so sin_port is 0 and the kernel picks a free port at bind. getsockname
        // then reads back which one it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
        port = ntohs(a.sin_port);
        ::close(fd);
    }
    CurlTransport curl(options);
    const HttpResult r = RunOne(curl, Post("http://127.0.0.1:" + std::to_string(port) + "/form"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, "Couldn't connect to server");
}

TEST_F(CurlTransportTest, OnlyWebSchemesAreSpoken) {
    CurlTransport curl(options);
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        const HttpResult r = RunOne(curl, Get(url));
        EXPECT_FALSE(r.ok) << url;
        // A transport that did speak file: would return the host name file's content here.
        EXPECT_TRUE(r.body.empty()) << url;
    }
}

TEST_F(CurlTransportTest, CompletionsReachTheMainLoopThroughHttp) {
    StartScene([](sg::Scene&) {});
    Http::SetTransport(std::make_shared<CurlTransport>(options));
    // Needs no lock, because the callbacks are expected on this thread, from within Step.
    std::vector<std::string> bodies;
    Http::Send(Post(server.Url("/form"), {{"a", "1"}}),
               [&](const HttpResult& r) { bodies.push_back(r.body); });
    Http::Send(Post(server.Url("/missing")), [&](const HttpResult& r) { bodies.push_back(r.failure); });
    EXPECT_TRUE(bodies.empty());  // never inside Send
    const auto until = std::chrono::steady_clock::now() + 10s;
    // Each Step gives finished transfers a chance to be delivered. The deadline keeps a lost
    // completion from looping forever.
    while (Http::Pending() > 0 && std::chrono::steady_clock::now() < until) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(bodies.size(), 2u);
    // The two transfers run independently and may finish in either order, so the bodies are
    // searched for rather than compared by position.
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "a=1"), bodies.end());
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "404 Not Found"), bodies.end());
}

TEST_F(CurlTransportTest, DroppedTransfersNeverComplete) {
    std::atomic<int> calls{0};
    {
        CurlTransport curl(options);
        curl.Start(Post(server.Url("/slow")), [&](HttpResult) { ++calls; });
        // Gives the request time to reach the handler, so that a transfer already under way is
        // what gets cancelled.
        std::this_thread::sleep_for(50ms);
        curl.CancelAll();
        // Released after the cancel, so the server does answer; the pause that follows gives a
        // wrongly kept transfer time to complete.
        server.Release();
        std::this_thread::sleep_for(100ms);
    }  // the worker is joined here
    // Checked after the block because a callback could still have come from the worker until it
    // was joined.
    EXPECT_EQ(calls.load(), 0);
}

TEST(CurlForm, EncodesEveryByteThatIsNotPlain) {
    EXPECT_EQ(CurlTransport::EncodeForm({}), "");
    EXPECT_EQ(CurlTransport::EncodeForm({{"a b", "x\ny"}, {"k", "~-._"}}), "a%20b=x%0Ay&k=~-._");
    // The explicit length is needed: built from the literal alone, the string would stop at the
    // zero byte and hold just "a".
    EXPECT_EQ(CurlTransport::EncodeForm({{"z", std::string("a\0b", 3)}}), "z=a%00b");
}

}  // namespace
