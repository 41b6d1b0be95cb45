// The hub's operations list: which rows show, which are locked, their flags, the taps, and the
// way into an attack or a defence mission.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "attack/AttackGameMan.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/attack_data.h"
#include "defence/DefenceGameMan.h"
#include "defence/EnemyHealth.h"
#include "defence/PlayerGunController.h"
#include "defence/defence_data.h"
#include "online/online_data.h"
#include "platform/base/Log.h"
#include "platform/device/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

using namespace sg;
using sgtest::Op;

namespace {

class OperationsList : public sgtest::HubFixture {
  protected:
    // Call this before OpenHub: opening the hub is what fetches the list, and the tests read the
    // rows straight afterwards. After Fresh the answer has to be scripted again.
    void Serve(const std::vector<Op>& ops) {
        net->AnswerBody("GetAllTasks3.php", sgtest::OperationsBody(ops));
    }
    std::string Title(ListNewsElementsControllers* row) { return kit::TextOf(row->task_title.Get()); }
    bool Locked(ListNewsElementsControllers* row) { return row->Lock->activeSelf(); }
    // Returns the button without pressing it. Click on it gives false for a locked row, which is
    // how a test tells a tap that was taken from one that was ignored.
    Button* Tap(ListNewsElementsControllers* row) { return row->qu->GetComponent<Button>(); }
};

TEST_F(OperationsList, RowsUpToOnePastTheOperationsWonAreOpen) {
    struct Case {
        const char* levelLast;     // nullptr: never saved
        std::vector<bool> locked;  // ids 1 to 5
    };
    // A row is open when its id is at most LevelLast + 1. With "3" the ids 1 to 4 are open and 5
    // is locked; with nothing saved the value counts as 0 and only id 1 is open. For 2147483647
    // the sum no longer fits in an int, so the comparison must not overflow and lock the whole
    // list.
    const Case cases[] = {
        {"3", {false, false, false, false, true}},
        {nullptr, {false, true, true, true, true}},
        {"2147483647", {false, false, false, false, false}},  // the next one past the limit still opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelLast ? c.levelLast : "absent");
        // Each case starts over, with its progress saved before the hub opens. Without this the
        // "3" of the first case would still be there for the one that needs no saved value.
        Fresh();
        if (c.levelLast) {
            SaveAndLoad::LevelLast = c.levelLast;
            SaveAndLoad::SaveLevelLast();
        }
        Serve({{.id = 1}, {.id = 2}, {.id = 3}, {.id = 4}, {.id = 5}});
        OpenHub();
        auto rows = Rows();
        ASSERT_EQ(rows.size(), 5u);
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(Locked(rows[i]), c.locked[i]);
            // The lock picture and the button are checked separately: a locked row must look
            // locked and also refuse the tap.
            EXPECT_EQ(Tap(rows[i])->Click(), !c.locked[i]);
        }
        // An absent value is read as 0 in memory only.
        if (!c.levelLast) {
            // Opening the hub must not write the default back, or a player who has won nothing
            // would gain a saved value just by looking.
            EXPECT_FALSE(sgtest::SavedOnDisk("LevelLast"));
        }
    }
}

TEST_F(OperationsList, LinkRowsAndMissionRowsAreSplitAtTheLinkMark) {
    // One below the mark is a mission row; as a missile type it is far past the game's, so that
    // row is left out rather than listed among the links.
    News3 below;
    below.posX = protocol::kLinkRowPosX - 1;
    EXPECT_FALSE(below.IsLink());
    EXPECT_FALSE(below.Fits(attackdata::MapCount(), attackdata::kMissileTypes));

    // The link and the first mission share id 1, so only posX can tell them apart: 100000 is a
    // link, and 99999 is a missile type the game does not have.
    Serve({{.id = 1, .posX = 100000, .title = "link"},
           {.id = 2, .posX = 99999, .title = "unknown missile"},
           {.id = 1, .posX = 1, .title = "mission"}});
    OpenHub();
    // The count covers links and missions together, whichever list is open. Three records came and
    // one was left out, which gives 2, while Rows shows only the open list.
    EXPECT_EQ(news().ItemCount(), 2);
    EXPECT_TRUE(Log::Contains("operation 2 left out"));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Title(Rows()[0]), "mission");
    // Switching lists replaces the rows and does not add to them: the one mission row gives way to
    // the one link row, and the reverse below. No new answer is scripted, as both lists come from
    // the records already held.
    news().CreateList_events();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Title(Rows()[0]), "link");
    EXPECT_FALSE(Locked(Rows()[0]));
    // A link row shows no flag.
    EXPECT_FALSE(Rows()[0]->img_flag->activeSelf());
    news().CreateList();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Title(Rows()[0]), "mission");
}

