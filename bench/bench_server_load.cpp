// The server under load, as an operator runs it: the real sangar-server program on this machine,
// driven by a closed-loop client over keep-alive connections, every figure side by side in one
// run for SQLite (one process) and PostgreSQL (two processes on one database).
//
// Each store gets, in turn:
// - load: N writers (connections that each send a vow raise, a task view, half of them with a
//   session token, or a score upload, and the next as soon as the answer is in) and 16 board
//   readers (a read every 2 ms each) for a fixed time. The counters are read before and after:
//   the run fails unless the vow and the task counted exactly what was acknowledged, and every
//   player's board score is at least the highest score acknowledged for them.
// - kill -9: the same load, and one server process is killed in the middle. Restarted, the
//   counters must hold every acknowledged increment; a request that was in flight when its server
//   died may or may not have been written (nobody was told either way), so counted lies between
//   acknowledged and acknowledged plus those in flight.
// - SIGTERM: the same load, and one server process is told to stop in the middle. It must answer
//   every request it had begun (none left in flight without an answer), count exactly what it
//   answered, and exit cleanly.
// - keep-alive: 200 fresh connections, two requests on each: the second must be as fast as the
//   first (no stall between a head and a body waiting on delayed acknowledgements).
// - logins: 16 clients logging in as fast as four hash workers allow, at the default Argon2id
//   cost and at the cost of bcrypt 10 (measured here), while a reader measures board reads.
// On PostgreSQL it also compares, with the store's own batch statement shape, one hot counter row
// against a row per writer process (a sharded counter read as a sum).
//
// Goals: at least 50,000 durable increments/s on each store; board read p99 below 5 ms while the
// writers write; the second request on a connection p50 below 1 ms; logins per core at least
// what a bcrypt 10 backend can do (one hash a login: 1 / its hash time).
//
// bench_server_load [--long] [--pg URL] [--phases load,kill,...] [--writers N] [--keep]
// [--KEY VALUE ...]. Without --pg, a throwaway PostgreSQL cluster is made with tools/pg_cluster.sh
// when PostgreSQL 15 is installed (SANGAR_PG_URL names one to use instead; "none" skips
// PostgreSQL). --keep keeps the servers' logs and databases; any other --KEY VALUE is handed to
// every server started. `make bench` runs the short version (under a minute).
#include <crypt.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <pqxx/pqxx>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace fs = std::filesystem;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

bool failedCheck = false;
// Settings handed to every server the run starts.
std::vector<std::string> serverArgs;

void Check(bool ok, const std::string& what) {
    std::printf("  %s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) failedCheck = true;
}

double Ms(SteadyClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

std::string Encode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "sangar-load-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        if (keep)
            std::printf("(the servers' logs and databases are kept in %s)\n", path.c_str());
        else
            fs::remove_all(path, ec);
    }
    fs::path path;
    bool keep = false;
};

// --- The server program, as a child process.

class ServerProcess {
  public:
    ServerProcess(std::string name, std::vector<std::string> args, fs::path folder)
        : name_(std::move(name)), args_(std::move(args)), folder_(std::move(folder)) {}
    ~ServerProcess() {
        if (pid_ > 0) Kill9();
    }

