// Each online script's main path through the game's own components, against our server with the
// demo content, over real HTTP.
#include <gtest/gtest.h>

#include "FixtureBits.h"
#include "LiveServer.h"
#include "navigation/SceneIndex.h"
#include "online/AddMan.h"
#include "online/ListNazrsControllers.h"
#include "online/ListNewsController.h"
#include "online/ListNewsElementsControllers.h"
#include "online/ListRankElementsControllers.h"
#include "online/ListRanksController.h"
#include "online/OnlineClient.h"
#include "online/TaskEvent.h"
#include "online/TaskShared.h"
#include "online/online_data.h"
#include "online/protocol/Protocol.h"
#include "platform/base/Log.h"
#include "platform/ui/TextInput.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

const std::string kName = "ali";
// Distinctive on purpose: the sign-up test searches the game's and the server's logs for this
// text, so it must not be a string that could turn up there by chance.
const std::string kPass = "pw-secret-9";

// Each test gets a server of its own, so the counts, accounts and scores one test leaves there
// cannot reach the next.
class Hub : public e2e::WithServer {
  protected:
    ListNewsController& news() { return *scene().FindComponent<ListNewsController>(true); }
    ListRanksController& ranks() { return *scene().FindComponent<ListRanksController>(true); }

    std::vector<ListNewsElementsControllers*> Rows() {
        std::vector<ListNewsElementsControllers*> rows;
        // Children that are inactive or already destroyed are skipped, so a list built again in
        // the same panel yields just its current rows, in panel order.
        for (const auto& child : news().ContentPanel->Children())
            if (child->activeSelf() && !child->IsDestroyed())
                rows.push_back(child->GetComponent<ListNewsElementsControllers>());
        return rows;
    }

    // The hub with its league panel open and the ranking in.
    void OpenLeague() {
        Open(SookhtScene);
        ranks().ShowLeague();
        // The frame comes before the wait because WaitForAnswers returns once nothing is pending;
        // a request sent during that frame would otherwise be missed. The frame after the wait
        // lets the scene act on the answer.
        Step();
        WaitForAnswers();
        Step();
    }
    // The league panel's form, filled and sent, with the answer handed over.
    void SignIn(const std::string& name, const std::string& pass) {
        ranks().ShowRegOrLogin();
        ranks().txt_NAME->SetText(name);
        ranks().txt_PASS->SetText(pass);
        // One form serves both cases: a name new to the server is signed up, and a known one is
        // logged in with its password.
        ranks().RegORLOGIN();
        WaitForAnswers();
        Step();
    }
    // Gives an empty string when the popup is missing or hidden, so comparing with "" checks that
    // no message is on screen.
    std::string Message() {
        GameObject* popup = ranks().MassageMan.Get();
        return popup && popup->activeSelf() ? kit::TextOf(popup) : std::string();
    }

    // Holds the texts as displayed, so expected ranks and scores must be written in the
    // interface's digits. Two rows are equal only if all three texts match.
    struct Shown {
        std::string name, rank, score;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> Board() {
        std::vector<Shown> board;
        for (const auto& child : ranks().ContentPanel->Children()) {
            if (!child->activeSelf() || child->IsDestroyed()) continue;
            auto* row = child->GetComponent<ListRankElementsControllers>();
            board.push_back({kit::TextOf(row->task_name.Get()), kit::TextOf(row->task_pos.Get()),
                             kit::TextOf(row->task_score.Get())});
        }
        return board;
    }
    // The raw ranking body, fetched past the game, so that two calls can be compared character by
    // character.
    std::string ServerBoard() {
        return server->Post(std::string(protocol::kRanking), {{"id", online::VersionNumber()}}).body;
    }
};

TEST_F(Hub, TheDemoOperationsListWithRowsOpenUpToOnePastTheLastWin) {
    // Saved before the scene opens, so the hub builds its rows from it. With the last win at 2,
    // operations 1 to 3 are open, which are rows 0 to 2; rows 3 and 4 stay locked.
    SaveAndLoad::LevelLast = "2";
    SaveAndLoad::SaveLevelLast();
    Open(SookhtScene);
    EXPECT_FALSE(news().Loading_panel->activeSelf());
    EXPECT_EQ(news().ItemCount(), 6);  // five missions and a link
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(kit::TextOf(rows[0]->task_title.Get()), "عملیات مرز غربی");
    EXPECT_EQ(kit::TextOf(rows[4]->task_title.Get()), "عملیات پایگاه هوایی");
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Lock->activeSelf(), i >= 3) << i;
    // Switches the same panel to the link, the sixth item, which the mission list left out. The
    // row pointers taken above are not used after this.
    news().CreateList_events();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(kit::TextOf(Rows()[0]->task_title.Get()), "اخبار بازی");
    EXPECT_FALSE(Rows()[0]->Lock->activeSelf());
    EXPECT_FALSE(Log::Contains("ERROR: "));
}

