#pragma once
// A real server in this process: a SQLite file in a fresh folder, the service on a clock the test
// moves, and the HTTP layer on 127.0.0.1 at a free port, called with a plain HTTP client.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "http/HttpServer.h"
#include "service/OpenStore.h"
#include "service/Service.h"
#include "store/SqliteStore.h"

namespace servertest {

// A folder of its own, removed afterwards.
struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sangar-server-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Settings for tests: the cheapest hash, no limits, no leaderboard cache.
inline server::Settings TestSettings() {
    server::Settings s;
    s.argon2Ops = 1;
    s.argon2MemKib = 8;
    s.rateLimits = false;
    s.rankCacheMs = 0;
    s.threads = 16;
    return s;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string EncodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [k, v] : fields) {
        if (!body.empty()) body += '&';
        body += httplib::detail::encode_query_param(k) + "=" + httplib::detail::encode_query_param(v);
    }
    return body;
}

struct Reply {
    int status = 0;
    std::string body;
    std::string contentType;
    std::string retryAfter;
};

// A store in front of another that passes every call on, and can be made slow or made to fail
// as a database that is busy or gone would.
class FrontStore : public server::Store {
  public:
    explicit FrontStore(server::Store& inner) : inner_(inner) {}

    // Runs before each batch of increments is written (the writer waits for it).
    std::function<void()> beforeBatch;
    std::atomic<bool> down{false};
    std::atomic<int> batches{0};

    std::optional<server::UserRecord> FindUser(std::string_view name) override { return Up().FindUser(name); }
    std::optional<server::UserRecord> FindUserById(int64_t id) override { return Up().FindUserById(id); }
    std::optional<int64_t> InsertUser(std::string_view name, std::string_view hash,
                                      server::Millis now) override {
        return Up().InsertUser(name, hash, now);
    }
    void SetPassHash(int64_t id, std::string_view hash) override { Up().SetPassHash(id, hash); }
    bool RaiseScore(int64_t id, int64_t score, server::Millis now) override {
        return Up().RaiseScore(id, score, now);
    }
    std::vector<server::RankRecord> TopScores(int limit) override { return Up().TopScores(limit); }
    void AddSession(std::string_view hash, int64_t user, server::Millis now,
                    server::Millis expires) override {
        Up().AddSession(hash, user, now, expires);
    }
    std::optional<int64_t> SessionUser(std::string_view hash, server::Millis now,
                                       server::Millis expiry) override {
        return Up().SessionUser(hash, now, expiry);
    }
    std::optional<server::SessionRecord> FindSession(std::string_view hash, server::Millis now) override {
        return Up().FindSession(hash, now);
    }
    std::vector<server::OperationRecord> Operations() override { return Up().Operations(); }
    int64_t AddOperation(const server::OperationRecord& row) override { return Up().AddOperation(row); }
    bool RemoveLastOperation(int64_t id) override { return Up().RemoveLastOperation(id); }
    std::vector<server::VowRecord> Vows() override { return Up().Vows(); }
    std::optional<server::VowRecord> ActiveVow() override { return Up().ActiveVow(); }
    int64_t AddVow(const server::VowRecord& row) override { return Up().AddVow(row); }
    bool RemoveVow(int64_t id) override { return Up().RemoveVow(id); }
    std::optional<int64_t> RaiseVow() override { return Up().RaiseVow(); }
    std::vector<server::TaskRecord> Tasks() override { return Up().Tasks(); }
    std::optional<server::TaskRecord> CurrentTask(server::Millis now) override {
        return Up().CurrentTask(now);
    }
    int64_t AddTask(const server::TaskRecord& row) override { return Up().AddTask(row); }
    bool RemoveTask(int64_t id) override { return Up().RemoveTask(id); }
    std::optional<int64_t> RaiseTaskView(server::Millis now, std::optional<int64_t> user) override {
        return Up().RaiseTaskView(now, user);
    }
    server::IncrementOutcome ApplyIncrements(const server::IncrementBatch& batch) override {
        if (beforeBatch) beforeBatch();
        auto& store = Up();
        ++batches;
        return store.ApplyIncrements(batch);
    }
    bool IsEmpty() override { return Up().IsEmpty(); }
    void Ping() override { Up().Ping(); }

  private:
    server::Store& Up() {
        if (down) throw server::StoreError("the database is gone");
        return inner_;
    }
    server::Store& inner_;
};

class Server {
  public:
    explicit Server(server::Settings settings = TestSettings()) : settings_(std::move(settings)) {
        dbPath = dir.path / "server.db";
        store = std::make_unique<server::SqliteStore>(dbPath.string());
        front = std::make_unique<FrontStore>(*store);
        service = std::make_unique<server::Service>(*front, settings_, [this] { return now.load(); });
        http =
            std::make_unique<server::HttpServer>(service_ref(), settings_, [this](const std::string& line) {
                std::lock_guard lock(logMutex);
                log.push_back(line);
            });
        port = http->Bind("127.0.0.1", 0);
        service->SetPublicUrl("http://127.0.0.1:" + std::to_string(port) + "/");
        thread = std::thread([this] { http->Serve(); });
        for (int i = 0; i < 500 && !http->IsRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~Server() { StopAndWait(); }

    // Stops (draining) and waits until the server has ended.
    void StopAndWait() {
        http->Stop();
        if (thread.joinable()) thread.join();
    }

    Reply Post(const std::string& script, const Fields& fields) const {
        return PostRaw(script, EncodeForm(fields));
    }
    Reply PostRaw(const std::string& script, const std::string& body) const {
        httplib::Client client("127.0.0.1", port);
        const auto res = client.Post(("/" + script).c_str(), body, "application/x-www-form-urlencoded");
        if (!res) return {0, httplib::to_string(res.error()), {}, {}};
        return {res->status, res->body, res->get_header_value("Content-Type"),
                res->get_header_value("Retry-After")};
    }
    Reply Get(const std::string& path) const {
        httplib::Client client("127.0.0.1", port);
        const auto res = client.Get(path.c_str());
        if (!res) return {};
        return {res->status, res->body, res->get_header_value("Content-Type"), {}};
    }

    // The server writes a request's log line after its answer has gone out, so a test that reads
    // the log waits (a bounded while) for the lines of the requests it made.
    void WaitForLog(size_t lines) {
        for (int i = 0; i < 1000; ++i) {
            {
                std::lock_guard lock(logMutex);
                if (log.size() >= lines) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Signs up (or in) and gives the session token, failing the test otherwise.
    std::string SignUp(const std::string& name, const std::string& pass) const;

    server::Service& service_ref() { return *service; }

    TempDir dir;
    std::filesystem::path dbPath;
    std::atomic<server::Millis> now{1'700'000'000'000};
    std::unique_ptr<server::SqliteStore> store;
    // What the service is given: the SQLite store behind a front that tests can slow or break.
    std::unique_ptr<FrontStore> front;
    std::unique_ptr<server::Service> service;
    std::unique_ptr<server::HttpServer> http;
    int port = -1;
    std::thread thread;
    std::mutex logMutex;
    std::vector<std::string> log;

  private:
    server::Settings settings_;
};

}  // namespace servertest
