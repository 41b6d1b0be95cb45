// Clients that try to knock the server over, and the server's own ways of stopping: a body too
// large (sent with a length or in chunks), connections that send a byte now and then, one
// address opening connection after connection, the store going away, and a stop under load.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "online/protocol/Protocol.h"
#include "service/Demo.h"

namespace servertest {
namespace {

using namespace std::chrono_literals;

// A plain TCP client that says exactly what a test wants, as slowly or as badly as it likes.
class Raw {
  public:
    explicit Raw(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Raw() {
        if (fd_ >= 0) ::close(fd_);
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool Connected() const { return connected_; }
    // False once the server has closed (or reset) the connection.
    bool Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // What has arrived within `wait`, without blocking longer; "closed" is set when the server
    // closed the connection.
    std::string Receive(std::chrono::milliseconds wait) {
        std::string out;
        const auto until = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buf[8192];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }
    // What has arrived once `needle` is among it (or `wait` has passed).
    std::string ReceiveUntil(const std::string& needle, std::chrono::milliseconds wait) {
        std::string out;
        const auto until = std::chrono::steady_clock::now() + wait;
        while (out.find(needle) == std::string::npos && !closed && std::chrono::steady_clock::now() < until)
            out += Receive(20ms);
        return out;
    }
    // Whatever has arrived already.
    std::string Peek() {
        std::string out;
        char buf[8192];
        for (;;) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0) closed = true;
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }
    // Whether the server has closed its side (waits at most `wait`).
    bool ClosedWithin(std::chrono::milliseconds wait) {
        Receive(wait);
        return closed;
    }

    bool closed = false;

  private:
    int fd_ = -1;
    bool connected_ = false;
};

std::string PostHead(const std::string& path, const std::string& extra) {
    return "POST /" + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extra +
           "\r\n";
}

// The memory the process holds now, in bytes.
size_t ResidentBytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

// Eight clients each start a 100 MB body in chunks. Each is refused with 413 once its body
// passes the 8 KiB cap, long before it has sent much, and the server holds no more memory than
// a few buffers for all of it.
TEST(Bodies, AChunkedHundredMegabyteBodyIsRefusedAsItArrives) {
    Server s;
    const size_t before = ResidentBytes();
    constexpr int kClients = 8;
    constexpr size_t kChunk = 64 * 1024, kTotal = 100u << 20;
    std::vector<size_t> sent(kClients, 0);
    std::vector<std::string> answers(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            Raw raw(s.port);
            ASSERT_TRUE(raw.Connected());
            ASSERT_TRUE(raw.Send(PostHead(std::string(protocol::kLogin), "Transfer-Encoding: chunked\r\n")));
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", kChunk);
            const std::string chunk = size + std::string(kChunk, 'x') + "\r\n";
            while (sent[c] < kTotal && answers[c].empty()) {
                if (!raw.Send(chunk)) break;
                sent[c] += kChunk;
                answers[c] += raw.Peek();
            }
            answers[c] += raw.Receive(2s);
        });
    for (auto& t : clients) t.join();
    for (int c = 0; c < kClients; ++c) {
        EXPECT_EQ(answers[c].rfind("HTTP/1.1 413", 0), 0u) << c << ": " << answers[c].substr(0, 40);
        // What the kernel's buffers took before the refusal arrived, and no more.
        EXPECT_LT(sent[c], 16u << 20) << c;
    }
    const size_t after = ResidentBytes();
    EXPECT_LT(after > before ? after - before : 0, 32u << 20) << "the cap holds the server's memory";
    EXPECT_EQ(s.Post(std::string(protocol::kOperations), {{"id", "1"}}).status, 200) << "and it still serves";
}

TEST(Bodies, AnnouncedLengthsAndHeadsPastTheirCapsAreRefusedAtOnce) {
    Server s;
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    } cases[] = {
        {"a length past the cap", PostHead("GetAllTasks3.php", "Content-Length: 100000000\r\n"),
         "HTTP/1.1 413"},
        {"a head past its cap", "GET /healthz HTTP/1.1\r\nX-Pad: " + std::string(20000, 'p') + "\r\n\r\n",
         "HTTP/1.1 431"},
        {"not HTTP", "HELLO THERE\r\n\r\n", "HTTP/1.1 400"},
        {"a broken chunk", PostHead("GetAllTasks3.php", "Transfer-Encoding: chunked\r\n") + "zz\r\n",
         "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        Raw raw(s.port);
        ASSERT_TRUE(raw.Send(c.request)) << c.what;
        const std::string answer = raw.Receive(2s);
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.what << ": " << answer.substr(0, 40);
        EXPECT_TRUE(raw.ClosedWithin(3s)) << c.what;
    }
}

// Requests the way clients really send them: several in one write, a client that asks before
// sending its body, and one that wants the connection closed after its answer.
TEST(Requests, PipelinedExpectingAndClosing) {
    Server s;
    {
        Raw raw(s.port);
        const std::string one = PostHead("GetAllTasks3.php", "Content-Length: 4\r\n") + "id=1";
        ASSERT_TRUE(raw.Send(one + one + one));
        std::string answers;
        const auto until = std::chrono::steady_clock::now() + 3s;
        size_t count = 0;
        while (count < 3 && std::chrono::steady_clock::now() < until) {
            answers += raw.Receive(100ms);
            count = 0;
            for (size_t at = answers.find("HTTP/1.1 200"); at != std::string::npos;
                 at = answers.find("HTTP/1.1 200", at + 1))
                ++count;
        }
        EXPECT_EQ(count, 3u) << answers;
        EXPECT_FALSE(raw.closed) << "kept alive";
    }
    {
        Raw raw(s.port);
        ASSERT_TRUE(raw.Send(PostHead("GetAllTasks3.php", "Content-Length: 4\r\nExpect: 100-continue\r\n")));
        EXPECT_EQ(raw.ReceiveUntil("\r\n\r\n", 1s).rfind("HTTP/1.1 100 Continue", 0), 0u);
        ASSERT_TRUE(raw.Send("id=1"));
        const std::string answer = raw.ReceiveUntil("{}", 1s);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
        EXPECT_NE(answer.find("{}"), std::string::npos);
    }
    {
        Raw raw(s.port);
        ASSERT_TRUE(raw.Send("GET /healthz HTTP/1.0\r\n\r\n"));
        const std::string answer = raw.Receive(2s);
        EXPECT_EQ(answer.rfind("HTTP/1.0 200", 0), 0u) << answer;
        EXPECT_TRUE(raw.closed) << "HTTP/1.0 without keep-alive: closed after the answer";
    }
}

// Two hundred connections that each send one byte of a request every 300 ms hold no thread: a
// normal client is served meanwhile, and each slow one is cut off when its request's time is up
// (two seconds here), however steadily it trickles.
TEST(SlowClients, TwoHundredTricklingConnectionsDoNotStopANormalClient) {
    server::Settings settings = TestSettings();
    settings.readTimeoutSeconds = 2;
    Server s(settings);
    constexpr int kSlow = 200;
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.push_back(std::make_unique<Raw>(s.port));
        ASSERT_TRUE(slow.back()->Connected()) << i;
    }
    const std::string request = PostHead("GetAllTasks3.php", "Content-Length: 4\r\n") + "id=1";
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        for (size_t at = 0; trickling && at < request.size(); ++at) {
            for (auto& raw : slow) raw->Send(request.substr(at, 1));
            std::this_thread::sleep_for(300ms);
        }
    });
    httplib::Client normal("127.0.0.1", s.port);
    normal.set_read_timeout(2, 0);
    normal.set_connection_timeout(2, 0);
    int served = 0;
    for (int i = 0; i < 20; ++i) {
        const auto r = normal.Post(("/" + std::string(protocol::kOperations)).c_str(), "id=1",
                                   "application/x-www-form-urlencoded");
        served += r && r->status == 200;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(served, 20) << "the normal client is served while the slow ones trickle";
    std::this_thread::sleep_for(1500ms);  // past the slow requests' two seconds
    int cut = 0;
    for (auto& raw : slow) cut += raw->ClosedWithin(10ms);
    trickling = false;
    trickle.join();
    EXPECT_EQ(cut, kSlow) << "every trickling request was cut off at its deadline";
    s.WaitForLog(20);
}