    bool Start() {
        const fs::path portFile = folder_ / (name_ + ".port");
        fs::remove(portFile);
        std::vector<std::string> argv{SANGAR_SERVER_BIN, "--listen", "127.0.0.1:0", "--port-file",
                                      portFile.string()};
        argv.insert(argv.end(), args_.begin(), args_.end());
        argv.insert(argv.end(), serverArgs.begin(), serverArgs.end());
        std::vector<char*> c;
        for (auto& a : argv) c.push_back(a.data());
        c.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string log = (folder_ / (name_ + ".log")).string();
        posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, c[0], &files, nullptr, c.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (rc != 0) return false;
        for (int i = 0; i < 3000; ++i) {
            std::ifstream in(portFile);
            if (in >> port && port > 0) return Healthy();
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    void Kill9() { Signal(SIGKILL); }
    // CPU time the process has used so far (user and system), in seconds.
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto close = text.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream fields(text.substr(close + 2));
        std::string skip;
        for (int i = 3; i < 14; ++i) fields >> skip;  // state ... cmajflt
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    // SIGTERM, and the exit status once it has drained.
    int Term() { return Signal(SIGTERM); }
    int port = 0;

  private:
    bool Healthy();
    int Signal(int sig) {
        if (pid_ <= 0) return -1;
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string name_;
    std::vector<std::string> args_;
    fs::path folder_;
    pid_t pid_ = -1;
};

// --- A blocking client for setting up and reading the counters.

struct Reply {
    int status = 0;
    std::string body;
};

class SyncClient {
  public:
    explicit SyncClient(int port) : socket_(ioc_) {
        beast::error_code ec;
        socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
                        ec);
        ok_ = !ec;
        if (ok_) socket_.set_option(tcp::no_delay(true), ec);
    }
    Reply Send(http::verb verb, const std::string& path, const std::string& body = {}) {
        if (!ok_) return {};
        http::request<http::string_body> req{verb, path, 11};
        req.set(http::field::host, "127.0.0.1");
        if (verb == http::verb::post) req.set(http::field::content_type, "application/x-www-form-urlencoded");
        req.body() = body;
        req.prepare_payload();
        beast::error_code ec;
        http::write(socket_, req, ec);
        if (ec) return ok_ = false, Reply{};
        http::response<http::string_body> res;
        http::read(socket_, buffer_, res, ec);
        if (ec) return ok_ = false, Reply{};
        return {static_cast<int>(res.result_int()), res.body()};
    }
    Reply Post(const std::string& path, const std::string& body) {
        return Send(http::verb::post, path, body);
    }

  private:
    asio::io_context ioc_;
    tcp::socket socket_;
    beast::flat_buffer buffer_;
    bool ok_ = false;
};

bool ServerProcess::Healthy() {
    for (int i = 0; i < 500; ++i) {
        if (SyncClient(port).Send(http::verb::get, "/healthz").status == 200) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

std::optional<int64_t> Member(const std::string& body, const std::string& name) {
    const auto j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains(name) || !j[name].is_number_integer()) return std::nullopt;
    return j[name].get<int64_t>();
}

struct Counters {
    int64_t vow = -1, views = -1;
    std::map<std::string, int64_t> board;
};

Counters ReadCounters(int port) {
    Counters c;
    SyncClient client(port);
    c.vow = Member(client.Post("/GetNazrCounter.php", "id=0").body, "arrCounter,0").value_or(-1);
    c.views =
        Member(client.Post("/GetAllTasksOnZimo.php", "id=1000").body, "arrTask_number_done,0").value_or(-1);
    const auto board =
        nlohmann::json::parse(client.Post("/ZimoGetUsersRanks.php", "id=1").body, nullptr, false);
    if (board.is_object())
        for (size_t i = 0; i < board.size() / 4; ++i) {
            const std::string n = std::to_string(i);
            if (board.contains("arrName," + n) && board.contains("arrScore," + n))
                c.board[board["arrName," + n].get<std::string>()] =
                    std::stoll(board["arrScore," + n].get<std::string>());
        }
    return c;
}

struct Player {
    std::string name, token;
    std::atomic<int64_t> next{1'000'000};
    std::atomic<int64_t> ackedMax{0};
};

std::string SignUp(int port, const std::string& name, const std::string& pass) {
    const Reply r =
        SyncClient(port).Post("/ZimoLoginOrRegUser.php?", "NAME=" + Encode(name) + "&PASS=" + Encode(pass));
    const auto j = nlohmann::json::parse(r.body, nullptr, false);
    return j.is_object() && j.contains("token") ? j["token"].get<std::string>() : std::string();
}

// --- The closed-loop load: every connection sends its next request as soon as its answer is in.

enum Kind { kVow, kView, kScore, kBoard, kKinds };

struct Tally {
    int64_t acked[kKinds] = {};
    int64_t refused[kKinds] = {};  // answered, but not with 200
    int64_t unknown[kKinds] = {};  // sent, and the connection died before the answer
    int64_t connectFailures = 0;
    std::vector<float> latencyMs[kKinds];
    void Add(const Tally& t) {
        for (int k = 0; k < kKinds; ++k) {
            acked[k] += t.acked[k];
            refused[k] += t.refused[k];
            unknown[k] += t.unknown[k];
            latencyMs[k].insert(latencyMs[k].end(), t.latencyMs[k].begin(), t.latencyMs[k].end());
        }
        connectFailures += t.connectFailures;
    }
    int64_t Increments() const { return acked[kVow] + acked[kView] + acked[kScore]; }
};

class Load;

class Conn : public std::enable_shared_from_this<Conn> {
  public:
    Conn(Load& load, asio::io_context& ioc, int port, bool reader, unsigned seed)
        : load_(load),
          ioc_(ioc),
          stream_(asio::make_strand(ioc)),
          timer_(stream_.get_executor()),
          port_(port),
          reader_(reader),
          random_(seed) {}
    void Start() { Connect(); }
    Tally tally;

  private:
    void Connect();
    void Next();
    void Send();
    void OnAnswer(beast::error_code ec);
    void Fail();

    Load& load_;
    asio::io_context& ioc_;
    beast::tcp_stream stream_;
    asio::steady_timer timer_;
    int port_;
    bool reader_;
    std::mt19937 random_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> req_;
    http::response<http::string_body> res_;
    Kind kind_ = kVow;
    Player* player_ = nullptr;
    int64_t score_ = 0;
    bool inFlight_ = false;
    SteadyClock::time_point sent_;
};

class Load {
  public:
    Load(std::vector<int> ports, int writers, int readers, std::chrono::milliseconds length,
         std::vector<std::unique_ptr<Player>>& players)
        : ports_(std::move(ports)),
          writers_(writers),
          readers_(readers),
          length_(length),
          players_(players) {}

    // Runs the load; `middle`, if given, is called from another thread halfway through.
    Tally Run(std::function<void()> middle = {}) {
        // The readers have a thread of their own, as a player looking at the board is a device
        // of their own: their times are the server's, not the writers' queue in this client.
        asio::io_context writing(4), reading(1);
        deadline = SteadyClock::now() + length_;
        std::vector<std::shared_ptr<Conn>> conns;
        for (int i = 0; i < writers_ + readers_; ++i)
            conns.push_back(std::make_shared<Conn>(*this, i < writers_ ? writing : reading,
                                                   ports_[static_cast<size_t>(i) % ports_.size()],
                                                   i >= writers_, static_cast<unsigned>(i + 1)));
        for (auto& c : conns) c->Start();
        std::thread half;
        if (middle)
            half = std::thread([&] {
                std::this_thread::sleep_until(deadline - length_ / 2);
                middle();
            });
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) threads.emplace_back([&] { writing.run(); });
        threads.emplace_back([&] { reading.run(); });
        for (auto& t : threads) t.join();
        if (half.joinable()) half.join();
        Tally total;
        for (auto& c : conns) total.Add(c->tally);
        return total;
    }

    SteadyClock::time_point deadline;
    std::vector<std::unique_ptr<Player>>& Players() { return players_; }

  private:
    std::vector<int> ports_;
    int writers_, readers_;
    std::chrono::milliseconds length_;
    std::vector<std::unique_ptr<Player>>& players_;
};

void Conn::Connect() {
    if (SteadyClock::now() >= load_.deadline) return;
    const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_));
    stream_.async_connect(at, [self = shared_from_this()](beast::error_code ec) {
        if (ec) {
            // The server is down (killed): try again shortly until the run ends.
            ++self->tally.connectFailures;
            self->timer_.expires_after(20ms);
            self->timer_.async_wait([self](beast::error_code) { self->Connect(); });
            return;
        }
        beast::error_code ignored;
        self->stream_.socket().set_option(tcp::no_delay(true), ignored);
        self->Next();
    });
}

