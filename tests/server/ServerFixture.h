#pragma once
// A real server in this process: a SQLite file in a fresh folder, the service on a clock the test
// moves, and the HTTP layer on 127.0.0.1 at a free port, called with a plain HTTP client.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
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

class Server {
  public:
    explicit Server(server::Settings settings = TestSettings()) : settings_(std::move(settings)) {
        dbPath = dir.path / "server.db";
        store = std::make_unique<server::SqliteStore>(dbPath.string());
        service = std::make_unique<server::Service>(*store, settings_, [this] { return now.load(); });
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
    ~Server() {
        http->Stop();
        thread.join();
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
