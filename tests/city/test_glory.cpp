// The glory panel on a small city: the waiting and attack buttons around 50 glory, the hold on
// building taps while the invitation is in front, and the way to the attack scene.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "scenekit/SceneStyle.h"
#include "state/SaveAndLoad.h"

using namespace sg;
using namespace citytest;

namespace {

// Checks how a saved glory value steers the city: what the panel shows, when building taps stop
// working, and what leaving for the attack writes. The tests save a city, put values on disk and
// open it, then read the panel, the disk and GamePlayState at chosen times. That shared state is 1
// while a tap opens a building's panel and -1 while something stands in front. RunUntil counts
// from the opening, RunFor from the present moment.
class CityGloryTest : public CityTest {};

TEST_F(CityGloryTest, FiftyGloryOpensTheWayAndHoldsTheCity) {
    struct Case {
        const char* name;
        std::optional<std::string> glory;
        std::string shown;  // the text on the panel
        bool attack;
    } cases[] = {
        {"absent is written as 0", std::nullopt, "0", false},
        {"49 waits", "49", "49", false},
        {"50 opens the way", "50", "50", true},
        {"120 opens the way", "120", "120", true},
        {"not a number waits and shows 0", "many", "0", false},  // the file keeps its text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity();
        Put("glory", c.glory);
        OpenCity();
        // An absent value ends up on disk as 0, but "many" stays there unchanged even though the
        // panel shows 0.
        EXPECT_EQ(OnDisk("glory"), c.glory.value_or("0"));
        EXPECT_EQ(TextOf(glory().txt_glory_number), style::Digits(c.shown));
        EXPECT_EQ(Shown(glory().gg_btn_attack), c.attack);
        EXPECT_EQ(Shown(glory().gg_btn_waiting), !c.attack);
        // The hold lands at about 0.4 s, so 0.35 still finds the city in play and 0.45 finds it
        // held when glory is 50 or more.
        RunUntil(0.35);
        EXPECT_EQ(TopGameMan::GamePlayState, 1);
        RunUntil(0.45);
        EXPECT_EQ(TopGameMan::GamePlayState, c.attack ? -1 : 1);
    }
}

TEST_F(CityGloryTest, AnUpgradeFromFortyNineTurnsTheButtonToAttack) {
    SaveCity();
    Put("glory", "49");
    Put("buildings_levels", Levels({1}));
    OpenCity();
    ASSERT_TRUE(Shown(glory().gg_btn_waiting));
    OpenPanel(0);
    // 49 + 20 = 69 crosses 50, and the buttons must swap at once, without reopening the city.
    top().UpdateOrCreateBuildings();  // 1 -> 2: +20
    EXPECT_EQ(OnDisk("glory"), "69");
    EXPECT_EQ(TextOf(glory().txt_glory_number), style::Digits("69"));
    EXPECT_TRUE(Shown(glory().gg_btn_attack));
    EXPECT_FALSE(Shown(glory().gg_btn_waiting));
}

TEST_F(CityGloryTest, ClosingTheInvitationEarlyCancelsItsHold) {
    struct Case {
        const char* name;
        double closeAt;  // after the start check
    } cases[] = {{"before the hold falls due", 0.1}, {"after it", 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveCity();
        Put("glory", "120");
        OpenCity();
        RunUntil(c.closeAt);
        glory().HideGG();
        // Closing at 0.1 and waiting to 1.1 runs past the 0.4 s mark, so a hold left pending would
        // show here as -1.
        RunUntil(c.closeAt + 1.0);
        EXPECT_EQ(TopGameMan::GamePlayState, 1);
        EXPECT_FALSE(glory().gameObject().activeSelf());
        Tap(1);
        EXPECT_TRUE(panel().activeSelf());
    }
}

TEST_F(CityGloryTest, APanelOpenedJustAfterTheCloseStaysInFront) {
    SaveCity();
    Put("glory", "120");
    OpenCity();
    RunUntil(0.6);
    glory().HideGG();
    RunFor(0.1);
    top().ShowObj(top().gg_Helper);  // a button's panel, before the return to play falls due
    RunFor(0.5);
    // The return to play that the close set going must not overwrite the -1 of the newer panel.
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    Tap(1);
    EXPECT_FALSE(panel().activeSelf());
}

TEST_F(CityGloryTest, GoingToTheAttackMarksStageOneOnlyFromZero) {
    struct Case {
        std::optional<std::string> before;
        std::string after;
    } cases[] = {{std::nullopt, "1"}, {"0", "1"}, {"", "1"}, {"-2", "1"}, {"1", "1"}, {"2", "2"}, {"3", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or("absent"));
        Restart();
        SaveCity();
        OpenCity();
        Put("HelperState", c.before);  // as another scene may have left it
        // Disk and memory get the same value, so the result does not depend on which copy is read.
        SaveAndLoad::HelperState = c.before;
        glory().GoToAttack();
        // The mark must be on disk before the scene changes, so it is read ahead of the step.
        // Values below 1 and empty text become 1, while 2 and 3 stay.
        EXPECT_EQ(OnDisk("HelperState"), c.after);
        Step();
        EXPECT_EQ(Scenes::ActiveIndex(), AttackScene);
    }
}

}  // namespace