void Conn::Next() {
    if (SteadyClock::now() >= load_.deadline) return;
    if (reader_ && tally.acked[kBoard] + tally.refused[kBoard] > 0) {
        // Readers look at the board every 2 ms: a board that is read, not a flood of reads.
        timer_.expires_after(2ms);
        timer_.async_wait([self = shared_from_this()](beast::error_code) { self->Send(); });
        return;
    }
    Send();
}

void Conn::Send() {
    if (SteadyClock::now() >= load_.deadline) return;
    auto& players = load_.Players();
    std::string path, body;
    if (reader_) {
        kind_ = kBoard;
        path = "/ZimoGetUsersRanks.php";
        body = "id=1";
    } else {
        const unsigned pick = random_() % 10;
        player_ = players[random_() % players.size()].get();
        if (pick < 4) {
            kind_ = kVow;
            path = "/UpadeNazr.php";
            body = "id=0";
        } else if (pick < 8) {
            kind_ = kView;
            path = "/UpadeTaskOnZimo.php";
            body = pick < 6 ? "id=1000&Token=" + player_->token : "id=1000";
        } else {
            kind_ = kScore;
            path = "/ZimoUpdateRanks.php?";
            score_ = ++player_->next;
            body = "Name=" + Encode(player_->name) + "&Score=" + std::to_string(score_) +
                   "&Token=" + player_->token;
        }
    }
    req_ = {http::verb::post, path, 11};
    req_.set(http::field::host, "127.0.0.1");
    req_.set(http::field::content_type, "application/x-www-form-urlencoded");
    req_.body() = std::move(body);
    req_.prepare_payload();
    inFlight_ = true;
    sent_ = SteadyClock::now();
    http::async_write(stream_, req_, [self = shared_from_this()](beast::error_code ec, size_t) {
        if (ec) return self->Fail();
        self->res_ = {};
        http::async_read(self->stream_, self->buffer_, self->res_,
                         [self](beast::error_code ec, size_t) { self->OnAnswer(ec); });
    });
}

void Conn::OnAnswer(beast::error_code ec) {
    if (ec) return Fail();
    inFlight_ = false;
    tally.latencyMs[kind_].push_back(static_cast<float>(Ms(SteadyClock::now() - sent_)));
    if (res_.result_int() == 200) {
        ++tally.acked[kind_];
        if (kind_ == kScore) {
            int64_t seen = player_->ackedMax.load();
            while (seen < score_ && !player_->ackedMax.compare_exchange_weak(seen, score_)) {
            }
        }
    } else {
        ++tally.refused[kind_];
    }
    if (!res_.keep_alive()) {
        beast::error_code ignored;
        stream_.socket().close(ignored);
        return Connect();
    }
    Next();
}

void Conn::Fail() {
    if (inFlight_) ++tally.unknown[kind_];
    inFlight_ = false;
    beast::error_code ignored;
    stream_.socket().close(ignored);
    buffer_.clear();
    Connect();
}

// --- The phases.

struct StoreRun {
    std::string name;
    std::function<std::vector<std::unique_ptr<ServerProcess>>(const std::string& tag)> start;
};

