// The city map and building taps on a small city: the building lists and the two looks, camera
// moves to areas and sites read in world space, the demolitions and their slow motion, the task
// event, and which presses open the upgrade panel.
#include <gtest/gtest.h>

#include <optional>

#include "CityFixture.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/CameraDragController.h"
#include "scenekit/SceneStyle.h"
#include "state/SaveAndLoad.h"

using namespace sg;
using namespace citytest;

namespace {

// The helpers look up their component on each call, so they follow the city that is open now. A
// reference kept across Restart would belong to the city before it.
class CityMapTest : public CityTest {
  protected:
    void OpenSavedCity(std::vector<int> levels = {}) {
        SaveCity();
        // The levels go in by building index, and buildings left out of the list count as not
        // built. This must come before OpenCity, which reads them.
        Put("buildings_levels", Levels(std::move(levels)));
        OpenCity();
    }
    AudioSource& areaSound() { return *map().audioBtn->GetComponent<AudioSource>(); }
    AudioSource& mapSound() { return *rig().GetComponent<AudioSource>(); }
    CameraDragController& drag() { return *rig().GetComponent<CameraDragController>(); }
};

TEST_F(CityMapTest, LooksRebuildTheListsWithEachBuildingOnce) {
    // The incomes are set before the city opens. Per minute they give 4 at level 2 plus 10 at
    // level 1, so 8 + 10 = 18, the number expected on the label.
    buildingData[1].income = 4;
    buildingData[3].income = 10;
    OpenSavedCity({0, 2, 0, 1});
    const float income = 4 * 2 + 10 * 1;
    // The looks switch both ways and one is repeated. Lists that were added to and not rebuilt
    // would hold 12 entries after the second change.
    for (int look : {1, 0, 1, 1, 0}) {
        SCOPED_TRACE(look);
        map().ChangeIdleOrWar(look);
        ASSERT_EQ(map().AllBuilding.size(), 6u);
        ASSERT_EQ(map().WarBuilding.size(), 6u);
        ASSERT_EQ(map().IdleBuilding.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(map().AllBuilding[i].Get(), &building(i).gameObject());
            EXPECT_EQ(map().WarBuilding[i].Get(), building(i).WarVersion());
            EXPECT_EQ(map().IdleBuilding[i].Get(), building(i).IdleVersion());
            EXPECT_EQ(building(i).WarVersion()->activeSelf(), look == 1);
            EXPECT_EQ(building(i).IdleVersion()->activeSelf(), look == 0);
        }
        EXPECT_EQ(Shown(map().WarItems[0]), look == 1);
        EXPECT_EQ(Shown(map().IdleItems[0]), look == 0);
        EXPECT_FLOAT_EQ(collector().IncomePerMinute(), income);
        // The total and its label are refreshed by this call, so it has to come before they are
        // read.
        top().SetAllUiData();
        EXPECT_FLOAT_EQ(top().AllIncomes, income);
        EXPECT_EQ(TextOf(top().txt_incomePerMin), style::Digits("18"));
    }
}

TEST_F(CityMapTest, AreaMoveGoesToTheMarkersWorldPointAndIgnoresButtonsOnTheWay) {
    OpenSavedCity();
    map().GoToAreas(3);
    EXPECT_TRUE(map().isShoot);
    // The markers' parent stands at x 100: the move uses where the marker is, not its offset.
    EXPECT_TRUE(Near(map().target, {130, 20, -20}));
    EXPECT_EQ(areaSound().plays(), 1);
    EXPECT_GE(areaSound().pitch, 0.9f);
    EXPECT_LE(areaSound().pitch, 2.1f);

    RunFor(0.5);
    // Half a second into the move a second press is dropped whole: it changes no target, plays no
    // sound and, as the next check shows, does not make the move longer.
    map().GoToAreas(1);  // still on the way
    EXPECT_TRUE(Near(map().target, {130, 20, -20}));
    EXPECT_EQ(areaSound().plays(), 1);
    // 0.5 + 0.65 = 1.15 seconds after the first press, the move is over and the next press counts.
    RunFor(0.65);
    EXPECT_FALSE(map().isShoot);
    map().GoToAreas(1);
    EXPECT_TRUE(Near(map().target, {110, 20, -20}));
    EXPECT_EQ(areaSound().plays(), 2);

    Log::Clear();
    // Lets the second move finish. Otherwise the press for area 7 would be dropped for being on
    // the way, and the missing marker would not be logged.
    RunFor(1.2);
    map().GoToAreas(7);  // no such area
    EXPECT_FALSE(map().isShoot);
    EXPECT_TRUE(Log::Contains("no area marker 7"));
}

TEST_F(CityMapTest, CameraApproachesTheTargetByThreeTimesTheFrameTime) {
    // `t` is the share of the remaining way covered in one frame: 3 * 1/60 = 0.05 and 3 * 0.1 =
    // 0.3. A frame of 0.5 would give 1.5, which is held at 1, so a slow frame lands on the target
    // and does not overshoot it.
    struct Case {
        float frame;
        float t;
    } cases[] = {{1 / 60.0f, 0.05f}, {0.1f, 0.3f}, {0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Restart();
        OpenSavedCity();
        const Vec3 from = rig().Position();
        map().target = {60, 10, 40};
        // Set by hand, without GoToAreas, so no timer of a real move can end it during the step.
        map().isShoot = true;
        Step(c.frame);
        EXPECT_TRUE(Near(rig().Position(), from + (map().target - from) * c.t));
        map().isShoot = false;
        const Vec3 stopped = rig().Position();
        // The target is still set, so the camera standing still proves that isShoot alone drives
        // it.
        Step(c.frame);
        EXPECT_EQ(rig().Position(), stopped);
    }
}

TEST_F(CityMapTest, FirstAreaShowsTheBuildingHintUntilTheFirstBuildingStands) {
    struct Case {
        int level;  // of building 5, the tutorial's first building
        bool hint;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Restart();
        OpenSavedCity({0, 0, 0, 0, 0, c.level});
        top().gg_HelpMainForCreate->SetActive(true);
        map().GoToAreas(0);
        EXPECT_TRUE(Log::Contains("go"));
        EXPECT_FALSE(Shown(top().gg_inMainMenu));
        EXPECT_EQ(Shown(top().gg_inBuildingHelp), c.hint);
        // Opening the panel has to clear the hint in both rows, whether or not it was on.
        OpenPanel(5);
        EXPECT_FALSE(Shown(top().gg_inBuildingHelp));
    }
}

TEST_F(CityMapTest, OnlyATapInPlayOpensTheUpgradePanel) {
    struct Case {
        const char* name;
        std::optional<kit::HoldKind> held;  // what holds the city, if anything
        bool drag;
        bool opens;
    } cases[] = {
        {"a tap while playing", std::nullopt, false, true},
        {"a drag that starts on the building", std::nullopt, true, false},
        {"a tap with a panel in front", kit::HoldKind::Panel, false, false},
        {"a tap while a raid is fought", kit::HoldKind::Battle, false, false},
        {"a tap while an outcome is on screen", kit::HoldKind::Outcome, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenSavedCity();
        // Building the hold does nothing to the city; only Take does. In the rows without a holder
        // the kind is a filler.
        city::CityHold other{c.held.value_or(kit::HoldKind::Panel)};
        if (c.held) other.Take(scene());
        const int state = TopGameMan::GamePlayState;
        EXPECT_EQ(state, c.held ? -1 : 1);
        const Vec3 camera = rig().Position();
        // The press records the building even where the tap is refused later: whether the panel
        // opens is settled on release.
        Press(2);
        EXPECT_EQ(TopGameMan::firstBuldingIdForCheckClicks, 2);
        if (c.drag) {
            // The camera must really have moved, or the panel staying closed would not be due to
            // the drag.
            DragBy({100, 0});
            EXPECT_FALSE(rig().Position() == camera);
        }
        Release();
        EXPECT_EQ(panel().activeSelf(), c.opens);
        if (c.opens) {
            EXPECT_EQ(TopGameMan::buildingId, 2);
            // The opened panel holds the city itself, so the state turns from 1 to -1.
            EXPECT_EQ(TopGameMan::GamePlayState, -1);
        } else {
            EXPECT_EQ(TopGameMan::GamePlayState, state);
        }
    }
}

TEST_F(CityMapTest, PanelShowsTheNextLevelsNumbers) {
    // At level L the income is L times the base, while the rewards and the cost are for the next
    // level, L + 1. At level 3 that gives 5 * 3 = 15, 10 * 4 = 40, 20 * 4 = 80 and 100 * 4 = 400.
    // The last row doubles 2147483647 to 4294967294, which a signed 32-bit integer cannot hold.
    struct Case {
        const char* name;
        int level;
        BuildingData data;
        std::vector<std::string> fields;  // income, plus, level, money reward, exp reward, needs, cost
    } cases[] = {
        {"level 3, price 100", 3, {100, 2, 5, 10, 20}, {"15", "5", "3", "40", "80", "2", "400"}},
        {"not built", 0, {500, 0, 2.5f, 100, 200}, {"0", "2.5", "0", "100", "200", "0", "500"}},
        {"a price beyond 32 bits", 1, {2147483647, 0, 5, 1, 1}, {"5", "5", "1", "2", "2", "0", "4294967294"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        buildingData[1] = c.data;
        OpenSavedCity({0, c.level});
        OpenPanel(1);
        const OnBuildingMan& b = building(1);
        std::vector<std::string> got = {
            TextOf(b.txt_income),    TextOf(b.txt_incomePlus), TextOf(b.txt_level), TextOf(b.txt_moneyReward),
            TextOf(b.txt_expReward), TextOf(b.txt_levelNeeds), TextOf(b.txt_cost)};
        std::vector<std::string> shown;
        for (const std::string& field : c.fields) shown.push_back(style::Digits(field));
        EXPECT_EQ(got, shown);
        EXPECT_TRUE(panel().activeSelf());
        top().HideUpdatePanel();
        EXPECT_FALSE(panel().activeSelf());
    }
}

TEST_F(CityMapTest, SingleDemolitionRuinsTheLookAndKeepsTheLevel) {
    OpenSavedCity({0, 0, 2});
    map().ExpPos = 2;
    map().ExpType = 0;
    map().ExploderOne();
    // Site 2 sits at building 2 although the sites' parent is away from the origin.
    EXPECT_TRUE(Near(map().target, {20, 12, -10}));
    EXPECT_TRUE(map().isShoot);
    // The player's drag is off while the camera flies to the site, and is back once the ruin
    // shows.
    EXPECT_FALSE(drag().enabled());
    EXPECT_EQ(mapSound().clip, "boom");
    EXPECT_TRUE(mapSound().isPlaying());

    // Just past two seconds the flight ends and the blast, the ruined look and the slow motion are
    // all on.
    RunFor(2.01);
    EXPECT_TRUE(map().EventObject[0]->activeSelf());
    EXPECT_TRUE(Near(map().EventObject[0]->Position(), {20, 0, 0}));
    EXPECT_TRUE(building(2).WarVersion()->activeSelf());
    EXPECT_FALSE(building(2).IdleVersion()->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    EXPECT_TRUE(drag().enabled());
    EXPECT_FALSE(map().isShoot);

    // 2.01 + 1.65 = 3.66 seconds after the start time still runs slow; at 3.76 it is normal again.
    RunFor(1.65);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(map().EventObject[0]->activeSelf());
    // Only the look is ruined: the level stays 2 in memory and on disk.
    EXPECT_EQ(building(2).building_level, 2);
    EXPECT_EQ(OnDisk("buildings_levels"), Levels({0, 0, 2}));
}

TEST_F(CityMapTest, DemolitionAtAMissingSiteLogsAndGoesOn) {
    OpenSavedCity();
    map().ExpPos = 9;  // a story site this small city does not have
    map().ExpType = 0;
    map().ExploderOne();
    // Four seconds outlast a whole single demolition, so the time scale must be back at 1 although
    // there was no site to show.
    RunFor(4);
    EXPECT_TRUE(Log::Contains("no event site 9"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(CityMapTest, LeavingTheCityMidDemolitionEndsItsSlowMotion) {
    struct Case {
        const char* name;
        std::function<void(MapMan&)> start;
        // Each wait has to end inside the slow motion, so it must follow any change in the timing
        // of the demolition.
        double wait;  // game time until the slow motion is on
    } cases[] = {
        {"city-wide",
         [](MapMan& m) {
             m.ExpPos = 2;
             m.ExpType = 1;
             m.ExploderAll();
         },
         3.55},
        {"single building",
         [](MapMan& m) {
             m.ExpPos = 1;
             m.ExpType = 0;
             m.ExploderOne();
         },
         2.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenSavedCity();
        c.start(map());
        RunFor(c.wait);
        // Without slow motion at this point the final check would pass for nothing.
        ASSERT_LT(Time::timeScale, 1);
        Scenes::Load(MenuScene);
        Step();
        EXPECT_EQ(Scenes::ActiveIndex(), MenuScene);
        // The time scale is global and outlives the scene, so a city left too early has to put it
        // back itself.
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
    }
}

TEST_F(CityMapTest, LeavingAfterTheDemolitionLeavesTheTimeScaleAlone) {
    OpenSavedCity();
    map().ExpPos = 1;
    map().ExpType = 0;
    map().ExploderOne();
    RunFor(4);
    ASSERT_FLOAT_EQ(Time::timeScale, 1);
    // By now the demolition has ended its own slow motion. A city that reset the scale whenever it
    // was left would wipe out this value.
    Time::timeScale = 0.5f;  // someone else's slow motion
    Scenes::Load(MenuScene);
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
}

TEST_F(CityMapTest, TaskEventShowsItsObjectAtTheSiteAndFliesThere) {
    OpenSavedCity();
    map().ExpPos = 1;
    map().ExpType = 6;
    // Hidden first, so that its showing can only come from TaskEvent.
    map().EventObject[6]->SetActive(false);
    map().TaskEvent();
    EXPECT_TRUE(map().EventObject[6]->activeSelf());
    EXPECT_TRUE(Near(map().EventObject[6]->Position(), {10, 0, 0}));
    EXPECT_TRUE(Near(map().target, {10, 12, -10}));
    EXPECT_TRUE(map().isShoot);
    // The flight is still on at 1.95 seconds and over at 2.05.
    RunFor(1.95);
    EXPECT_TRUE(map().isShoot);
    RunFor(0.1);
    EXPECT_FALSE(map().isShoot);
}

}  // namespace