// The two tabs over the list show which list is open.
TEST_F(OperationsList, TheTabOfTheOpenListShowsOpen) {
    // One row in each list is enough: the title of the only row shown tells which list is open.
    Serve({{.id = 1, .posX = 100000, .title = "link"}, {.id = 1, .posX = 1, .title = "mission"}});
    OpenHub();
    const auto face = [this](const char* tab) {
        return scene().FindPath(std::string("/Canvas/Menu/") + tab)->GetComponent<Image>()->color;
    };
    // The steps run in order on the same hub, so the last one proves the way back from the links
    // as well as the way there.
    const struct {
        const char* press;  // nothing: as the hub opens
        const char* open;
        const char* closed;
        const char* row;
    } steps[] = {
        {nullptr, "Missions", "Links", "mission"},
        {"Links", "Links", "Missions", "link"},
        {"Missions", "Missions", "Links", "mission"},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.press ? st.press : "as the hub opens");
        if (st.press) {
            ASSERT_TRUE(
                scene().FindPath(std::string("/Canvas/Menu/") + st.press)->GetComponent<Button>()->Click());
        }
        // Gives the hub a frame to settle after the press, before colours and rows are read.
        Step();
        EXPECT_EQ(face(st.open), style::kAccent);
        EXPECT_EQ(face(st.closed), style::kSecondary);
        ASSERT_EQ(Rows().size(), 1u);
        EXPECT_EQ(Title(Rows()[0]), st.row);
    }
}

TEST_F(OperationsList, RowsWhoseNumbersDoNotFitTheGameAreLeftOutWithOneLine) {
    // The limits come from the game's own data, so the cases stay exactly on the edge when maps or
    // missile types are added.
    const int maps = attackdata::MapCount();
    const int types = attackdata::kMissileTypes;
    struct Case {
        Op op;
        bool kept;
    };
    // Valid indexes run from 0 to count - 1, so maps - 1 is kept and maps is refused; the same
    // holds for posX and posY against the missile types. A negative value refuses the row for map
    // and for posX, but not for posY. A link skips the map check, so 999 passes there.
    const Case cases[] = {
        {{.id = 1, .map = maps - 1}, true},
        {{.id = 2, .map = maps}, false},
        {{.id = 3, .map = -1}, false},
        {{.id = 4, .posX = types}, false},
        {{.id = 5, .posX = -1}, false},
        {{.id = 6, .posY = types}, false},
        {{.id = 7, .posY = -5}, true},                  // any negative second type means none
        {{.id = 8, .posX = 100000, .map = 999}, true},  // a link row opens no map
    };
    std::vector<Op> ops;
    for (const Case& c : cases) ops.push_back(c.op);
    Serve(ops);
    OpenHub();
    std::vector<int> kept;
    for (const News3& n : news().items) kept.push_back(n.id);
    // What is kept also stays in the order it was sent: 1, 7, 8.
    EXPECT_EQ(kept, (std::vector<int>{1, 7, 8}));
    for (const Case& c : cases) {
        // The lines are counted and not just looked for, because a row that is reported twice
        // should fail as well. The words after the id keep "operation 1" from matching a longer
        // number.
        int lines = 0;
        for (const std::string& l : Log::Lines())
            if (l.find("operation " + std::to_string(c.op.id) + " left out") != std::string::npos) ++lines;
        EXPECT_EQ(lines, c.kept ? 0 : 1) << c.op.id;
    }
}

TEST_F(OperationsList, TheFirstNamedActorPicksTheFlag) {
    struct Case {
        const char* taskDo;
        int flag;
    };
    // The order of the lookup decides, not the order in the text: the first string names Syria,
    // flag 4, before Lebanon, flag 0, and the result is 0. Text with no known name, or no text at
    // all, falls back to 6.
    const Case cases[] = {
        {"نیروهای سوریه و لبنان", 0},  // Lebanon is looked for first
        {"ایران", 1},
        {"ارتش عراق", 2},
        {"یمن", 3},
        {"سوریه", 4},
        {"حماس", 5},
        {"", 6},
        {"someone else", 6},
    };
    std::vector<Op> ops;
    int id = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(onlinedata::FlagOf(c.taskDo), c.flag) << c.taskDo;
        // All records share id 1, so they are open without any saved progress and each must still
        // get a row of its own. The running number goes into the title instead.
        ops.push_back({.id = 1, .taskDo = c.taskDo, .title = std::to_string(id++)});
    }
    Serve(ops);
    OpenHub();
    auto rows = Rows();
    // Checked with ASSERT because the loop below uses the row's index to look up its case.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->img_flag->GetComponent<Image>()->sprite, news().sp_flags[cases[i].flag]) << i;
}