struct Figures {
    double incrementsPerSecond = 0, boardP50 = 0, boardP99 = 0, writeP99 = 0, cpuUsPerRequest = 0;
    int64_t counted = 0, acked = 0;
    bool exact = false;
    std::string killLine;
    bool killHeld = false;
    int64_t termUnanswered = -1;
    bool termExact = false;
    double firstP50 = 0, secondP50 = 0, firstWriteP50 = 0, secondWriteP50 = 0;
};

std::vector<std::unique_ptr<Player>> MakePlayers(int port, int count) {
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<Player>();
        p->name = "load-player-" + std::to_string(i);
        p->token = SignUp(port, p->name, "pw-load-" + std::to_string(i));
        players.push_back(std::move(p));
    }
    return players;
}

void LoadPhase(const StoreRun& store, int writers, std::chrono::milliseconds length, Figures& f) {
    auto servers = store.start("load");
    if (servers.empty()) return Check(false, store.name + ": the server started");
    std::vector<int> ports;
    for (auto& s : servers) ports.push_back(s->port);
    auto players = MakePlayers(ports[0], 32);
    const Counters before = ReadCounters(ports[0]);
    double cpu = 0;
    for (auto& s : servers) cpu -= s->CpuSeconds();
    Load load(ports, writers, 16, length, players);
    const Tally t = load.Run();
    for (auto& s : servers) cpu += s->CpuSeconds();
    f.cpuUsPerRequest =
        cpu * 1e6 / static_cast<double>(std::max<int64_t>(1, t.Increments() + t.acked[kBoard]));
    std::this_thread::sleep_for(1100ms);  // past the board's cache
    const Counters after = ReadCounters(ports[0]);
    const double seconds = std::chrono::duration<double>(length).count();
    f.incrementsPerSecond = static_cast<double>(t.Increments()) / seconds;
    f.boardP50 = Percentile(t.latencyMs[kBoard], 0.50);
    f.boardP99 = Percentile(t.latencyMs[kBoard], 0.99);
    std::vector<float> writes = t.latencyMs[kVow];
    writes.insert(writes.end(), t.latencyMs[kView].begin(), t.latencyMs[kView].end());
    writes.insert(writes.end(), t.latencyMs[kScore].begin(), t.latencyMs[kScore].end());
    f.writeP99 = Percentile(writes, 0.99);
    f.acked = t.acked[kVow] + t.acked[kView];
    f.counted = (after.vow - before.vow) + (after.views - before.views);
    int lost = 0;
    for (const auto& p : players)
        if (after.board.count(p->name) == 0 || after.board.at(p->name) < p->ackedMax) ++lost;
    f.exact =
        after.vow - before.vow == t.acked[kVow] && after.views - before.views == t.acked[kView] && lost == 0;
    std::printf(
        "  %s, %d writers, %.0f s: %lld increments acknowledged (%lld vows, %lld views, %lld scores), "
        "%lld refused, %lld board reads\n",
        store.name.c_str(), writers, seconds, static_cast<long long>(t.Increments()),
        static_cast<long long>(t.acked[kVow]), static_cast<long long>(t.acked[kView]),
        static_cast<long long>(t.acked[kScore]),
        static_cast<long long>(t.refused[kVow] + t.refused[kView] + t.refused[kScore]),
        static_cast<long long>(t.acked[kBoard]));
    Check(after.vow - before.vow == t.acked[kVow], "vow: counted " + std::to_string(after.vow - before.vow) +
                                                       " == acknowledged " + std::to_string(t.acked[kVow]));
    Check(after.views - before.views == t.acked[kView],
          "task views: counted " + std::to_string(after.views - before.views) + " == acknowledged " +
              std::to_string(t.acked[kView]));
    Check(lost == 0, "scores: every player's board score >= the highest acknowledged (" +
                         std::to_string(lost) + " short)");
    // Stopping under no load drains at once and exits cleanly.
    for (auto& s : servers) Check(s->Term() == 0, store.name + ": SIGTERM ends the server cleanly");
}

void KillPhase(const StoreRun& store, int writers, std::chrono::milliseconds length, Figures& f) {
    auto servers = store.start("kill");
    if (servers.empty()) return Check(false, store.name + ": the server started");
    std::vector<int> ports;
    for (auto& s : servers) ports.push_back(s->port);
    auto players = MakePlayers(ports[0], 32);
    const Counters before = ReadCounters(ports[0]);
    Load load(ports, writers, 0, length, players);
    ServerProcess& victim = *servers.back();
    const Tally t = load.Run([&] { victim.Kill9(); });
    // Started again on the same data (its port may change): what was acknowledged is there.
    Check(victim.Start(), store.name + ": restarted after kill -9");
    std::this_thread::sleep_for(1100ms);
    const Counters after = ReadCounters(victim.port);
    const int64_t vow = after.vow - before.vow, views = after.views - before.views;
    const bool vowHeld = vow >= t.acked[kVow] && vow <= t.acked[kVow] + t.unknown[kVow];
    const bool viewsHeld = views >= t.acked[kView] && views <= t.acked[kView] + t.unknown[kView];
    int lost = 0;
    for (const auto& p : players)
        if (after.board.count(p->name) == 0 || after.board.at(p->name) < p->ackedMax) ++lost;
    std::ostringstream line;
    line << "vow " << t.acked[kVow] << " acked / " << vow << " counted / " << t.unknown[kVow]
         << " in flight; views " << t.acked[kView] << " / " << views << " / " << t.unknown[kView];
    f.killLine = line.str();
    f.killHeld = vowHeld && viewsHeld && lost == 0;
    Check(vowHeld, store.name + " kill -9: vow acknowledged <= counted <= acknowledged + in flight (" +
                       std::to_string(t.acked[kVow]) + " <= " + std::to_string(vow) +
                       " <= " + std::to_string(t.acked[kVow] + t.unknown[kVow]) + ")");
    Check(viewsHeld, store.name +
                         " kill -9: task views acknowledged <= counted <= acknowledged + in flight (" +
                         std::to_string(t.acked[kView]) + " <= " + std::to_string(views) +
                         " <= " + std::to_string(t.acked[kView] + t.unknown[kView]) + ")");
    Check(lost == 0, store.name + " kill -9: no acknowledged score lost");
}