TEST(SlowClients, OneAddressCannotTakeEveryConnection) {
    server::Settings settings = TestSettings();
    settings.maxConnectionsPerIp = 4;
    Server s(settings);
    std::vector<std::unique_ptr<Raw>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<Raw>(s.port));
    for (int i = 0; i < 100 && s.http->Connections() < 4; ++i) std::this_thread::sleep_for(5ms);
    Raw fifth(s.port);
    EXPECT_TRUE(fifth.ClosedWithin(2s)) << "the fifth from one address is closed at once";
    held.pop_back();
    for (int i = 0; i < 100 && s.http->Connections() > 3; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(s.Post(std::string(protocol::kOperations), {{"id", "1"}}).status, 200) << "a place came free";
}

TEST(Health, SaysWhetherTheStoreAnswers) {
    Server s;
    EXPECT_EQ(s.Get("/healthz").status, 200);
    EXPECT_EQ(s.Get("/healthz").body, "ok\n");
    s.front->down = true;
    const Reply down = s.Get("/healthz");
    EXPECT_EQ(down.status, 503);
    EXPECT_EQ(down.body, "store not answering\n");
    EXPECT_EQ(s.Post(std::string(protocol::kOperations), {{"id", "1"}}).status, 500);
    s.front->down = false;
    EXPECT_EQ(s.Get("/healthz").status, 200);
}

