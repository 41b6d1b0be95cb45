#pragma once
// The game against our own server in this process: a SQLite database with the demo content in a
// fresh folder, the server on 127.0.0.1 at a free port, and the game's real libcurl transport
// pointed at it. Answers are handed over by pumping until none is pending, within a real-time cap.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "http/HttpServer.h"
#include "service/Service.h"
#include "store/SqliteStore.h"

namespace e2e {

// A folder of its own, removed afterwards.
struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
};

// Our server with the demo content: the cheapest password hash, rate limits on (every client
// here is 127.0.0.1, so they are loose enough for a test's requests), the board rebuilt on every
// read so an upload shows at once.
class LiveServer {
  public:
    LiveServer();
    ~LiveServer();
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    struct Reply {
        int status = 0;
        std::string body;
    };
    // A form post as any HTTP client would send it, past the game.
    Reply Post(const std::string& script, const httplib::Params& form) const;
    // A whole row table's members by name; empty when the answer is not one.
    std::map<std::string, std::string> Table(const std::string& script, const std::string& id) const;

    // The server's log so far, one request a line.
    std::string Log();

    TempDir dir;
    server::Settings settings;
    std::unique_ptr<server::SqliteStore> store;
    std::unique_ptr<server::Service> service;
    std::unique_ptr<server::HttpServer> http;
    int port = -1;

  private:
    std::thread thread_;
    std::mutex logMutex_;
    std::string log_;
};

// The saved values of a save folder (one file each, by name, with its contents), to show that a
// failed exchange changed none of them.
std::map<std::string, std::string> SavedValues(const std::filesystem::path& folder);

// The game on the real transport; a test points it at a server with Connect.
class OnlineE2e : public sgtest::EngineFixture {
  protected:
    // A fresh process (same save folder) or a new install, pointed at `url` again.
    void Again();
    void NewDevice();
    // Points the game at `url` with the real transport; `timeoutSeconds` is the whole-request cap.
    void Connect(const std::string& url, int timeoutSeconds = 10);

    // Hands over answers until no request is pending; fails the test after `seconds` of real time.
    void WaitForAnswers(double seconds = 10);
    // Loads a scene of the table, runs its first frame and waits for what it asked for.
    void Open(int sceneIndex);

    std::string url_;
    int timeout_ = 10;
};

// The same against our server with the demo content, started for each test.
class WithServer : public OnlineE2e {
  protected:
    void SetUp() override;
    std::unique_ptr<LiveServer> server;
};

}  // namespace e2e