// SIGTERM in the middle of the load: every request the server had begun is answered before it
// ends (none is left without an answer), and exactly what was answered is counted.
void TermPhase(const StoreRun& store, int writers, std::chrono::milliseconds length, Figures& f) {
    auto servers = store.start("term");
    if (servers.empty()) return Check(false, store.name + ": the server started");
    std::vector<int> ports;
    for (auto& s : servers) ports.push_back(s->port);
    auto players = MakePlayers(ports[0], 32);
    const Counters before = ReadCounters(ports[0]);
    Load load(ports, writers, 0, length, players);
    ServerProcess& stopped = *servers.back();
    int status = -1;
    const auto t = load.Run([&] { status = stopped.Term(); });
    Check(status == 0, store.name + " SIGTERM under load: the server drained and exited cleanly");
    Check(stopped.Start(), store.name + ": started again after SIGTERM");
    std::this_thread::sleep_for(1100ms);
    const Counters after = ReadCounters(stopped.port);
    const int64_t unanswered = t.unknown[kVow] + t.unknown[kView] + t.unknown[kScore];
    f.termUnanswered = unanswered;
    f.termExact = unanswered == 0 && after.vow - before.vow == t.acked[kVow] &&
                  after.views - before.views == t.acked[kView];
    Check(unanswered == 0, store.name + " SIGTERM under load: no request left without an answer (" +
                               std::to_string(unanswered) + ")");
    Check(after.vow - before.vow == t.acked[kVow] && after.views - before.views == t.acked[kView],
          store.name + " SIGTERM under load: counted == acknowledged (vow " +
              std::to_string(after.vow - before.vow) + " / " + std::to_string(t.acked[kVow]) + ", views " +
              std::to_string(after.views - before.views) + " / " + std::to_string(t.acked[kView]) + ")");
}

void KeepAlivePhase(const StoreRun& store, Figures& f) {
    auto servers = store.start("keepalive");
    if (servers.empty()) return Check(false, store.name + ": the server started");
    const int port = servers[0]->port;
    std::vector<float> first, second, firstWrite, secondWrite;
    for (int i = 0; i < 200; ++i) {
        const bool write = i % 2;
        const std::string path = write ? "/UpadeNazr.php" : "/GetNazrCounter.php";
        SyncClient c(port);
        const auto t0 = SteadyClock::now();
        const Reply a = c.Post(path, "id=0");
        const auto t1 = SteadyClock::now();
        const Reply b = c.Post(path, "id=0");
        const auto t2 = SteadyClock::now();
        if (a.status != 200 || b.status != 200) continue;
        (write ? firstWrite : first).push_back(static_cast<float>(Ms(t1 - t0)));
        (write ? secondWrite : second).push_back(static_cast<float>(Ms(t2 - t1)));
    }
    f.firstP50 = Percentile(first, 0.5);
    f.secondP50 = Percentile(second, 0.5);
    f.firstWriteP50 = Percentile(firstWrite, 0.5);
    f.secondWriteP50 = Percentile(secondWrite, 0.5);
}

// The CPU time this thread has used, in milliseconds: a hash's cost whatever else the machine runs.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One hash's cost on one core.
double ArgonMs(uint64_t ops, size_t memKib) {
    char out[crypto_pwhash_STRBYTES];
    const double start = ThreadCpuMs();
    constexpr int kRounds = 5;
    for (int i = 0; i < kRounds; ++i)
        if (crypto_pwhash_str(out, "pw-secret-9", 11, ops, memKib * 1024) != 0) return 0;
    return (ThreadCpuMs() - start) / kRounds;
}

double BcryptMs(int cost) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$2b$", static_cast<unsigned long>(cost), nullptr, 0, setting, sizeof setting))
        return 0;
    crypt_data data{};
    const double start = ThreadCpuMs();
    constexpr int kRounds = 5;
    for (int i = 0; i < kRounds; ++i)
        if (!crypt_rn("pw-secret-9", setting, &data, sizeof data)) return 0;
    return (ThreadCpuMs() - start) / kRounds;
}

// Logins per core are counted against the CPU time the server used meanwhile (all of it, not
// only the hashing), so a machine busy with other work does not make the server look slower.
struct LoginFigures {
    double perCore = 0, perSecond = 0, hashMs = 0, boardP99 = 0;
};