// A slow disk keeps a hundred raises waiting for the writer when the server is told to stop:
// every one of them is still written and answered, and only then does the server end. A kept-
// alive connection that sends nothing more is closed.
TEST(Stopping, RequestsAlreadyBegunAreAnsweredBeforeTheServerEnds) {
    Server s;
    s.store->AddVow({0, "v", "", 0, true});
    std::mutex m;
    std::condition_variable cv;
    bool writing = false, release = false;
    s.front->beforeBatch = [&] {
        std::unique_lock lock(m);
        writing = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    };
    httplib::Client idle("127.0.0.1", s.port);
    idle.set_keep_alive(true);
    ASSERT_EQ(idle.Get("/healthz")->status, 200);

    constexpr int kClients = 100;
    std::atomic<int> answered{0}, lost{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            const Reply r = s.Post(std::string(protocol::kVowRaise), {{"id", "0"}});
            (r.status == 200 ? answered : lost)++;
        });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return writing; });
    }
    // Every client's request has reached the server (the writer holds the first of them).
    for (int i = 0; i < 400 && s.http->Connections() < kClients + 1; ++i) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(200ms);
    s.http->Stop();
    std::this_thread::sleep_for(100ms);
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    for (auto& t : clients) t.join();
    s.StopAndWait();
    EXPECT_EQ(answered, kClients);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(s.store->ActiveVow()->counter, kClients);
    EXPECT_EQ(s.http->Connections(), 0u);
    Raw late(s.port);
    EXPECT_FALSE(late.Connected()) << "a stopped server takes no connection";
}

