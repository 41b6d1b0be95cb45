// Servers that misbehave, over real HTTP: answers that are junk, cut short or far too long, a
// server that never answers in time, and no server at all. Each time the game writes its error
// line (or ends quietly on a body it cannot read), hides the loading panel and keeps every saved
// value as it was.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>

#include "LiveServer.h"
#include "navigation/SceneIndex.h"
#include "online/ListNewsController.h"
#include "online/ListRanksController.h"
#include "online/OnlineClient.h"
#include "platform/base/Log.h"
#include "platform/ui/TextInput.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

// A plain server answering every post with one body, or holding each request until the test ends.
class OddServer {
  public:
    explicit OddServer(std::string body, bool hold = false) : body_(std::move(body)), hold_(hold) {
        http_.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
            if (hold_) {
                std::unique_lock lock(mutex_);
                released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            }
            res.set_content(body_, "text/html; charset=utf-8");
        });
        // One request a connection, so stopping never waits for an idle one to time out.
        http_.set_keep_alive_max_count(1);
        port = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!http_.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~OddServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        http_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int port = -1;

  private:
    std::string body_;
    bool hold_;
    httplib::Server http_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A local port nothing listens on: bound for a moment and closed again.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

class BadServers : public e2e::OnlineE2e {
  protected:
    // A player with a name, points and a won operation, as a played save holds them.
    void PlayedSave() {
        SaveAndLoad::UserName = "ali";
        SaveAndLoad::SaveUserName();
        SaveAndLoad::Scores = "12";
        SaveAndLoad::SaveScores();
        SaveAndLoad::LevelLast = "2";
        SaveAndLoad::SaveLevelLast();
    }
    // Every value saved before is still there as it was (the hub itself writes the defaults of
    // values a new save lacks).
    void ExpectKept(const std::map<std::string, std::string>& before) {
        auto after = e2e::SavedValues(folder_);
        for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
    }
    // The hub, its league panel and a login try: every script the hub sends.
    void PlayTheHub() {
        Open(SookhtScene);
        auto& ranks = *scene().FindComponent<ListRanksController>(true);
        ranks.ShowLeague();
        Step();
        WaitForAnswers();
        ranks.ShowRegOrLogin();
        ranks.txt_NAME->SetText("sara");
        ranks.txt_PASS->SetText("pw-secret-9");
        ranks.RegORLOGIN();
        Step();
        WaitForAnswers();
        Step();
        EXPECT_FALSE(ranks.Loading_panel->activeSelf());
        EXPECT_FALSE(scene().FindComponent<ListNewsController>(true)->Loading_panel->activeSelf());
        EXPECT_EQ(ranks.RowCount(), 0);
    }
};

TEST_F(BadServers, AnswersTheGameCannotUseChangeNothing) {
    struct Case {
        const char* what;
        std::string body;
        const char* line;  // the error line
    };
    // Each is, to the player, a server that cannot be reached.
    const Case cases[] = {
        {"junk", "<html>Service Unavailable</html>", "ERROR: the answer is not JSON"},
        {"truncated JSON", R"({"arrId,0":1,"arrTitle,0":"op)", "ERROR: the answer is not JSON"},
        {"2 MiB", std::string(2u << 20, ' '), "ERROR: body too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewInstall();
        OddServer odd(c.body);
        Connect(odd.Url());
        PlayedSave();
        const auto before = e2e::SavedValues(folder_);
        PlayTheHub();
        EXPECT_TRUE(Log::Contains(c.line));
        EXPECT_TRUE(scene().FindComponent<ListNewsController>(true)->serverDown.Get()->activeSelf());
        ExpectKept(before);
        EXPECT_EQ(online::SessionToken(), "");
        EXPECT_FALSE(Log::Contains("pw-secret-9"));
    }
}

TEST_F(BadServers, AServerTooSlowOrNotThereGivesTheErrorLine) {
    struct Case {
        const char* what;
        bool slow;
        const char* line;
    };
    const Case cases[] = {
        {"slow", true, "ERROR: Timeout was reached"},
        {"down", false, "ERROR: Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewInstall();
        std::unique_ptr<OddServer> odd;
        std::string url;
        if (c.slow) {
            odd = std::make_unique<OddServer>("{}", true);
            url = odd->Url();
        } else {
            url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
        }
        Connect(url, 1);
        PlayedSave();
        const auto before = e2e::SavedValues(folder_);
        PlayTheHub();
        EXPECT_TRUE(Log::Contains(c.line));
        ExpectKept(before);
        EXPECT_EQ(online::SessionToken(), "");
    }
}

}  // namespace