// The server's default password cost (Settings).
constexpr size_t kDefaultMemKib = 19 * 1024;

LoginFigures LoginPhase(const fs::path& folder, uint64_t ops, size_t memKib,
                        std::chrono::milliseconds length) {
    constexpr int kWorkers = 4, kClients = 16;
    LoginFigures f;
    f.hashMs = ArgonMs(ops, memKib);
    const std::string tag = "logins-" + std::to_string(ops) + "-" + std::to_string(memKib);
    ServerProcess server(tag,
                         {"--db", "sqlite:" + (folder / (tag + ".db")).string(), "--seed-demo",
                          "--rate-limits", "off", "--hash_workers", std::to_string(kWorkers), "--argon2_ops",
                          std::to_string(ops), "--argon2_mem_kib", std::to_string(memKib)},
                         folder);
    if (!server.Start()) {
        Check(false, "logins: the server started");
        return f;
    }
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) SignUp(server.port, "login-" + std::to_string(c), "pw-login");
    std::atomic<int64_t> logins{0};
    const double cpuBefore = server.CpuSeconds();
    const auto until = SteadyClock::now() + length;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            SyncClient client(server.port);
            const std::string body = "NAME=login-" + std::to_string(c) + "&PASS=pw-login";
            while (SteadyClock::now() < until)
                if (client.Post("/ZimoLoginOrRegUser.php?", body).body.find("EnterLogIn") !=
                    std::string::npos)
                    ++logins;
        });
    std::vector<float> board;
    std::thread reader([&] {
        SyncClient client(server.port);
        while (SteadyClock::now() < until) {
            const auto t0 = SteadyClock::now();
            if (client.Post("/ZimoGetUsersRanks.php", "id=1").status == 200)
                board.push_back(static_cast<float>(Ms(SteadyClock::now() - t0)));
            std::this_thread::sleep_for(2ms);
        }
    });
    for (auto& t : clients) t.join();
    reader.join();
    const double cpu = server.CpuSeconds() - cpuBefore;
    f.perCore = static_cast<double>(logins) / std::max(cpu, 0.001);
    f.perSecond = static_cast<double>(logins) / std::chrono::duration<double>(length).count();
    f.boardP99 = Percentile(board, 0.99);
    return f;
}

// One hot row against one row per writer, each writer committing batches of 128 the way the
// store's batch does (one transaction, one UPDATE ... + n), two writers as two processes would.
struct ShardFigures {
    double hotPerSecond = 0, shardedPerSecond = 0;
};

ShardFigures ShardPhase(const std::string& url, std::chrono::milliseconds length) {
    ShardFigures f;
    {
        pqxx::connection c(url);
        pqxx::nontransaction tx(c);
        tx.exec(
            "DROP TABLE IF EXISTS bench_counter; CREATE TABLE bench_counter(id INT PRIMARY KEY, n BIGINT NOT "
            "NULL); "
            "INSERT INTO bench_counter VALUES (1, 0), (2, 0)");
    }
    // The two shapes take turns in short slices and each keeps its median slice, so a disk that
    // other work makes slower for a while slows both alike.
    constexpr auto kSlice = 250ms;
    std::vector<float> rates[2];
    const auto end = SteadyClock::now() + length;
    while (SteadyClock::now() < end)
        for (const bool sharded : {false, true}) {
            std::atomic<int64_t> commits{0};
            const auto start = SteadyClock::now();
            const auto until = start + kSlice;
            std::vector<std::thread> writers;
            for (int w = 1; w <= 2; ++w)
                writers.emplace_back([&, w] {
                    pqxx::connection c(url);
                    c.prepare("add", "UPDATE bench_counter SET n = n + 128 WHERE id = $1");
                    const int row = sharded ? w : 1;
                    while (SteadyClock::now() < until) {
                        pqxx::work tx(c);
                        tx.exec_prepared("add", row);
                        tx.commit();
                        ++commits;
                    }
                });
            for (auto& w : writers) w.join();
            const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
            rates[sharded].push_back(static_cast<float>(static_cast<double>(commits) * 128 / seconds));
        }
    f.hotPerSecond = Percentile(rates[0], 0.5);
    f.shardedPerSecond = Percentile(rates[1], 0.5);
    return f;
}