// An answer still on its way when the stop comes was sent as kept alive, so its client may ask
// once more: that request is answered too (and the connection then closed), not dropped. The
// answer is a file larger than the sockets' buffers, which the client reads only after the stop.
TEST(Stopping, TheRequestAKeptAliveAnswerAllowedIsAnswered) {
    TempDir web;
    const std::string file(32u << 20, 'x');
    std::ofstream(web.path / "big.bin", std::ios::binary) << file;
    server::Settings settings = TestSettings();
    settings.webRoot = web.path.string();
    Server s(settings);
    s.store->AddVow({0, "v", "", 0, true});
    auto client = std::make_unique<Raw>(s.port);
    Raw& c = *client;
    ASSERT_TRUE(c.Send("GET /big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    std::string got = c.ReceiveUntil("\r\n\r\n", 2000ms);
    ASSERT_NE(got.find("HTTP/1.1 200"), std::string::npos) << got.substr(0, 200);
    EXPECT_EQ(got.find("Connection: close"), std::string::npos) << "answered before the stop";
    s.http->Stop();
    std::this_thread::sleep_for(100ms);
    const size_t whole = got.find("\r\n\r\n") + 4 + file.size();
    for (int i = 0; i < 500 && got.size() < whole && !c.closed; ++i) got += c.Receive(20ms);
    ASSERT_EQ(got.size(), whole);
    ASSERT_TRUE(c.Send(PostHead(std::string(protocol::kVowRaise), "Content-Length: 4\r\n") + "id=0"));
    const std::string again = c.ReceiveUntil("\r\n\r\n", 2000ms);
    EXPECT_NE(again.find("HTTP/1.1 200"), std::string::npos) << again;
    EXPECT_NE(again.find("Connection: close"), std::string::npos) << again;
    client.reset();
    s.StopAndWait();
    EXPECT_EQ(s.store->ActiveVow()->counter, 1);
}

// One sync serves a whole batch: many parallel raises are written in far fewer transactions,
// each answered only once it is on disk; a batch that fails is answered as failed, all of it.
TEST(GroupCommit, ManyRequestsShareOneWriteAndAnAnswerMeansWritten) {
    server::Settings settings = TestSettings();
    Server s(settings);
    s.store->AddVow({0, "v", "", 0, true});
    constexpr int kClients = 32, kPosts = 20;
    std::vector<std::thread> clients;
    std::atomic<int> ok{0};
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", s.port);
            client.set_keep_alive(true);
            for (int i = 0; i < kPosts; ++i) {
                const auto r = client.Post(("/" + std::string(protocol::kVowRaise)).c_str(), "id=0",
                                           "application/x-www-form-urlencoded");
                ok += r && r->status == 200;
                // Each answer is on disk: another connection to the file sees at least it.
                server::SqliteStore other(s.dbPath.string());
                EXPECT_GE(other.ActiveVow()->counter, 1);
            }
        });
    for (auto& t : clients) t.join();
    EXPECT_EQ(ok, kClients * kPosts);
    EXPECT_EQ(s.store->ActiveVow()->counter, kClients * kPosts);
    EXPECT_LT(s.front->batches, kClients * kPosts) << "batches shared";
    EXPECT_EQ(s.service->Written().requests, static_cast<uint64_t>(kClients * kPosts));

    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(s.Post(std::string(protocol::kVowRaise), {{"id", "0"}}).status, 200);
        server::SqliteStore other(s.dbPath.string());
        EXPECT_EQ(other.ActiveVow()->counter, kClients * kPosts + i)
            << "answered after, never before, the write";
    }
    s.front->down = true;
    EXPECT_EQ(s.Post(std::string(protocol::kVowRaise), {{"id", "0"}}).status, 500);
    s.front->down = false;
    EXPECT_EQ(s.store->ActiveVow()->counter, kClients * kPosts + 3);
    EXPECT_EQ(s.service->Written().requests, static_cast<uint64_t>(kClients * kPosts + 3))
        << "a failed batch is not counted as written";
}

// HTTPS spoken by the server itself, with a certificate made for the test.
TEST(Tls, TheScriptsAnswerOverTls) {
    TempDir certs;
    const std::string key = (certs.path / "key.pem").string(), cert = (certs.path / "cert.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key + " -out " +
        cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate with";
    server::Settings settings = TestSettings();
    settings.tlsCert = cert;
    settings.tlsKey = key;
    settings.readTimeoutSeconds = 2;
    Server s(settings);
    Raw silent(s.port);  // connects and never says hello
    httplib::SSLClient client("127.0.0.1", s.port);
    client.enable_server_certificate_verification(false);
    for (int i = 0; i < 3; ++i) {
        const auto r = client.Post(("/" + std::string(protocol::kOperations)).c_str(), "id=1",
                                   "application/x-www-form-urlencoded");
        ASSERT_TRUE(r) << httplib::to_string(r.error());
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body, "{}");
    }
    EXPECT_TRUE(silent.ClosedWithin(4s)) << "a client that never finishes its handshake is cut off";
    server::Settings broken = TestSettings();
    broken.tlsCert = (certs.path / "missing.pem").string();
    broken.tlsKey = key;
    server::SqliteStore store((certs.path / "db").string());
    server::Service service(store, broken);
    EXPECT_THROW(server::HttpServer(service, broken), std::runtime_error);
}

}  // namespace
}  // namespace servertest