TEST_F(OperationsList, TwoRecordsWithOneIdShowTheFirstAndOpenBothLinks) {
    // A tap finds its record by id. For missions the first match wins; for links every record with
    // that id is opened, provided its address is a web one.
    Serve({{.id = 1, .desc = "first", .gun = 4},
           {.id = 1, .desc = "second", .gun = 9},
           {.id = 7, .posX = 100000, .desc = "https://example.org/a"},
           {.id = 7, .posX = 100001, .desc = "https://example.org/b"},
           {.id = 8, .posX = 100000, .desc = "file:///etc/passwd"}});
    OpenHub();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The second row is tapped on purpose. It still opens the first record with id 1, so the panel
    // shows "first" and the missile count is 4, not 9.
    Tap(rows[1])->Click();
    EXPECT_TRUE(events().DetailPanel->activeSelf());
    EXPECT_EQ(kit::TextOf(events().txt_desc.Get()), "first");
    EXPECT_EQ(ManOfAllGamePlay::Missle1_Nummber, 4);

    news().CreateList_events();
    rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    Log::Clear();
    // One tap on either of the two rows with id 7 stands for both: the two addresses are opened
    // together.
    Tap(rows[0])->Click();
    EXPECT_TRUE(Log::Contains("open url: https://example.org/a"));
    EXPECT_TRUE(Log::Contains("open url: https://example.org/b"));
    // Only web links leave the game.
    Log::Clear();
    Tap(rows[2])->Click();
    EXPECT_FALSE(Log::Contains("open url:"));
    EXPECT_TRUE(Log::Contains("link not opened"));
}

TEST_F(OperationsList, AnAttackWithoutASecondTypeSetsOnlyTheFirstAndCostsThirtyFuel) {
    SaveAndLoad::glory = "10";
    SaveAndLoad::SaveGlory();
    // posX 2 is the missile type and gun 5 its number, which gives {0, 0, 5, 0, 0} below. The 7 in
    // stateP1 belongs to the second type and must have no effect, because posY -1 says there is
    // none.
    Serve({{.id = 1, .posX = 2, .posY = -1, .map = 1, .gun = 5, .stateP1 = 7}});
    OpenHub();
    EXPECT_EQ(kit::TextOf(events().txt_glory.Get()), style::Digits(10));
    // The order is the player's: the tap picks the operation, the monitor shows its place, and
    // GoToGp enters the map. The picture on the monitor is chosen by the map number, here 1.
    Tap(Rows()[0])->Click();
    events().ShowMonitor();
    EXPECT_TRUE(events().gg_monitor->activeSelf());
    EXPECT_EQ(events().gg_gpsLoc->GetComponent<Image>()->sprite, events().sps_gps[1]);
    events().GoToGp();

    EXPECT_EQ(ManOfAllGamePlay::Types, ManOfAllGamePlay::kOperation);
    // The map was just switched on by GoToGp, and its root carries the AttackGameMan that received
    // the missiles.
    GameObject* root = scene().FindComponent<ManOfAllGamePlay>(true)->maps[1].Get();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(root->GetComponent<AttackGameMan>()->MissleNumber, (std::vector<int>{0, 0, 5, 0, 0}));
    EXPECT_FALSE(events().gg_Menu->activeSelf());
    EXPECT_FALSE(events().gg_monitor->ActiveInHierarchy());
    // Ten fuel less thirty is -20: too little fuel does not stop the mission, and the balance is
    // not held at zero. The next line checks that the saved value agrees with the one in memory.
    EXPECT_EQ(SaveAndLoad::glory, "-20");
    EXPECT_EQ(sgtest::SavedOnDisk("glory"), "-20");

    // The map plays as an operation: after its opening shot the mission menu opens, with the
    // task's missiles.
    auto* mission = root->GetComponent<AttackGameMan>();
    // Half a second beyond the opening shot, so the check does not depend on the exact frame in
    // which the shot ends.
    Run(attackdata::kOpeningShot + 0.5);
    EXPECT_TRUE(mission->gg_menu->ActiveInHierarchy());
    EXPECT_EQ(mission->UsingCopy(), (std::vector<int>{0, 0, 5, 0, 0}));
}

