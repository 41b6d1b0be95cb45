// The archive of goals: which button a goal shows for the saved values, what a collection pays
// and saves, a chain of goals collected one after the other, the end of the chain, a saved place
// that cannot be read, and the panel in the real city.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "city/ArchivsMan.h"
#include "city/TopGameMan.h"
#include "city/smallgames_data.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenekit/SceneStyle.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

// One goal of a test chain. The saved value that the id names must reach the threshold, and
// collecting then adds the gold. OpenArchive spreads the three numbers over the archive's parallel
// lists.
struct Scenario {
    int id;
    int threshold;
    int gold;
};

// Runs an ArchivsMan on its own, without the city. A test puts the saved values first, then calls
// OpenArchive, because the archive reads them as it opens. After that the tests call GetPrize
// directly and look at three things: the two buttons, the texts, and what reached the save files.
class ArchiveTest : public sgtest::EngineFixture {
  protected:
    // Sets the value in memory and writes its file. With nullopt only the value in memory is
    // cleared and no file is touched, so a test that needs an absent value must start from an
    // empty save.
    static void Put(std::string_view name, std::optional<std::string> value) {
        *SaveAndLoad::Find(name) = std::move(value);
        if (*SaveAndLoad::Find(name)) SaveAndLoad::SaveByName(name);
    }
    // Reads the file through the normal loader, which works on the value in memory. That value is
    // therefore kept aside and put back, and the archive under test goes on with what it had.
    static std::optional<std::string> OnDisk(std::string_view name) {
        const std::optional<std::string> kept = *SaveAndLoad::Find(name);
        SaveAndLoad::Find(name)->reset();
        SaveAndLoad::LoadByName(name);
        std::optional<std::string> disk = *SaveAndLoad::Find(name);
        *SaveAndLoad::Find(name) = kept;
        return disk;
    }
    // A missing object or a missing Text gives a marker string, so a comparison fails with a
    // readable message and not on a null pointer.
    static std::string TextOf(const ObjectRef& o) {
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }

    // A scene with the archive alone, its chain given by the test; it opens at once.
    void OpenArchive(const std::vector<Scenario>& chain, size_t descs = SIZE_MAX) {
        // Builds the archive by hand. Goal i takes entry i of four parallel lists. Only the
        // descriptions can be cut short, through descs; the default SIZE_MAX gives every goal its
        // description.
        StartScene([&chain, descs](Scene& s) {
            GameObject& root = s.CreateObject("Archive");
            auto* a = root.AddComponent<ArchivsMan>();
            for (size_t i = 0; i < chain.size(); ++i) {
                if (i < descs) a->descs.push_back("scenario " + std::to_string(i));
                a->resourceIds.push_back(chain[i].id);
                a->values.push_back(chain[i].threshold);
                a->rewardNumber.push_back(chain[i].gold);
            }
            auto text = [&](const char* name) -> GameObject* {
                GameObject& o = root.AddChild(name);
                o.AddComponent<Text>();
                return &o;
            };
            a->txt_desc = text("Desc");
            a->txt_reward = text("Reward");
            a->txt_number = text("Number");
            a->btn01 = &root.AddChild("NotYet");
            a->btn02 = &root.AddChild("Collect");
            a->AfterPrizaPanel = &root.AddChild("AfterPrize");
            // Starts hidden, so a test that later finds it shown knows that a collection opened
            // it.
            a->AfterPrizaPanel->SetActive(false);
        });
        archive_ = scene().FindComponent<ArchivsMan>(true);
    }
    ArchivsMan& archive() { return *archive_; }
    // Both buttons are checked, because exactly one should show. If both were up or both hidden,
    // Collectable and NotYet would both be false and either expectation would fail.
    bool Collectable() { return archive().btn02->activeSelf() && !archive().btn01->activeSelf(); }
    bool NotYet() { return archive().btn01->activeSelf() && !archive().btn02->activeSelf(); }
    // Takes the amount from the file, so it proves that the gold was saved and not only changed in
    // memory. A value that was never saved counts as 0.
    int Gold() { return std::stoi(OnDisk("gold").value_or("0")); }

    ArchivsMan* archive_ = nullptr;
};

