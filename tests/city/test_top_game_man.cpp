// The city manager on a small city: how the city opens (first start, restored city, new game,
// daily energy, defence view), building upgrades with their prices, rewards and refusals, the
// saved level list, the returns of GamePlayState after panels close, and the buttons.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "city/CityHelpers.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Vibration.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"
#include "state/ValueCodec.h"

using namespace sg;
using namespace citytest;

namespace {

// The city's whole level list as a rewrite writes it (every entry followed by a comma).
std::string Rewritten(std::vector<int> levels) {
    // Pads a short list with unbuilt buildings up to the city's 62 entries, so Rewritten({1, 0})
    // stands for building 0 at level 1 and 61 zeros. Cases can name just the entries that matter.
    levels.resize(62, 0);
    return ValueCodec::JoinIntsRewrite(levels);
}

using Strings = std::vector<std::string>;

// The values an upgrade may write, as they stand on disk.
Strings UpgradeValues() {
    // The order of the names is fixed, so two snapshots can be compared as whole vectors. A value
    // missing from disk becomes "absent", which makes a value that appears or vanishes between
    // snapshots show up as a difference too.
    Strings out;
    for (const char* name : {"money", "glory", "level", "exp", "energy", "Scores", "DefToday",
                             "buildings_levels", "buildings_collects"})
        out.push_back(CityTest::OnDisk(name).value_or("absent"));
    return out;
}

// The object must carry an Image, because the component is used without a null check.
float Fill(const ObjectRef& obj) {
    return obj->GetComponent<Image>()->fillAmount();
}

// Reads the level fields held by the buildings in the scene, not the saved list. The two can
// differ until the next city start, which is why some tests check both.
std::vector<int> BuildingLevels(CityTest& t, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(t.building(i).building_level);
    return out;
}

// The suites share the CityTest fixture and mainly group the tests by topic; CityUpgradeTest also
// adds the helper that presses the build button.
class CityStartTest : public CityTest {};
class CityUpgradeTest : public CityTest {
  protected:
    // Opens building i's panel on a restored city and presses the build button.
    void Upgrade(int i) {
        // The build call takes no building number, so the panel opened here is what selects the
        // building. The panel has to be opened first, and again for each further upgrade.
        OpenPanel(i);
        top().UpdateOrCreateBuildings();
    }
};
class CityNewGameTest : public CityTest {};

// --- Opening the city ---------------------------------------------------------------------------

TEST_F(CityStartTest, FirstStartWritesTheStartingPurseAndWaitsSevenSecondsForTheStory) {
    // Nothing is saved beforehand, so the city takes the first-start path instead of restoring.
    // The purse is expected on disk at once, before any time runs.
    OpenCity();
    EXPECT_EQ(OnDisk("gold"), "2");
    EXPECT_EQ(OnDisk("money"), "1200");
    EXPECT_EQ(OnDisk("energy"), "100");
    // The timer holds the day of the month, and the fixture's clock stands at the 14th.
    EXPECT_EQ(OnDisk("energy_timer"), "14");
    EXPECT_EQ(OnDisk("wordGameLevel"), "0");
    EXPECT_EQ(OnDisk("Scores"), "0");
    EXPECT_EQ(OnDisk("HelperState"), "0");
    EXPECT_EQ(OnDisk("DefToday"), "0");
    EXPECT_FALSE(top().restoredCity);
    EXPECT_EQ(TopGameMan::GamePlayState, 0);
    EXPECT_TRUE(Shown(top().help_start));
    EXPECT_TRUE(building(0).IdleVersion()->activeSelf());  // a new city stands intact

    // Checks just before and at the seven-second mark. The level list must still be missing at
    // 6.95, since its presence on disk is what makes a later start treat the city as a restored
    // one.
    RunUntil(6.95);
    EXPECT_TRUE(Shown(top().help_start));
    EXPECT_EQ(OnDisk("buildings_levels"), std::nullopt);
    RunUntil(7.0);
    EXPECT_FALSE(Shown(top().help_start));
    EXPECT_EQ(OnDisk("buildings_levels"), Levels({}));
}

TEST_F(CityStartTest, DailyEnergyRefillsOnAnotherDayOfTheMonth) {
    // The clock stands at the 14th.
    struct Case {
        // The timer is compared as a bare day number, without month or year. With the clock at 14,
        // a saved "13" gives energy 100 and timer "14", while "14" keeps energy 5 whatever month
        // it came from. When energy itself is absent neither value is touched, so the timer stays
        // at "13" although the day differs.
        const char* name;
        std::optional<std::string> timer, energy;
        std::optional<std::string> energyAfter, timerAfter;
        // True where the timer can't be read as a day number, which covers "abc", the empty text
        // and a missing timer. Those cases refill as well as log.
        bool logged;
    } cases[] = {
        {"the next day refills", "13", "5", "100", "14", false},
        {"the 14th of last month counts as today", "14", "5", "5", "14", false},
        {"a timer that is not a day refills", "abc", "-3", "100", "14", true},
        {"an empty timer refills", "", "5", "100", "14", true},
        {"no timer refills", std::nullopt, "5", "100", "14", true},
        {"no energy is left alone", "13", std::nullopt, std::nullopt, "13", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters in the table tests: restart first, lay down a complete saved city,
        // then override single values, and open the city last because it reads them while
        // starting.
        Restart();
        SaveCity();
        Put("energy_timer", c.timer);
        Put("energy", c.energy);
        OpenCity();
        EXPECT_EQ(OnDisk("energy"), c.energyAfter);
        EXPECT_EQ(OnDisk("energy_timer"), c.timerAfter);
        EXPECT_EQ(Log::Contains("is not a day"), c.logged);
    }
}

TEST_F(CityStartTest, RestoredCityShowsEachBuildingByItsSavedLevel) {
    // Entries keep their position when they can't be read. "1,,x,4," gives 1 for building 0, 0 for
    // the blank, 0 for "x", 4 for building 3, and 0 for the rest, so a broken entry doesn't shift
    // later buildings.
    struct Case {
        const char* name;
        std::string levels;
        // The city level on its own decides the peaceful look: 10 shows the idle decorations and 9
        // the war ones, with the same building list in both cases.
        std::string cityLevel;
        std::vector<int> expect;  // the six buildings' levels
        bool peaceful;            // the idle decorations
    } cases[] = {
        {"full list", Levels({2, 0, 1, 0, 0, 3}), "0", {2, 0, 1, 0, 0, 3}, false},
        {"short list: missing entries are unbuilt", "2,0,1", "0", {2, 0, 1, 0, 0, 0}, false},
        {"blank and broken entries are unbuilt", "1,,x,4,", "0", {1, 0, 0, 4, 0, 0}, false},
        {"empty list", "", "0", {0, 0, 0, 0, 0, 0}, false},
        {"peaceful from IdleLevel on", Levels({1}), "10", {1, 0, 0, 0, 0, 0}, true},
        {"not before it", Levels({1}), "9", {1, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity();
        Put("buildings_levels", c.levels);
        Put("level", c.cityLevel);
        OpenCity();
        // Holds for the empty list as well: a saved list with no entries still counts as a
        // restored city, unlike a save with no list at all.
        EXPECT_TRUE(top().restoredCity);
        EXPECT_EQ(TopGameMan::GamePlayState, 1);
        EXPECT_EQ(BuildingLevels(*this, 6), c.expect);
        for (int i = 0; i < 6; ++i) {
            // Each building shows exactly one of its two versions. In a restored city level 0
            // means the war version, whereas on a first start the unbuilt buildings stand intact
            // until the story wrecks them.
            EXPECT_EQ(building(i).WarVersion()->activeSelf(), c.expect[i] <= 0) << i;
            EXPECT_EQ(building(i).IdleVersion()->activeSelf(), c.expect[i] > 0) << i;
        }
        EXPECT_EQ(Shown(map().IdleItems[0]), c.peaceful);
        EXPECT_EQ(Shown(map().WarItems[0]), !c.peaceful);
        EXPECT_TRUE(Shown(top().gg_menuBar));
        EXPECT_TRUE(Shown(map().EventObject[6]));
        EXPECT_TRUE(Shown(top().TunnelObj));
        EXPECT_EQ(OnDisk("buildings_levels"), c.levels);  // opening the city never rewrites the list
    }
}

TEST_F(CityStartTest, DefenceViewFollowsTheStageAndTheReadiness) {
    // The bar depends on the stage, and defence mode needs both the stage and the readiness. At
    // stage 1 even a readiness of 500 shows nothing; from stage 2 the bar appears, and from 100
    // the city opens in defence mode.
    struct Case {
        const char* name;
        std::string helper, def;
        bool bar;
        bool defenceMode;
    } cases[] = {
        {"stage 1 never sees the defence", "1", "500", false, false},
        {"stage 2 at 99: the bar only", "2", "99", true, false},
        {"stage 2 at 100: defence mode", "2", "100", true, true},
        {"stage 3 at 250: defence mode", "3", "250", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity();
        Put("HelperState", c.helper);
        Put("DefToday", c.def);
        OpenCity();
        EXPECT_EQ(Shown(top().gg_defPogress_parent), c.bar);
        if (c.bar) {
            // The fill is the readiness over 100, capped at a full bar: 99 gives 0.99, and 250
            // gives 1 rather than 2.5.
            EXPECT_FLOAT_EQ(Fill(top().gg_defPogress), std::min(1.0f, std::stoi(c.def) / 100.0f));
        }
        EXPECT_EQ(top().InModeDef, c.defenceMode ? 1 : 0);
        // The defence camera and objects replace the top menu and the intro camera, so the two
        // groups must be opposites in every case.
        EXPECT_EQ(Shown(top().gg_camDef), c.defenceMode);
        EXPECT_EQ(Shown(top().gg_ObjDef), c.defenceMode);
        EXPECT_EQ(Shown(top().gg_topMenu), !c.defenceMode);
        EXPECT_EQ(Shown(top().gg_camFirst), !c.defenceMode);

        // The main menu is still up at 3.01 in both modes and goes away just after that in defence
        // mode alone. The two close times pin that moment, so a changed delay will fail here.
        RunUntil(3.01);
        EXPECT_EQ(Shown(top().gg_MainMenuUpdate), true);
        RunUntil(3.025);
        EXPECT_EQ(Shown(top().gg_MainMenuUpdate), !c.defenceMode);
        EXPECT_FALSE(Shown(top().gg_camFirst));  // the intro camera has handed over by now
        // The defence interface comes in at about eight seconds, well after the camera and
        // objects, and has to stay hidden in the other cases.
        RunUntil(7.99);
        EXPECT_FALSE(Shown(top().gg_UiDef));
        RunUntil(8.01);
        EXPECT_EQ(Shown(top().gg_UiDef), c.defenceMode);
    }
}

TEST_F(CityStartTest, EmptyStageAndReadinessAreWrittenAsZero) {
    // One value is empty and the other absent, so both ways of having no number are covered; each
    // must end up as a written "0".
    SaveCity();
    Put("HelperState", "");
    Put("DefToday", std::nullopt);
    OpenCity();
    EXPECT_EQ(OnDisk("HelperState"), "0");
    EXPECT_EQ(OnDisk("DefToday"), "0");
}

// --- Upgrades -----------------------------------------------------------------------------------

TEST_F(CityUpgradeTest, UpgradePaysRewardsAndLevelsUpAtMostOnce) {
    // Money and experience rewards are multiplied by the new level, like the price. From level 3
    // to 4 with data {100, 0, 5, 10, 20}: 1000 - 4 x 100 + 4 x 10 = 640 money, and 4 x 20 = 80
    // experience. At city level 2 the step up takes 3000 experience: 2900 + 200 leaves 100 at
    // level 3, and 2900 + 1200 leaves 1100, still at level 3.
    struct Case {
        const char* name;
        std::string money, level, exp, energy;
        int savedLevel;  // of building 0
        BuildingData data;
        // Expected on disk afterwards.
        std::string moneyAfter, gloryAfter, levelAfter, expAfter, energyAfter;
    } cases[] = {
        {"a new building with exactly its price",
         "500",
         "0",
         "0",
         "100",
         0,
         {500, 0, 5, 100, 200},
         "100",
         "100",
         "0",
         "200",
         "99"},
        {"3 to 4 costs four times the price",
         "1000",
         "0",
         "0",
         "100",
         3,
         {100, 0, 5, 10, 20},
         "640",
         "40",
         "0",
         "80",
         "99"},
        {"level 2 with 2900 and 200 more",
         "1000",
         "2",
         "2900",
         "100",
         0,
         {100, 0, 5, 0, 200},
         "900",
         "100",
         "3",
         "100",
         "99"},
        {"1200 more is still one level",
         "1000",
         "2",
         "2900",
         "100",
         0,
         {100, 0, 5, 0, 1200},
         "900",
         "100",
         "3",
         "1100",
         "99"},
        {"energy 0 goes to -1", "1000", "0", "0", "0", 0, {100, 0, 5, 0, 0}, "900", "100", "0", "0", "-1"},
        {"money with a fraction",
         "1000.5",
         "0",
         "0",
         "100",
         0,
         {500, 0, 5, 100, 0},
         "600.5",
         "100",
         "0",
         "0",
         "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Price and rewards are set before the city opens, and the field order is price, required
        // city level, a third value, money reward, experience reward.
        buildingData[0] = c.data;
        SaveCity();
        Put("money", c.money);
        Put("level", c.level);
        Put("exp", c.exp);
        Put("energy", c.energy);
        Put("buildings_levels", Levels({c.savedLevel}));
        // Deliberately differs from the expected stamp, so that the restamping is visible
        // afterwards.
        Put("buildings_collects", "14,9,0");
        OpenCity();
        RunFor(0.5);  // the glory panel's start check is over
        // Drops what opening the city logged, so the cost line found below must come from the
        // upgrade.
        Log::Clear();

        Upgrade(0);
        // The level being built, which is also the factor on the price: a building saved at 3 pays
        // for level 4.
        const int n = c.savedLevel + 1;
        EXPECT_TRUE(Log::Contains("cost : " + std::to_string(n * c.data.cost)));
        EXPECT_EQ(OnDisk("money"), c.moneyAfter);
        EXPECT_EQ(OnDisk("glory"), c.gloryAfter);
        EXPECT_EQ(OnDisk("level"), c.levelAfter);
        EXPECT_EQ(OnDisk("exp"), c.expAfter);
        // One energy is spent per upgrade and zero is no barrier: an upgrade at 0 goes through and
        // leaves -1.
        EXPECT_EQ(OnDisk("energy"), c.energyAfter);
        EXPECT_EQ(OnDisk("Scores"), "1");
        // The readiness starts at 0 here and each upgrade adds 12.
        EXPECT_EQ(OnDisk("DefToday"), "12");
        EXPECT_EQ(OnDisk("buildings_collects"), "14,10,30");  // restamped: the time away starts again
        // The upgrade writes all 62 entries, with the other buildings unchanged, in the form that
        // puts a comma after every entry.
        std::vector<int> levels(62, 0);
        levels[0] = n;
        EXPECT_EQ(OnDisk("buildings_levels"), ValueCodec::JoinIntsRewrite(levels));
        EXPECT_EQ(building(0).building_level, n);
        EXPECT_TRUE(building(0).IdleVersion()->activeSelf());
        EXPECT_FALSE(building(0).WarVersion()->activeSelf());
        EXPECT_TRUE(building(0).BuildEffect()->activeSelf());
        EXPECT_EQ(TextOf(top().txt_money),
                  style::Digits(city::ShownNumber(c.moneyAfter)));  // whole, on screen
        EXPECT_FALSE(panel().activeSelf());
    }
}

TEST_F(CityUpgradeTest, RefusedUpgradeSavesNothingAndLeavesThePanelOpen) {
    // Each case fails a single test. 499 is one below the price, city level 1 is below the
    // required 2, and money that can't be read as a number is refused like too little money. The
    // large price is 2 x 2147483647 = 4294967294 because building 0 is already at level 1.
    struct Case {
        const char* name;
        std::string money, level, levels;
        BuildingData data;
        int building;
        // Must match the logged text letter for letter, including its spelling, so a change to the
        // message has to be made in both places.
        const char* log;
        int poolText;  // -1: no message
    } cases[] = {
        {"one short of the price",
         "499",
         "0",
         Levels({}),
         {500, 0, 5, 100, 200},
         0,
         "not enoghf money",
         TextPool::kNotEnoughMoney},
        {"city level too low",
         "100000",
         "1",
         Levels({}),
         {500, 2, 5, 100, 200},
         0,
         "not enoghf level",
         TextPool::kCityLevelTooLow},
        // In 32 bits 2 x 2147483647 wraps to -2 and would pass the money test and pay out.
        {"a price beyond 32 bits",
         "1000",
         "0",
         Levels({1}),
         {2147483647, 0, 5, 100, 200},
         0,
         "cost : 4294967294",
         TextPool::kNotEnoughMoney},
        {"money that is not a number",
         "lots",
         "0",
         Levels({}),
         {500, 0, 5, 100, 200},
         0,
         "not enoghf money",
         TextPool::kNotEnoughMoney},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        buildingData[c.building] = c.data;
        SaveCity();
        Put("money", c.money);
        Put("level", c.level);
        Put("buildings_levels", c.levels);
        OpenCity();
        RunFor(0.5);
        // Taken after the city has opened and settled, because opening can write values itself.
        // Any difference from here on comes from the upgrade.
        const Strings before = UpgradeValues();
        Log::Clear();

        Upgrade(c.building);
        // Leaves time for a delayed close or return to play to take effect. After a real close the
        // state is back at 1 within half a second, so -1 after a full second shows that the panel
        // was really left open.
        RunFor(1.0);
        EXPECT_TRUE(Log::Contains(c.log));
        EXPECT_EQ(UpgradeValues(), before);
        EXPECT_TRUE(panel().activeSelf());
        EXPECT_EQ(TopGameMan::GamePlayState, -1);
        if (c.poolText >= 0) {
            EXPECT_TRUE(popup().activeSelf());
            // The message is compared with the English pool by index, so the constants must stay
            // in step with the pool's entries.
            EXPECT_EQ(TextOf(&popup()), TextPool::English()[c.poolText]);
        }
    }
}

// Readiness grows by 12 per upgrade: eight give 96, below the 100 mark, and nine give 108, past
// it. The marker announces that the mark has been reached, so a city already in defence mode gets
// 112 and no marker.
TEST_F(CityUpgradeTest, NineUpgradesFillTheReadinessAndShowTheMarker) {
    struct Case {
        const char* name;
        std::string helper, def;
        int upgrades;
        std::string defAfter;
        bool marker;
    } cases[] = {
        {"eight from 0", "0", "0", 8, "96", false},
        {"nine from 0", "0", "0", 9, "108", true},
        {"in defence mode already", "2", "100", 1, "112", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Low enough that money can't stop the run: nine upgrades cost 10 x (1 + 2 + ... + 9) =
        // 450 out of 100000.
        buildingData[0].cost = 10;
        SaveCity();
        Put("money", "100000");
        Put("HelperState", c.helper);
        Put("DefToday", c.def);
        OpenCity();
        for (int k = 0; k < c.upgrades; ++k) {
            // The panel closes after each upgrade, so every round opens it again. The price also
            // rises each round, since it follows the building's new level.
            Upgrade(0);
            RunFor(0.3);
        }
        EXPECT_EQ(OnDisk("DefToday"), c.defAfter);
        EXPECT_EQ(Shown(top().gg_DefAttack), c.marker);
        EXPECT_EQ(building(0).building_level, c.upgrades);
    }
}

TEST_F(CityUpgradeTest, TheStoryLevelListNeverReachesTheFile) {
    buildingData[3].cost = 100;
    SaveCity();
    Put("money", "100000");
    // Every building is saved at level 3, so any entry taken from the story list would stand out.
    Put("buildings_levels", ValueCodec::JoinIntsInitial(std::vector<int>(62, 3)));
    OpenCity();

    // Puts the story's level list in memory while the saved list stays on disk. Both writers
    // tested below must start from the saved one, or the story's levels would replace the
    // player's.
    top().SecondsEventsForExploadOrDefence();
    // Without a difference between memory and disk the checks below would pass without proving
    // anything, so the test stops here in that case.
    ASSERT_NE(SaveAndLoad::buildings_levels, OnDisk("buildings_levels"));  // the story list is in memory
    Log::Clear();
    Upgrade(3);  // the story list has 1 for building 3; the saved one has 3
    // The price tells which list was read: the saved level 3 gives 4 x 100 = 400, while the
    // story's level 1 would give 2 x 100 = 200.
    EXPECT_TRUE(Log::Contains("cost : 400"));
    std::vector<int> expect(62, 3);
    expect[3] = 4;
    EXPECT_EQ(OnDisk("buildings_levels"), ValueCodec::JoinIntsRewrite(expect));

    // Loads the story list again so that the second writer, which sets a single entry, faces the
    // same situation. The level 4 from the upgrade must survive next to the new 0.
    top().SecondsEventsForExploadOrDefence();
    top().UpdateBuildingJustLevel(0, 2);
    expect[2] = 0;
    EXPECT_EQ(OnDisk("buildings_levels"), ValueCodec::JoinIntsRewrite(expect));
}

TEST_F(CityUpgradeTest, UpdateBuildingJustLevelWritesOneEntryInsideTheList) {
    struct Case {
        const char* name;
        std::string levels;
        // The level to write comes first and the building's index second, so 0, 1 sets building 1
        // to level 0. Valid indexes run from 0 to 61.
        int number, id;
        std::optional<std::string> after;  // nullopt: the file is left as it was
    } cases[] = {
        {"an entry of the full list", Levels({2, 1}), 0, 1, ValueCodec::JoinIntsRewrite([] {
             // The expected list for {2, 1} once building 1 is set to 0: only building 0 keeps a
             // level.
             std::vector<int> v(62, 0);
             v[0] = 2;
             return v;
         }())},
        // A list shorter than the city has its missing buildings unbuilt, and is written whole.
        {"the last entry of a short list", "1,1", 0, 1, Rewritten({1, 0})},
        {"past the end of a short list", "1,1", 0, 3, Rewritten({1, 1, 0, 0})},
        {"an empty list", "", 2, 4, Rewritten({0, 0, 0, 0, 2})},
        {"past the end of the city", Levels({}), 0, 62, std::nullopt},
        {"a negative id", Levels({}), 0, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity();
        Put("buildings_levels", c.levels);
        OpenCity();
        const std::vector<int> fields = BuildingLevels(*this, 2);
        Log::Clear();
        top().UpdateBuildingJustLevel(c.number, c.id);
        // For a refused index the text must be the same character for character; even rewriting
        // the same levels with the extra comma would fail.
        EXPECT_EQ(OnDisk("buildings_levels"), c.after.value_or(c.levels));
        // The log line is tied to refusal in both directions: it appears for 62 and -1, and must
        // not appear when a short or empty list is simply filled up.
        EXPECT_EQ(Log::Contains("no saved level for building"), !c.after.has_value());
        EXPECT_EQ(BuildingLevels(*this, 2), fields);  // the fields wait for the next city start
    }
}

// A saved list shorter than the city (or empty) never leaves a building unbuildable: its missing
// entries are unbuilt buildings, and the build writes the whole city's list.
TEST_F(CityUpgradeTest, ShortOrEmptyLevelListsStillBuild) {
    // Building 3 lies past the end of both lists, so the build has to extend the list before it
    // can set the entry.
    for (const char* levels : {"", "0,0"}) {
        SCOPED_TRACE(std::string("list \"") + levels + "\"");
        Restart();
        buildingData[3] = {500, 0, 5, 100, 200};
        SaveCity();
        Put("money", "100000");
        Put("buildings_levels", std::string(levels));
        OpenCity();
        RunFor(0.5);
        Upgrade(3);
        EXPECT_EQ(OnDisk("buildings_levels"), Rewritten({0, 0, 0, 1}));
        // 100000 - 500 for the price + 100 reward = 99600: the upgrade is paid for once and as
        // level 1.
        EXPECT_EQ(OnDisk("money"), "99600");
        EXPECT_EQ(building(3).building_level, 1);
    }
}

TEST_F(CityUpgradeTest, ScoreGoesToTheServerOnlyForASignedInPlayer) {
    // The presence of a saved user name is what counts as signed in. The upgrade itself goes ahead
    // in both cases; just the number of sends differs.
    struct Case {
        std::optional<std::string> user;
        int sends;
    } cases[] = {{std::nullopt, 0}, {"ali", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.value_or("absent"));
        Restart();
        SaveCity();
        Put("UserName", c.user);
        OpenCity();
        Upgrade(0);
        EXPECT_EQ(scoreSender().scoreUpdates, c.sends);
    }
}

TEST_F(CityUpgradeTest, AfterUpgradeHintOnlyForANewPlayer) {
    // The hint depends on the stage being 0 and comes with a delay, between 0.25 and 0.35 seconds
    // after the upgrade.
    struct Case {
        std::string helper;
        bool hint;
    } cases[] = {{"0", true}, {"1", false}, {"2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helper);
        Restart();
        SaveCity();
        Put("HelperState", c.helper);
        OpenCity();
        Upgrade(0);
        RunFor(0.25);
        EXPECT_FALSE(Shown(top().gg_Helper));
        RunFor(0.1);
        EXPECT_EQ(Shown(top().gg_Helper), c.hint);
    }
}

// --- GamePlayState after a panel closes ---------------------------------------------------------

TEST_F(CityUpgradeTest, ClosingReturnsToPlayUnlessAnotherPanelOpensFirst) {
    using Step = std::function<void(CityUpgradeTest&)>;
    // Two panels and three ways of closing them are written as steps so that each pair can run
    // with and without another panel opening straight after.
    const Step upgradePanel = [](CityUpgradeTest& t) { t.OpenPanel(0); };
    const Step welcomePanel = [](CityUpgradeTest& t) { t.collector().ShowPanelReward(); };
    const Step closeButton = [](CityUpgradeTest& t) { t.top().HideUpdatePanel(); };
    const Step upgrade = [](CityUpgradeTest& t) { t.top().UpdateOrCreateBuildings(); };
    const Step collect = [](CityUpgradeTest& t) { t.collector().ReturnBuildingsCollection(); };
    struct Case {
        const char* name;
        Step open, close;
        bool reopen;  // another building's panel opens 0.1 s after the close
        // 1 is normal play and -1 means a panel holds the game.
        int state;    // 0.5 s after the close
    } cases[] = {
        {"close button", upgradePanel, closeButton, false, 1},
        {"close button, then another building", upgradePanel, closeButton, true, -1},
        {"end of an upgrade", upgradePanel, upgrade, false, 1},
        {"end of an upgrade, then another building", upgradePanel, upgrade, true, -1},
        {"welcome-back collect", welcomePanel, collect, false, 1},
        {"welcome-back collect, then a building", welcomePanel, collect, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity();
        Put("buildings_levels", Levels({1}));  // an upgrade to level 2 keeps glory below 50
        OpenCity();
        c.open(*this);
        c.close(*this);
        // The return to play comes some time after the close. Opening another panel 0.1 seconds
        // later falls inside that wait, and a late return must not put the state back to 1 while
        // the new panel is open.
        RunFor(0.1);
        if (c.reopen) OpenPanel(1);
        RunFor(0.4);
        EXPECT_EQ(TopGameMan::GamePlayState, c.state);
        // This is the upgrade panel, so in the welcome-back cases it is closed unless the second
        // step opened it.
        EXPECT_EQ(panel().activeSelf(), c.reopen);
    }
}

// --- Buttons ------------------------------------------------------------------------------------

TEST_F(CityStartTest, NavigationButtonsShowTheLoadingPanelAndLoadTheirScene) {
    struct Case {
        const char* op;
        int scene;
    } cases[] = {{"GoMainMenu", MenuScene}, {"GoStory", WordScene},       {"GoAtt", AttackScene},
                 {"GoSookht", SookhtScene}, {"GoDefScene", DefenceScene}, {"GoDefModeReload", CityScene}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        Restart();
        SaveCity();
        OpenCity();
        // The buttons reach the manager by operation name, so renaming an operation breaks them
        // without a compile error; the assertion catches that before the scene check.
        ASSERT_TRUE(top().CallOp(c.op));
        EXPECT_TRUE(Shown(top().Loading_panel));
        // The loading panel is checked before this step, because the step completes the scene
        // change.
        Step();
        EXPECT_EQ(Scenes::ActiveIndex(), c.scene);
    }
}

TEST_F(CityStartTest, ShowAndHideButtonsTakeAnObjectPath) {
    SaveCity();
    OpenCity();
    // The path and gg_Helper lead to the same object. Each show operation is paired with the hide
    // operation of the other kind, so the pairs must be interchangeable: showing holds the game at
    // -1 and hiding returns it to 1.
    ASSERT_TRUE(top().CallOp("ShowObj", {"/Helper"}));
    EXPECT_TRUE(Shown(top().gg_Helper));
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    ASSERT_TRUE(top().CallOp("HdeObj2", {"/Helper"}));
    EXPECT_FALSE(Shown(top().gg_Helper));
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
    ASSERT_TRUE(top().CallOp("ShowObj2", {"/Helper"}));
    ASSERT_TRUE(top().CallOp("HdeObj", {"/Helper"}));
    EXPECT_FALSE(Shown(top().gg_Helper));
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
}

TEST_F(CityStartTest, RewardGameSwapsTheCityOutAndBack) {
    SaveCity();
    OpenCity();
    // Entering hides the city's menu, camera rig and reward icon and resets the reward game once;
    // leaving must undo all of it, or the player returns to a city without controls.
    top().GoReward();
    EXPECT_TRUE(rewardGame().gameObject().activeSelf());
    EXPECT_EQ(rewardGame().resets, 1);
    EXPECT_TRUE(top().IsInReward);
    // gg_menubar is a different member from gg_menuBar, which other tests use; the names differ in
    // one capital letter.
    EXPECT_FALSE(Shown(top().gg_menubar));
    EXPECT_FALSE(rig().activeSelf());
    EXPECT_FALSE(Shown(top().gg_ic_reward));
    top().ExitReward();
    EXPECT_FALSE(rewardGame().gameObject().activeSelf());
    EXPECT_FALSE(top().gg_uiPanelReward->activeSelf());
    EXPECT_FALSE(top().IsInReward);
    EXPECT_TRUE(Shown(top().gg_menubar));
    EXPECT_TRUE(rig().activeSelf());
    EXPECT_TRUE(Shown(top().gg_ic_reward));
}

// --- The new game's opening ---------------------------------------------------------------------

TEST_F(CityNewGameTest, OpeningStoryMakesTheCityPlayableAtTwelvePointNineSeconds) {
    OpenCity();
    // The counter is shared, so the test compares against its value now instead of expecting an
    // absolute number.
    const int vibrations = Vibration::Count();

    // The times below come in pairs around each event: 10.5 for the explosion and slow motion,
    // 12.9 for the start of play and 13.5 for the return to normal speed. Play therefore begins
    // while time is still slowed.
    RunUntil(10.49);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(map().isShoot);  // flying to the city centre
    EXPECT_TRUE(Near(map().target, areas().GetChild(2)->Position()));
    RunUntil(10.51);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    EXPECT_EQ(Vibration::Count(), vibrations + 1);
    EXPECT_TRUE(Near(map().EventObject[1]->Position(), {120, 20, -20}));
    EXPECT_TRUE(map().EventObject[1]->activeSelf());
    // The explosion switches the buildings to their war versions, although a new city opened with
    // them intact.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(building(i).WarVersion()->activeSelf()) << i;
    RunUntil(10.61);
    EXPECT_TRUE(Shown(top().gg_sad));

    RunUntil(12.85);
    EXPECT_EQ(TopGameMan::GamePlayState, 0);
    // Taps the building through its own component instead of the fixture's helper, to show that a
    // tap during the story, while the state is 0, opens no panel.
    OnBuilding* tap = building(0).gameObject().GetChild(3)->GetComponent<OnBuilding>();
    tap->GoToBuilding();
    EXPECT_FALSE(panel().activeSelf());
    RunUntil(12.95);
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
    EXPECT_TRUE(Shown(top().gg_menuBar));
    EXPECT_TRUE(Shown(top().gg_HelpMainForCreate));
    EXPECT_FALSE(Shown(top().gg_sad));
    EXPECT_FALSE(Shown(top().help_Expload_All));

    RunUntil(13.45);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    RunUntil(13.55);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(map().EventObject[1]->activeSelf());
    RunUntil(19.95);
    EXPECT_FALSE(Shown(top().gg_HelpMainForCreate));

    // What a finished opening leaves on an empty save. Gold is 4 here although the first start
    // wrote 2, so the opening adds to the starting purse; money stays at the 1200 written at the
    // start.
    const std::pair<const char*, std::string> saved[] = {
        {"buildings_levels", Levels({})},
        {"gold", "4"},
        {"money", "1200"},
        {"glory", "20"},
        {"energy", "100"},
        {"level", "0"},
        {"exp", "0"},
        {"tunnelGameLevel", "0"},
        {"videoNumber", "0"},
        {"event_task_timer", "0"},
        {"event_defence_timer", "14"},
        {"event_task_lastIdSuccess", "0"},
        {"event_task_lastVideoNumber", "0"},
        {"buildings_collects", "14,10,30"},
    };
    for (const auto& [name, value] : saved) EXPECT_EQ(OnDisk(name), value) << name;
}

TEST_F(CityNewGameTest, OpeningNeverLowersProgressSavedByOtherScenes) {
    // A new city (no level list) on a save that other scenes have already written, opened by a
    // fresh process: the city's start reads only some of these, and the opening must not take
    // the others for absent.
    const std::pair<const char*, const char*> saved[] = {
        {"wordGameLevel", "6"},
        {"tunnelGameLevel", "87"},
        {"event_task_lastIdSuccess", "5"},
        {"videoNumber", "9"},
        {"event_task_lastVideoNumber", "3"},
        {"gold", "40"},
        {"money", "5000"},
        {"glory", "300"},
        {"exp", "700"},
        {"level", "4"},
    };
    for (const auto& [name, value] : saved) Put(name, value);
    // Calls the engine's restart by its qualified name because the values put just above have to
    // stay on disk. Memory starts fresh, so the city can know them only by reading the save.
    sgtest::EngineFixture::Restart();
    OpenCity();
    // Half a second past the moment at seven seconds when the opening writes the level list.
    RunUntil(7.5);
    // Stops the test if the opening hasn't written its list, since untouched values would then
    // prove nothing.
    ASSERT_EQ(OnDisk("buildings_levels"), Levels({}));  // the opening has run
    for (const auto& [name, value] : saved) EXPECT_EQ(OnDisk(name), value) << name;
}

}  // namespace