TEST_F(Hub, TheVowCounterShowsTheServersCountAndTheRaiseLandsOnce) {
    // These raises go past the game, so the 3 shown below can only have come from the server.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(server->Post(std::string(protocol::kVowRaise), {{"id", "0"}}).status, 200);
    Open(SookhtScene);
    EXPECT_EQ(kit::TextOf(news().txt_nazr.Get()), style::Digits(3));
    auto* vow = scene().FindComponent<ListNazrsControllers>(true);
    ASSERT_NE(vow, nullptr);
    vow->ShowNazr();
    Step();
    WaitForAnswers();
    // Hiding and showing the panel again must not raise a second time: 3 from the posts and 1 from
    // the first showing make 4, not 5.
    vow->HideNazr();
    vow->ShowNazr();
    Step();
    WaitForAnswers();
    EXPECT_EQ(server->Table(std::string(protocol::kVowCounter), "0")["arrCounter,0"], "4");
}

TEST_F(Hub, SignUpThenLoginKeepTheNameAndTokenAndNeverThePassword) {
    OpenLeague();
    SignIn(kName, kPass);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(sgtest::SavedOnDisk("UserName"), kName);
    // Copied now because the next device starts without it; the copy is later compared with the
    // second session's token and searched for in the logs.
    const std::string token = online::SessionToken();
    EXPECT_TRUE(protocol::IsToken(token));
    EXPECT_FALSE(ranks().gg_panel_login->activeSelf());

    // The same player on another device logs in and gets a session of its own.
    NewDevice();
    OpenLeague();
    SignIn(kName, kPass);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(sgtest::SavedOnDisk("UserName"), kName);
    EXPECT_TRUE(protocol::IsToken(online::SessionToken()));
    EXPECT_NE(online::SessionToken(), token);

    // A wrong password on a third device: the message, and nothing kept.
    NewDevice();
    OpenLeague();
    SignIn(kName, "pw-wrong-1");
    EXPECT_EQ(Message(), style::Say(onlinedata::kWrongPassword));
    EXPECT_EQ(sgtest::SavedOnDisk("UserName"), std::nullopt);
    EXPECT_EQ(online::SessionToken(), "");

    EXPECT_FALSE(Log::Contains(kPass));
    EXPECT_FALSE(Log::Contains(token));
    EXPECT_EQ(server->Log().find(kPass), std::string::npos);
    EXPECT_EQ(server->Log().find(token), std::string::npos);
}

TEST_F(Hub, TheRankingShowsTheRivalsWithCompetitionRanks) {
    OpenLeague();
    // Equal scores share a rank and the next rank skips: the two at 95 are both 2, so 60 comes
    // fourth, not third.
    const std::vector<Shown> expected = {
        {"رستم", "۱", "۱۲۰"},    {"آرش", "۲", "۹۵"},   {"Sohrab", "۲", "۹۵"},
        {"گردآفرید", "۴", "۶۰"}, {"Kaveh", "۵", "۳۰"},
    };
    EXPECT_EQ(Board(), expected);
    EXPECT_FALSE(ranks().Loading_panel->activeSelf());
}