std::string Fixed(double v, int digits = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string Thousands(double v) {
    std::string digits = std::to_string(static_cast<long long>(v));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// A fresh database on the PostgreSQL server that `url` names, for one phase.
std::string FreshDatabase(const std::string& url, const std::string& name) {
    pqxx::connection c(url);
    pqxx::nontransaction tx(c);
    tx.exec("DROP DATABASE IF EXISTS " + tx.quote_name(name));
    tx.exec("CREATE DATABASE " + tx.quote_name(name));
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "dbname=" + name;
}

}  // namespace

// The throwaway PostgreSQL cluster, stopped and removed however the run ends.
struct Cluster {
    ~Cluster() {
        if (dir.empty()) return;
        const std::string command = std::string(SANGAR_SOURCE_DIR) + "/tools/pg_cluster.sh stop " + dir;
        if (std::system(command.c_str()) != 0)
            std::printf("(the PostgreSQL cluster in %s did not stop)\n", dir.c_str());
    }
    std::string dir;
};

int Run(int argc, char** argv) {
    bool longRun = false, keep = false;
    int writers = 256;
    std::string pg, phases = "load,kill,term,keepalive,logins,shards";
    if (const char* env = std::getenv("SANGAR_PG_URL"); env && *env) pg = env;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--long") longRun = true;
        if (a == "--pg" && i + 1 < argc) pg = argv[++i];
        if (a == "--phases" && i + 1 < argc) phases = argv[++i];
        if (a == "--keep") keep = true;
        if (a == "--writers" && i + 1 < argc) writers = std::clamp(std::atoi(argv[++i]), 1, 4096);
        // Any other --key value goes to every server started (--io_threads 4, say).
        if (a.rfind("--", 0) == 0 && a.rfind("--benchmark", 0) != 0 && a != "--long" && a != "--pg" &&
            a != "--phases" && a != "--keep" && a != "--writers" && i + 1 < argc) {
            serverArgs.push_back(a);
            serverArgs.push_back(argv[++i]);
        }
        // make bench hands every benchmark its --benchmark_* options: not ours.
    }
    const auto wanted = [&](const char* phase) {
        return ("," + phases + ",").find("," + std::string(phase) + ",") != std::string::npos;
    };
    if (sodium_init() < 0) return 1;
    Folder folder;
    folder.keep = keep;
    // The PostgreSQL cluster below runs as its own user, who must reach its folder in ours.
    fs::permissions(folder.path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    Cluster cluster;
    if (pg.empty() && fs::exists("/usr/lib/postgresql/15/bin/initdb")) {
        cluster.dir = (folder.path / "pg").string();
        const std::string command =
            std::string(SANGAR_SOURCE_DIR) + "/tools/pg_cluster.sh start " + cluster.dir;
        if (FILE* p = popen(command.c_str(), "r")) {
            char line[1024] = {};
            if (std::fgets(line, sizeof line, p)) pg = line;
            if (pclose(p) != 0) pg.clear();
            while (!pg.empty() && (pg.back() == '\n' || pg.back() == '\r')) pg.pop_back();
        }
        if (pg.empty()) std::printf("(no throwaway PostgreSQL cluster could be made: SQLite only)\n");
    }
    if (pg == "none") pg.clear();

    const auto loadLength = longRun ? 30s : 4s;
    const auto killLength = longRun ? 20s : 4s;
    const auto loginLength = longRun ? 10s : 2s;
    double load1 = 0;
    if (std::ifstream in("/proc/loadavg"); in) in >> load1;
    std::printf("Sangar server under load (%s run), this machine: %u cores, load average %.1f at the start\n",
                longRun ? "long" : "short", std::thread::hardware_concurrency(), load1);

    int phase = 0;
    std::vector<StoreRun> stores;
    stores.push_back(
        {"SQLite, 1 process", [&](const std::string& tag) {
             std::vector<std::unique_ptr<ServerProcess>> out;
             const std::string db = (folder.path / ("sqlite-" + tag + ".db")).string();
             out.push_back(std::make_unique<ServerProcess>(
                 "sqlite-" + tag,
                 std::vector<std::string>{"--db", "sqlite:" + db, "--seed-demo", "--rate-limits", "off"},
                 folder.path));
             if (!out.back()->Start()) out.clear();
             return out;
         }});
    if (!pg.empty())
        stores.push_back({"PostgreSQL, 2 processes", [&](const std::string& tag) {
                              std::vector<std::unique_ptr<ServerProcess>> out;
                              const std::string url =
                                  FreshDatabase(pg, "sangar_" + tag + "_" + std::to_string(++phase)) +
                                  "&pool_size=32";
                              for (int i = 0; i < 2; ++i) {
                                  std::vector<std::string> args{"--db", url, "--rate-limits", "off"};
                                  if (i == 0) args.push_back("--seed-demo");
                                  out.push_back(std::make_unique<ServerProcess>(
                                      "pg-" + tag + "-" + std::to_string(i), args, folder.path));
                                  if (!out.back()->Start())
                                      return std::vector<std::unique_ptr<ServerProcess>>{};
                              }
                              return out;
                          }});

    std::vector<Figures> figures(stores.size());
    std::vector<Figures> figures64(stores.size());
    for (size_t i = 0; i < stores.size(); ++i) {
        std::printf("%s\n", stores[i].name.c_str());
        if (longRun && wanted("load")) LoadPhase(stores[i], 64, loadLength, figures64[i]);
        if (wanted("load")) LoadPhase(stores[i], writers, loadLength, figures[i]);
        if (wanted("kill")) KillPhase(stores[i], writers, killLength, figures[i]);
        if (wanted("term")) TermPhase(stores[i], writers, killLength, figures[i]);
        if (wanted("keepalive")) KeepAlivePhase(stores[i], figures[i]);
    }

    double bcrypt = 0;
    LoginFigures atDefault, atBcrypt;
    uint64_t equalOps = 0;
    if (wanted("logins")) {
        std::printf("Logins (4 hash workers, 16 clients, SQLite)\n");
        bcrypt = BcryptMs(10);
        // The same cost as bcrypt 10 on one core: the default memory, as many passes as it takes.
        // A hash costs a fixed part (filling the memory) and a part per pass: both from two costs.
        const double two = ArgonMs(2, kDefaultMemKib), six = ArgonMs(6, kDefaultMemKib);
        const double perPass = std::max((six - two) / 4, 0.001);
        equalOps = static_cast<uint64_t>(std::max(1.0, 2 + (bcrypt - two) / perPass + 0.5));
        atDefault = LoginPhase(folder.path, 2, kDefaultMemKib, loginLength);
        atBcrypt = LoginPhase(folder.path, equalOps, kDefaultMemKib, loginLength);
    }

    ShardFigures shards;
    if (!pg.empty() && wanted("shards"))
        shards = ShardPhase(FreshDatabase(pg, "sangar_shards"), longRun ? 10s : 2s);

    const auto row = [&](const char* label, const std::function<std::string(const Figures&)>& cell) {
        std::printf("  %-44s", label);
        for (const auto& f : figures) std::printf(" %-28s", cell(f).c_str());
        std::printf("\n");
    };
    std::printf("\nFigures                                     ");
    for (const auto& s : stores) std::printf(" %-28s", s.name.c_str());
    std::printf("\n");
    if (longRun) {
        std::printf("  %-44s", "durable increments/s, 64 writers");
        for (const auto& f : figures64) std::printf(" %-28s", Thousands(f.incrementsPerSecond).c_str());
        std::printf("\n");
    }
    const std::string throughput =
        "durable increments/s, " + std::to_string(writers) + " writers (>= 50,000)";
    row(throughput.c_str(), [](const Figures& f) { return Thousands(f.incrementsPerSecond); });
    row("server CPU per request, microseconds", [](const Figures& f) { return Fixed(f.cpuUsPerRequest, 1); });
    row("write answer p99 ms", [](const Figures& f) { return Fixed(f.writeP99, 2); });
    row("board read p50 / p99 ms (p99 < 5)",
        [](const Figures& f) { return Fixed(f.boardP50, 2) + " / " + Fixed(f.boardP99, 2); });
    row("counted == acknowledged", [](const Figures& f) { return std::string(f.exact ? "yes" : "NO"); });
    row("kill -9 mid-load: nothing lost or doubled",
        [](const Figures& f) { return std::string(f.killHeld ? "yes" : "NO"); });
    row("SIGTERM mid-load: all answered, counted exactly", [](const Figures& f) {
        return f.termUnanswered < 0 ? std::string("-")
                                    : std::string(f.termExact ? "yes" : "NO") + " (" +
                                          std::to_string(f.termUnanswered) + " unanswered)";
    });
    row("keep-alive read p50 ms: 1st / 2nd (< 1)",
        [](const Figures& f) { return Fixed(f.firstP50, 3) + " / " + Fixed(f.secondP50, 3); });
    row("keep-alive write p50 ms: 1st / 2nd",
        [](const Figures& f) { return Fixed(f.firstWriteP50, 3) + " / " + Fixed(f.secondWriteP50, 3); });
    if (wanted("kill"))
        for (size_t i = 0; i < stores.size(); ++i)
            std::printf("  kill -9, %s: %s\n", stores[i].name.c_str(), figures[i].killLine.c_str());
    if (wanted("logins")) {
        std::printf(
            "  bcrypt 10: %.1f ms a hash on one core, so at most %.1f logins/s per core for a backend "
            "hashing with it\n",
            bcrypt, 1000.0 / bcrypt);
        std::printf(
            "  logins per core-second of the server, Argon2id 19 MiB x 2 passes, the default (%.1f ms a "
            "hash): %.1f (>= %.1f), %.0f logins/s in all; board read p99 meanwhile %.2f ms\n",
            atDefault.hashMs, atDefault.perCore, 1000.0 / bcrypt, atDefault.perSecond, atDefault.boardP99);
        std::printf(
            "  logins per core-second of the server, Argon2id 19 MiB x %llu passes, bcrypt 10's cost (%.1f "
            "ms "
            "a hash): %.1f, %.0f logins/s in all; board read p99 meanwhile %.2f ms\n",
            static_cast<unsigned long long>(equalOps), atBcrypt.hashMs, atBcrypt.perCore, atBcrypt.perSecond,
            atBcrypt.boardP99);
    }
    if (!pg.empty() && wanted("shards"))
        std::printf(
            "  PostgreSQL, 2 writers committing +128 a batch: one hot row %s increments/s, a row per writer "
            "%s\n",
            Thousands(shards.hotPerSecond).c_str(), Thousands(shards.shardedPerSecond).c_str());

    if (failedCheck) std::printf("\nFAILED: a check above did not hold\n");
    return failedCheck ? 1 : 0;
}

int main(int argc, char** argv) {
    // Each line as it is printed: a long run shows its progress, and a run that fails keeps it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::printf("\nFAILED: %s\n", e.what());
        return 1;
    }
}