TEST_F(OperationsList, ADefenceRowEntersTheDefenceThreeSecondsAfterTheMonitor) {
    SaveAndLoad::glory = "100";
    SaveAndLoad::SaveGlory();
    // The timer of 1 makes this a defence row. Unlike an attack it enters by itself after the
    // monitor, without a call to GoToGp.
    Serve({{.id = 1, .map = 0, .timer = 1}});
    OpenHub();
    Tap(Rows()[0])->Click();
    events().ShowMonitor();
    EXPECT_FALSE(events().gg_def_ic_gone->activeSelf());
    // The two runs bracket the three seconds: 2.9 is still before, and 2.9 + 0.2 = 3.1 is after.
    // The fuel is untouched at the first check, so it is paid on entering and not when the monitor
    // opens.
    Run(2.9);
    EXPECT_FALSE(events().DefGp->activeSelf());
    EXPECT_EQ(SaveAndLoad::glory, "100");
    Run(0.2);
    EXPECT_TRUE(events().DefGp->activeSelf());
    EXPECT_FALSE(events().gg_Menu->activeSelf());
    EXPECT_EQ(SaveAndLoad::glory, "70");
}

// The whole hub defence mission: the row's map picks the wave, aircraft come, and the win pays
// league points, records the operation as passed, uploads the score and goes to the menu.
TEST_F(OperationsList, AHubDefenceMissionPlaysItsMapsWaveAndTheWinPaysLeaguePoints) {
    SaveAndLoad::glory = "100";
    SaveAndLoad::SaveGlory();
    SaveAndLoad::UserName = "ali";
    SaveAndLoad::SaveUserName();
    SavedNumbers::StoreInt(saved::Scores, 10);
    // One operation won means ids up to 2 are open, so the second row can be tapped.
    SavedNumbers::StoreInt(saved::LevelLast, 1);
    Serve({{.id = 1, .map = 0}, {.id = 2, .map = 3, .timer = 1}});
    OpenHub();
    Tap(Rows()[1])->Click();
    events().ShowMonitor();
    Run(3.1);
    auto* defence = events().DefGp->GetComponentInChildren<DefenceGameMan>(true);
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(defence->IsSookht, 1);
    // The wave number is the row's map, 3, and not its id or its place in the list.
    EXPECT_EQ(defence->WaveNumber, 3);
    // Counts only enemies whose typeJet is 0; each comparison adds 0 or 1.
    auto aircraft = [&] {
        int n = 0;
        for (auto* e : scene().FindComponents<EnemyHealth>()) n += e->typeJet == 0;
        return n;
    };
    EXPECT_EQ(aircraft(), 0);
    Run(6);
    EXPECT_GE(aircraft(), 1);
    // Uploads made so far are noted first, so the check after the win measures only the one it
    // causes.
    const int uploads = net->Count("ZimoUpdateRanks.php?");
    // Sets the kills to the size of the wave, so the battle counts as won without being played
    // through. The step that follows lets the defence notice this before the win is claimed.
    PlayerGunController::EnemyKills = defence->waveTemplates[defence->WaveNumber].count;
    Step();
    defence->GoMainMenuWin();
    // The win adds 3 league points to the stored 10 and moves the last level from 1 to 2. The fuel
    // stays at 100 - 30 = 70, as a win does not return the price of entry.
    EXPECT_EQ(sgtest::SavedOnDisk("Scores"), "13");
    EXPECT_EQ(sgtest::SavedOnDisk("LevelLast"), "2");
    EXPECT_EQ(sgtest::SavedOnDisk("glory"), "70");
    // The upload is looked for one step after the win. It has to carry the new score, 13, so the
    // points must be stored before it is sent.
    Step();
    EXPECT_EQ(net->Count("ZimoUpdateRanks.php?"), uploads + 1);
    EXPECT_EQ(sgtest::FieldOf(net->Last("ZimoUpdateRanks.php?"), "Score"), "13");
    Frames(1);
    EXPECT_EQ(sg::Scenes::ActiveIndex(), MenuScene);
}