TEST_F(Hub, ARiseInTheCityGoesUpWithTheTokenAndLeadsTheBoard) {
    OpenLeague();
    SignIn(kName, kPass);
    ASSERT_TRUE(protocol::IsToken(online::SessionToken()));
    // Above the best rival's 120, so the player leads once the advert's point makes it 151.
    SaveAndLoad::Scores = "150";
    SaveAndLoad::SaveScores();

    // An advert opened in the city pays a league point, which goes up at once.
    Open(CityScene);
    auto* ads = scene().FindComponent<AddMan>(true);
    ASSERT_NE(ads, nullptr);
    ads->EnterAd();
    WaitForAnswers();
    EXPECT_EQ(sgtest::SavedOnDisk("Scores"), "151");
    // A refused upload leaves its status in the log, as the next test shows with 401, so neither
    // line may appear here.
    EXPECT_FALSE(Log::Contains("ERROR: 401"));
    EXPECT_FALSE(Log::Contains("ERROR: 403"));

    OpenLeague();
    const auto board = Board();
    ASSERT_EQ(board.size(), 6u);
    EXPECT_EQ(board[0], (Shown{kName, "۱", "۱۵۱"}));  // ranks and scores in the interface's digits
    EXPECT_EQ(board[1], (Shown{"رستم", "۲", "۱۲۰"}));
}

TEST_F(Hub, AnUploadWithoutTheTokenIsRefusedAndTheBoardStays) {
    OpenLeague();
    SignIn(kName, kPass);
    // The name has to be on the board already, so that an accepted 999999 would change the body
    // compared at the end.
    const std::string before = ServerBoard();
    ASSERT_NE(before.find(kName), std::string::npos);

    // Straight to the script, as a forger would.
    EXPECT_EQ(
        server->Post(std::string(protocol::kScoreUpload), {{"Name", kName}, {"Score", "999999"}}).status,
        401);
    // An older save of the game: the name without a session token.
    NewDevice();
    SaveAndLoad::UserName = kName;
    SaveAndLoad::SaveUserName();
    SaveAndLoad::Scores = "999999";
    SaveAndLoad::SaveScores();
    online::UploadScores();
    WaitForAnswers();
    EXPECT_TRUE(Log::Contains("ERROR: 401 Unauthorized"));
    EXPECT_EQ(ServerBoard(), before);
}

class Task : public e2e::WithServer {
  protected:
    TaskEvent& task() { return *scene().FindComponent<TaskEvent>(true); }
};

TEST_F(Task, TheListFillsTheTaskWithItsCountdownAndAViewRaisesBothCounts) {
    Open(CityScene);
    TaskEvent& t = task();
    ASSERT_EQ(t.items.size(), 1u);
    EXPECT_EQ(t.task_number_todo, 500);
    EXPECT_EQ(t.task_number_done, 0);
    EXPECT_EQ(t.task_score_after_all_done, 100);
    // The demo task ends 19 hours after the server started: the countdown, ticked to its end,
    // takes that long (less the moments since), within a tick.
    const auto TicksLeft = [&t] {
        // Works on a copy, so counting does not advance the task's own timer. The cap lies above
        // the 68400 ticks of 19 hours, so a countdown that never ends fails the upper bound
        // instead of hanging.
        tasks::Countdown c{t.timerH, t.timerM, t.timerS};
        std::string shown;
        long long ticks = 0;
        while (c.Tick(shown) && ticks < 100000) ++ticks;
        return ticks;
    };
    const long long left = TicksLeft();
    EXPECT_LE(left, 19 * 3600 + 1);
    EXPECT_GE(left, 19 * 3600 - 60);
    Run(2);
    EXPECT_FALSE(kit::TextOf(t.txtTimer.Get()).empty());
    // Two seconds of game time must take exactly two ticks off the timer.
    EXPECT_EQ(TicksLeft(), left - 2);

    t.UpdateTaskOn();
    WaitForAnswers();
    // One view has to show in three places: the component's count, the number saved on the device
    // and the server's own table.
    EXPECT_EQ(t.task_number_done, 1);
    EXPECT_EQ(sgtest::SavedOnDisk("videoNumber"), "1");
    EXPECT_EQ(
        server->Table(std::string(protocol::kTasks), std::string(protocol::kTaskId))["arrTask_number_done,0"],
        "1");
}

}  // namespace
