/*
 * Runs a real server beside the game in one test process and gives tests the means to reach it
 * from both sides. LiveServer seeds a database, binds a port and serves on a thread of its own,
 * which its destructor ends before the members go. Post and Table talk to that server directly,
 * while OnlineE2e sends the game there. Connect keeps the address and timeout it is given, so it
 * has to come before Again or NewDevice, which reuse them. Open and WaitForAnswers pump the game's
 * requests on the test's own thread.
 */
#include "LiveServer.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/SceneTable.h"
#include "platform/core/Engine.h"
#include "platform/device/Settings.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/Http.h"
#include "service/Demo.h"
#include "service/Passwords.h"

namespace e2e {

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and not
    // a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "sangar-e2e-XXXXXX").string();
    path = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

LiveServer::LiveServer() {
    settings.argon2Ops = 1;
    settings.argon2MemKib = 8;
    settings.rateLimits = true;
    settings.rankCacheMs = 0;
    settings.threads = 8;
    store = std::make_unique<server::SqliteStore>((dir.path / "server.db").string());
    server::Passwords passwords(settings.argon2Ops, settings.argon2MemKib, 1, 60000);
    // ASSERT_ macros return from the function and so cannot be used in a constructor; this records
    // the failure and carries on.
    if (!server::SeedDemo(*store, passwords, server::SystemClock())) ADD_FAILURE() << "demo not seeded";
    service = std::make_unique<server::Service>(*store, settings);
    http = std::make_unique<server::HttpServer>(*service, settings, [this](const std::string& line) {
        // Lines arrive from the server's threads while a test may be reading them through Log(),
        // hence the lock.
        std::lock_guard lock(logMutex_);
        log_ += line + "\n";
    });
    // Port 0 lets the system pick a free one. Binding comes before the thread starts, because
    // Url() needs the real port.
    port = http->Bind("127.0.0.1", 0);
    service->SetPublicUrl(Url());
    thread_ = std::thread([this] { http->Serve(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http->IsRunning() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LiveServer::~LiveServer() {
    // Serve() has to return before join() can, so the stop comes first. The members then go in
    // reverse order: http, service, store, and the folder last.
    http->Stop();
    thread_.join();
}

LiveServer::Reply LiveServer::Post(const std::string& script, const httplib::Params& form) const {
    httplib::Client client("127.0.0.1", port);
    const auto res = client.Post(("/" + script).c_str(), form);
    if (!res) return {};
    return {res->status, res->body};
}

std::map<std::string, std::string> LiveServer::Table(const std::string& script, const std::string& id) const {
    std::map<std::string, std::string> members;
    const Reply r = Post(script, {{"id", id}});
    // With exceptions off, a body that is not JSON parses to a discarded value, which fails
    // is_object() below and gives the empty map.
    const auto doc = nlohmann::json::parse(r.body, nullptr, false);
    if (r.status != 200 || !doc.is_object()) return members;
    // Strings lose their quotes and other values keep their JSON text, so the number 4 and the
    // string "4" both read as 4.
    for (const auto& [key, value] : doc.items())
        members[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return members;
}

std::string LiveServer::Log() {
    std::lock_guard lock(logMutex_);
    return log_;
}

std::map<std::string, std::string> SavedValues(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        // The journal only records how the values were written.
        if (!entry.is_regular_file() || entry.path().filename().string().rfind("sangar-saves.", 0) == 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[entry.path().lexically_relative(folder).string()] = text.str();
    }
    return files;
}

void OnlineE2e::Again() {
    Restart();
    Connect(url_, timeout_);
}

void OnlineE2e::NewDevice() {
    NewInstall();
    Connect(url_, timeout_);
}

void OnlineE2e::Connect(const std::string& url, int timeoutSeconds) {
    url_ = url;
    timeout_ = timeoutSeconds;
    sg::Settings::Override("server_url", url);
    sg::Settings::Override("http_timeout", std::to_string(timeoutSeconds));
    sg::Settings::Override("network", "lan");
    sg::net::UseCurlByDefault();
    sg::net::Http::SetTransport(nullptr);
    RegisterSceneTable();
}

void OnlineE2e::WaitForAnswers(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Pumping comes before both checks, so answers already in are handed over without a sleep,
        // and once more when the time is up.
        sg::net::Http::Pump();
        if (sg::net::Http::Pending() == 0) return;
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << sg::net::Http::Pending() << " request(s) still pending after " << seconds << " s";
}

void OnlineE2e::Open(int sceneIndex) {
    sg::Scenes::Load(sceneIndex);
    // The first frame lets the scene send its requests; the one after the wait lets it act on the
    // answers.
    Step();
    WaitForAnswers();
    Step();
}

void WithServer::SetUp() {
    OnlineE2e::SetUp();
    server = std::make_unique<LiveServer>();
    Connect(server->Url());
}

}  // namespace e2e