// Runs each row on a new install, opens a chain of two goals and tries one collect. A met goal
// takes gold from 4 to 4 + 5 = 9 and the place from 0 to 1; an unmet one leaves both as they were.
TEST_F(ArchiveTest, AGoalIsMetOnlyByAReadableValueAtItsThreshold) {
    struct Case {
        const char* name;
        int id;
        const char* value;  // the saved value the id names
        std::optional<std::string> text;
        int threshold;
        // The numbers are picked so that a wrong reading shows. Cutting 1.234568E+07 at its point
        // would give 1 and miss 5000, and rounding 4999.9 up would meet it. The absent, empty and
        // unreadable rows have threshold 0, so treating them as 0 would count as met. The two bad
        // ids come with level 99, so only the id can refuse them.
        bool met;
    } cases[] = {
        {"city level below", ArchivsMan::kGoalLevel, "level", "1", 2, false},
        {"city level at", ArchivsMan::kGoalLevel, "level", "2", 2, true},
        {"money one short", ArchivsMan::kGoalMoney, "money", "4999", 5000, false},
        {"money at", ArchivsMan::kGoalMoney, "money", "5000", 5000, true},
        {"money in exponent form", ArchivsMan::kGoalMoney, "money", "1.234568E+07", 5000, true},
        {"money with a fraction short", ArchivsMan::kGoalMoney, "money", "4999.9", 5000, false},
        {"money absent", ArchivsMan::kGoalMoney, "money", std::nullopt, 0, false},
        {"money empty", ArchivsMan::kGoalMoney, "money", "", 0, false},
        {"money not a number", ArchivsMan::kGoalMoney, "money", "lots", 0, false},
        {"glory", ArchivsMan::kGoalGlory, "glory", "50", 50, true},
        {"videos", ArchivsMan::kGoalVideoNumber, "videoNumber", "1", 1, true},
        {"word levels", ArchivsMan::kGoalWordGameLevel, "wordGameLevel", "2", 3, false},
        {"league points", ArchivsMan::kGoalScores, "Scores", "10", 10, true},
        {"campaign maps", ArchivsMan::kGoalAttLevel, "AttLevel", "1", 1, true},
        {"operations", ArchivsMan::kGoalLevelLast, "LevelLast", "0", 1, false},
        {"an id beyond the table", 8, "level", "99", 0, false},
        {"a negative id", -1, "level", "99", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A met row saves place 1. Without a new install the next row would open on the second
        // goal.
        NewInstall();
        Put("gold", "4");
        Put(c.value, c.text);
        // The second goal asks for glory 1000, which no row reaches, so its 7 gold can never mix
        // into the result.
        OpenArchive({{c.id, c.threshold, 5}, {ArchivsMan::kGoalGlory, 1000, 7}});
        EXPECT_EQ(Collectable(), c.met);
        EXPECT_EQ(NotYet(), !c.met);
        archive().GetPrize();
        EXPECT_EQ(Gold(), c.met ? 9 : 4);
        // An unmet goal still finds "0" on disk, because opening the archive with no saved place
        // writes the first place.
        EXPECT_EQ(OnDisk("ArchiveNumber"), c.met ? "1" : "0");
        EXPECT_EQ(archive().AfterPrizaPanel->activeSelf(), c.met);
    }
}

// Level 3 meets the first goal and glory 80 the second, which pays 2 + 3 = 5 gold. The chain then
// halts at the money goal, and the last goal stays out of reach although level 3 would meet it:
// goals are taken strictly in order.
TEST_F(ArchiveTest, AChainOfMetGoalsPaysEachInTurnUntilOneIsNotMet) {
    Put("gold", "0");
    Put("level", "3");
    Put("glory", "80");
    OpenArchive({{ArchivsMan::kGoalLevel, 1, 2},
                 {ArchivsMan::kGoalGlory, 50, 3},
                 {ArchivsMan::kGoalMoney, 100, 4},  // money was never saved: not met
                 {ArchivsMan::kGoalLevel, 1, 5}});
    EXPECT_EQ(TextOf(archive().txt_desc), "scenario 0");
    EXPECT_EQ(TextOf(archive().txt_reward), style::Digits("2"));
    // The number shown counts from one, while the saved ArchiveNumber counts from zero.
    EXPECT_EQ(TextOf(archive().txt_number), style::Digits("1 / 4"));
    archive().GetPrize();
    EXPECT_EQ(TextOf(archive().txt_desc), "scenario 1");
    EXPECT_TRUE(Collectable());
    archive().GetPrize();
    EXPECT_EQ(Gold(), 5);
    // The third goal's value is absent: the collect button from the scenario before does not
    // stay, and a collect pays nothing.
    EXPECT_EQ(TextOf(archive().txt_desc), "scenario 2");
    EXPECT_TRUE(NotYet());
    // Collecting twice on an unmet goal must neither pay nor move on, so the place stays at 2.
    archive().GetPrize();
    archive().GetPrize();
    EXPECT_EQ(Gold(), 5);
    EXPECT_EQ(OnDisk("ArchiveNumber"), "2");

    // The goal met later shows its button at the next opening.
    Put("money", "150");
    // The buttons are chosen when the archive opens or after a collect, not while it stands open.
    // Money 150 therefore changes nothing until the object is switched off and on, which counts as
    // a new opening.
    EXPECT_TRUE(NotYet());
    archive().gameObject().SetActive(false);
    archive().gameObject().SetActive(true);
    EXPECT_TRUE(Collectable());
    // A goal that falls back below its threshold while the button shows pays nothing.
    Put("money", "50");
    // GetPrize checks the goal again and does not rely on the button: with 50 against 100 it pays
    // nothing and brings back the not-yet button.
    archive().GetPrize();
    EXPECT_EQ(Gold(), 5);
    EXPECT_TRUE(NotYet());
}

// Level 5 meets both goals, so gold goes 1 + 2 + 3 = 6 and the saved place becomes 2, the length
// of the chain. That place has no goal: the panel shows its closing text and "--" for the reward,
// and a further collect changes neither gold nor place.
TEST_F(ArchiveTest, TheEndOfTheChainPaysNothingMore) {
    Put("gold", "1");
    Put("level", "5");
    OpenArchive({{ArchivsMan::kGoalLevel, 1, 2}, {ArchivsMan::kGoalLevel, 5, 3}});
    archive().GetPrize();
    archive().GetPrize();
    EXPECT_EQ(Gold(), 6);
    EXPECT_EQ(OnDisk("ArchiveNumber"), "2");
    EXPECT_EQ(TextOf(archive().txt_desc), "در حال افزودن......");
    EXPECT_EQ(TextOf(archive().txt_reward), "--");
    EXPECT_TRUE(NotYet());
    archive().GetPrize();
    EXPECT_EQ(Gold(), 6);
    EXPECT_EQ(OnDisk("ArchiveNumber"), "2");
    // The after-prize panel of the last collection goes after its four seconds.
    Run(3.9);
    EXPECT_TRUE(archive().AfterPrizaPanel->activeSelf());
    Run(0.2);
    EXPECT_FALSE(archive().AfterPrizaPanel->activeSelf());
}

// A saved place that is absent, empty, negative or not a number becomes 0, and the 0 is written
// back on opening. A place past the end is kept: with two goals, 5 stays 5 and shows the closing
// text. Resetting it to 0 would let the player collect the chain's gold again.
TEST_F(ArchiveTest, ASavedPlaceThatIsNoPlaceStartsTheChainAtTheFirst) {
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        std::string onDisk;  // after the opening
        std::string desc;    // the scenario shown
    } cases[] = {
        {"absent", std::nullopt, "0", "scenario 0"}, {"empty", "", "0", "scenario 0"},
        {"negative", "-1", "0", "scenario 0"},       {"not a number", "x", "0", "scenario 0"},
        {"the second", "1", "1", "scenario 1"},      {"beyond the chain", "5", "5", "در حال افزودن......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        Put("ArchiveNumber", c.saved);
        OpenArchive({{ArchivsMan::kGoalLevel, 1, 2}, {ArchivsMan::kGoalLevel, 2, 3}});
        EXPECT_EQ(OnDisk("ArchiveNumber"), c.onDisk);
        EXPECT_EQ(TextOf(archive().txt_desc), c.desc);
    }
}

// Three goals but only two descriptions, so Count() is 2. Four collects pay 2 + 3 = 5; the third
// goal's 4 gold is never paid and the reward text already shows the end.
TEST_F(ArchiveTest, ListsOfUnequalLengthRunTheScenariosAllHave) {
    Put("gold", "0");
    Put("level", "9");
    OpenArchive(
        {{ArchivsMan::kGoalLevel, 1, 2}, {ArchivsMan::kGoalLevel, 1, 3}, {ArchivsMan::kGoalLevel, 1, 4}}, 2);
    EXPECT_EQ(archive().Count(), 2);
    for (int i = 0; i < 4; ++i) archive().GetPrize();
    EXPECT_EQ(Gold(), 5);
    EXPECT_EQ(TextOf(archive().txt_reward), "--");
}

// --- The archive in the city ----------------------------------------------------------------------

class CityArchiveTest : public ArchiveTest {
  protected:
    // Saves a played city and loads the real scene. City level 1 is there to meet the chain's
    // first goal, and gold 4 is the base for the sum after the collect. The archive is looked up
    // only after a frame, once the city is loaded.
    void OpenCity() {
        std::string levels = "1";
        for (int i = 1; i < 62; ++i) levels += ",0";
        const std::pair<const char*, std::string> values[] = {
            {"wordGameLevel", "0"},
            {"buildings_levels", levels},
            {"buildings_collects", "14,10,30"},
            {"money", "1000"},
            {"gold", "4"},
            {"glory", "20"},
            {"energy", "100"},
            {"energy_timer", "14"},
            {"level", "1"},
            {"exp", "0"},
            {"HelperState", "1"},
            {"Scores", "0"},
        };
        for (const auto& [name, value] : values) Put(name, value);
        RegisterSceneTable();
        Scenes::Load(CityScene);
        Step();
        archive_ = scene().FindComponent<ArchivsMan>(true);
    }
    GameObject* Find(std::string_view path) { return scene().FindPath(path); }
    // A fatal assertion ends only this helper, not the test that called it, so later lines of the
    // test still run after a failed click.
    void Click(std::string_view path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->GetComponent<Button>()->Click()) << path;
    }
};