// A defence task whose map has no wave in the defence's table (the list keeps any map the attack
// has): the battle never starts, so the 30 fuel its way in took comes back at once and its panel
// says so; its way out gives nothing more.
TEST_F(OperationsList, ADefenceWithNoWaveGivesBackTheFuelItTook) {
    SaveAndLoad::glory = "100";
    SaveAndLoad::SaveGlory();
    Serve({{.id = 1, .map = 0, .timer = 1}});
    OpenHub();
    Tap(Rows()[0])->Click();
    // The size of the table is the first index without a wave. It replaces the map picked by the
    // tap, and has to be in place before the monitor starts the way into the defence.
    ManOfAllGamePlay::Map_Number = static_cast<int>(defencedata::HubWaves().size());
    events().ShowMonitor();
    // Stops in the very step in which the defence opens, because the next one already gives the
    // fuel back and the 70 could no longer be seen. The limit of 200 steps keeps a defence that
    // does not open from hanging the test.
    for (int f = 0; f < 200 && !events().DefGp->activeSelf(); ++f) Step();
    ASSERT_TRUE(events().DefGp->activeSelf());
    EXPECT_EQ(sgtest::SavedOnDisk("glory"), "70");  // taken on the way in
    Step();
    auto* defence = events().DefGp->GetComponentInChildren<DefenceGameMan>(true);
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(defence->WaveNumber, -1);
    ASSERT_TRUE(defence->gg_noWave->ActiveInHierarchy());
    ASSERT_TRUE(defence->txt_gloryBack->ActiveInHierarchy());
    EXPECT_NE(kit::TextOf(defence->txt_gloryBack.Get()).find(style::Digits(onlinedata::kMissionGlory)),
              std::string::npos);
    EXPECT_EQ(sgtest::SavedOnDisk("glory"), "100");
    // The exit button is pressed through the panel the player sees. The balance must stay at 100;
    // a second refund would show as 130.
    ASSERT_TRUE(defence->gg_noWave->FindChild("Card")->FindChild("Exit")->GetComponent<Button>()->Click());
    EXPECT_EQ(sgtest::SavedOnDisk("glory"), "100");
    defence->LeaveWithoutWave();  // a second press gives nothing more
    EXPECT_EQ(sgtest::SavedOnDisk("glory"), "100");
    Frames(1);
    EXPECT_EQ(sg::Scenes::ActiveIndex(), MenuScene);
    // The map number is static and outlives the scene, so it is put back for the tests that run
    // after this one.
    ManOfAllGamePlay::Map_Number = 0;
}

TEST_F(OperationsList, AnEmptyAnswerAsksForAnUpdateAndAFailureLeavesTheListEmpty) {
    // A null log means the log is not checked, not that it must be empty.
    struct Case {
        int status;  // 0: the body below with 200
        const char* body;
        bool update;
        const char* log;
    };
    const Case cases[] = {
        {0, "", true, nullptr},
        {0, "{}", false, nullptr},
        {0, "not json", false, nullptr},
        {404, "", false, "ERROR: 404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Fresh();
        if (c.status)
            net->AnswerStatus("GetAllTasks3.php", c.status, "Not Found");
        else
            net->AnswerBody("GetAllTasks3.php", c.body);
        OpenHub();
        // The loading panel has to go away whatever the answer was, or the hub would stay covered.
        // Only the zero-length body also asks for an update; an empty table and text that is not
        // JSON simply give no rows.
        EXPECT_FALSE(news().Loading_panel->activeSelf());
        EXPECT_EQ(news().PleaseUpdateUi->activeSelf(), c.update);
        EXPECT_TRUE(Rows().empty());
        if (c.log) {
            EXPECT_TRUE(Log::Contains(c.log));
        }
    }
}

TEST_F(OperationsList, NoNetworkShowsTheNoticeForFiveSecondsAndStillAsks) {
    Network::SetReachable(false);
    OpenHub();
    EXPECT_TRUE(news().internetObj->activeSelf());
    // The network check only decides about the notice. The request is sent all the same, and just
    // once.
    EXPECT_EQ(net->Count("GetAllTasks3.php"), 1);
    // Brackets the five seconds: the notice is still up after 4.8 and gone after 4.8 + 0.3 = 5.1.
    Run(4.8);
    EXPECT_TRUE(news().internetObj->activeSelf());
    Run(0.3);
    EXPECT_FALSE(news().internetObj->activeSelf());
}

}  // namespace