// Checks the chain's data alone, without opening the city. The goal ids must form exactly the set
// 0 to 7: a kind of goal that no row uses fails, and so does an id outside the range.
TEST_F(CityArchiveTest, TheChainWalksThroughEveryGoalWithTextsInEveryLanguage) {
    const auto chain = smalldata::ArchiveChain();
    ASSERT_FALSE(chain.empty());
    std::set<int> goals;
    for (const smalldata::ArchiveRow& row : chain) {
        goals.insert(static_cast<int>(row.goal));
        EXPECT_GT(row.threshold, 0);
        EXPECT_GT(row.gold, 0);
        for (int lang = 0; lang < 3; ++lang) EXPECT_FALSE(row.text.In(lang).empty());
    }
    EXPECT_EQ(goals, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(CityArchiveTest, TheExtrasButtonOpensTheArchiveAndItsCollectPaysGold) {
    OpenCity();
    Run(0.5);
    ASSERT_EQ(TopGameMan::GamePlayState, 1);
    ASSERT_NE(archive_, nullptr);
    // Count() follows the shortest list, as the test with unequal lists shows, so equality here
    // means that the scene filled the lists in full.
    EXPECT_EQ(archive().Count(), static_cast<int>(smalldata::ArchiveChain().size()));
    EXPECT_FALSE(Find("/Canvas/Archive")->activeSelf());

    Click("/Canvas/Extras/Games");
    Click("/Canvas/Games/Card/Archive");
    EXPECT_TRUE(Find("/Canvas/Archive")->activeSelf());
    // While the archive is open the city's play state is -1. After Close it is back at 1, checked
    // a quarter of a second later and not in the same frame.
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    EXPECT_EQ(OnDisk("ArchiveNumber"), "0");
    // The first goal, city level 1, is met.
    EXPECT_TRUE(Collectable());
    Click("/Canvas/Archive/Card/Collect");
    const int gold = 4 + smalldata::ArchiveChain()[0].gold;
    EXPECT_EQ(Gold(), gold);
    // The label in the top bar must follow the payment too, not just the saved gold.
    EXPECT_EQ(TextOf(scene().FindComponent<TopGameMan>(true)->txt_gold), style::Digits(std::to_string(gold)));
    EXPECT_EQ(OnDisk("ArchiveNumber"), "1");
    EXPECT_EQ(TextOf(archive().txt_desc), smalldata::ArchiveChain()[1].text.In(0));
    EXPECT_TRUE(NotYet());
    // The not-yet button only shows: a press on it does nothing.
    EXPECT_FALSE(Find("/Canvas/Archive/Card/NotYet")->GetComponent<Button>()->interactable);

    Click("/Canvas/Archive/Card/Close");
    EXPECT_FALSE(Find("/Canvas/Archive")->activeSelf());
    Run(0.25);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);

    // The panel's parts stay inside its card.
    const Rect card = Find("/Canvas/Archive/Card")->GetComponent<UIRect>()->ScreenRect();
    for (const char* path :
         {"/Canvas/Archive/Card/Scenario", "/Canvas/Archive/Card/Collect", "/Canvas/Archive/Card/NotYet",
          "/Canvas/Archive/Card/Close", "/Canvas/Archive/Card/Goal"}) {
        SCOPED_TRACE(path);
        const Rect r = Find(path)->GetComponent<UIRect>()->ScreenRect();
        EXPECT_GE(r.Min().x, card.Min().x);
        EXPECT_LE(r.Max().x, card.Max().x);
        EXPECT_GE(r.Min().y, card.Min().y);
        EXPECT_LE(r.Max().y, card.Max().y);
    }
}

}  // namespace
