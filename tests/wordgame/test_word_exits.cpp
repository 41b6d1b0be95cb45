// Around the board: the level's exits and their reward, the blast timer with its bar, and the
// story panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WordFixture.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace wordtest {
namespace {

using sg::Log;

// Test base for what surrounds the board. Fill reads the timer bar as a fraction from 0 to 1, and
// PushX reads a key's speed along x, which stays 0 for a resting key and so reveals a blast.
class ExitTest : public WordTest {
  protected:
    float Fill() { return bar().GetComponent<sg::Image>()->fillAmount(); }
    float PushX(int i) { return key(i).GetComponent<sg::Rigidbody>()->Velocity().x; }
    std::string TextAt(std::string_view path) { return obj(path).GetComponent<sg::Text>()->text; }
};

enum Exit { ToMap, ToMenu, ToCity, Unpaid };

// Maps each exit to its call. The name GoToCity misleads: the table below expects it to end in the
// word scene, while GoToCityMain leads to the city.
void Leave(EnviromentAndEventsMan& env, Exit exit) {
    switch (exit) {
        case ToMap:
            return env.GoToCity();
        case ToMenu:
            return env.GoToCityMainMenu();
        case ToCity:
            return env.GoToCityMain();
        case Unpaid:
            return env.GoToCity2();
    }
}

TEST_F(ExitTest, NewLevelsPayTheFullRewardAndReplaysALittle) {
    // A level counts as new when it equals the saved progress. It then pays 4 gold, 1000 money, 25
    // glory and 5 defence and raises the progress by one, even from 60 to 61. A lower level is a
    // replay and pays only 100 money and 1 defence. The unpaid exit changes nothing.
    struct Case {
        const char* name;
        int progress, played;
        Exit exit;
        const char *level, *gold, *money, *glory, *defence;
        int scene;
    };
    // Everyone starts with gold 10, money 500, glory 30, DefToday 0.
    const Case cases[] = {
        {"new level, to the city", 2, 2, ToCity, "3", "14", "1500", "55", "5", CityScene},
        {"new level, to the menu", 2, 2, ToMenu, "3", "14", "1500", "55", "5", MenuScene},
        {"new level, back to the map", 2, 2, ToMap, "3", "14", "1500", "55", "5", WordScene},
        {"replay, back to the map", 3, 2, ToMap, "3", "10", "600", "30", "1", WordScene},
        {"replay, to the city", 3, 0, ToCity, "3", "10", "600", "30", "1", CityScene},
        {"unpaid exit after the win", 2, 2, Unpaid, "2", "10", "500", "30", "0", WordScene},
        {"last level", 60, 60, ToCity, "61", "14", "1500", "55", "5", CityScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SavePlayer(c.progress);
        OpenWordScene();
        EnterLevel(c.played);
        board().TrueAnswersUserFind = board().TrueAnswers;  // won (the exits do not check)
        Leave(env(), c.exit);
        EXPECT_TRUE(Shown(&load()));
        // All balances are read before the next Step, so the reward must be on disk before the
        // scene changes.
        EXPECT_EQ(OnDisk("wordGameLevel"), c.level);
        EXPECT_EQ(OnDisk("gold"), c.gold);
        EXPECT_EQ(OnDisk("money"), c.money);
        EXPECT_EQ(OnDisk("glory"), c.glory);
        EXPECT_EQ(OnDisk("DefToday"), c.defence);
        // The exit only requests the scene; the change takes place in the next frame.
        Step();
        EXPECT_EQ(sg::Scenes::ActiveIndex(), c.scene);
    }
}

// After the first exit the progress is 3 while the level played is 2, so a second payment would
// look like a replay and make the money 1600. The expected 1500 shows that only the first call
// paid.
TEST_F(ExitTest, TwoExitsBeforeTheLoadPayOnce) {
    SavePlayer(2);
    OpenWordScene();
    EnterLevel(2);
    env().GoToCityMain();
    env().GoToCity();  // a second finger, same frame
    env().GoToCityMainMenu();
    EXPECT_EQ(OnDisk("wordGameLevel"), "3");
    EXPECT_EQ(OnDisk("gold"), "14");
    EXPECT_EQ(OnDisk("money"), "1500");
    EXPECT_EQ(OnDisk("DefToday"), "5");
    Step();
    EXPECT_EQ(sg::Scenes::ActiveIndex(), MenuScene) << "the last request of the frame wins";
}

TEST_F(ExitTest, OddSavedValuesArePaidIntoSafely) {
    // An optional without a value stands for a key that is absent from the save, which is not the
    // same as an empty text.
    struct Case {
        const char* name;
        std::optional<std::string> glory, gold, money, defence;
        std::optional<std::string> gloryAfter, goldAfter, moneyAfter, defenceAfter;
    };
    // Broken or empty gold, money and defence count as 0 before the reward, so "xyz" becomes 1000.
    // Glory that is absent, empty or not a number stays as it was. Sums stop at 2147483647, and
    // 3E+09 is brought down to it. Decimals are dropped: 1250.9 becomes 1250, and with 1000 added
    // 2250.
    const Case cases[] = {
        {"glory absent stays absent", std::nullopt, "10", "500", "0", std::nullopt, "14", "1500", "5"},
        {"empty glory is left", "", "10", "500", "0", "", "14", "1500", "5"},
        {"balances at the 32-bit limit", "2147483647", "2147483647", "3E+09", "2147483647", "2147483647",
         "2147483647", "2147483647", "2147483647"},
        {"empty and broken numbers", "abc", "", "xyz", "", "abc", "4", "1000", "5"},
        {"decimal money", "30", "10", "1250.9", "0", "55", "14", "2250", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SavePlayer(4);
        // The odd values are in place before the scene opens, so opening the board has to cope
        // with them too.
        Put("glory", c.glory);
        Put("gold", c.gold);
        Put("money", c.money);
        Put("DefToday", c.defence);
        OpenWordScene();
        EnterLevel(4);
        env().GoToCityMain();
        EXPECT_EQ(OnDisk("glory"), c.gloryAfter);
        EXPECT_EQ(OnDisk("gold"), c.goldAfter);
        EXPECT_EQ(OnDisk("money"), c.moneyAfter);
        EXPECT_EQ(OnDisk("DefToday"), c.defenceAfter);
        EXPECT_EQ(OnDisk("wordGameLevel"), "5");
    }
}

TEST_F(ExitTest, BoardOpeningGivesAMissingDefenceValueZero) {
    // Two kinds of missing value, no key at all and an empty text, must both end as "0".
    for (std::optional<std::string> saved : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        SCOPED_TRACE(saved ? "empty" : "absent");
        Fresh();
        SavePlayer(1);
        Put("DefToday", saved);
        OpenWordScene();
        EnterLevel(1);
        EXPECT_EQ(OnDisk("DefToday"), "0");
    }
}

// --- The blast timer ------------------------------------------------------------------------------

TEST_F(ExitTest, Level53BlastsFirstAfter10Point1SecondsAndTheBarFollows) {
    SavePlayer(53);
    OpenWordScene();
    map().GoLevel(53);
    Step();  // the board opens: its components start
    // Zero point for all times below, taken after the frame in which the board's components start.
    const double opened = sg::Time::time;
    // Runs up to a moment counted from the opening, not for a length of time, so small overshoots
    // of the single runs do not add up.
    auto until = [&](double t) { RunFor(opened + t - sg::Time::time); };

    until(5.0);
    EXPECT_NEAR(Fill(), 0.5f, 0.02f);
    // Between the full bar at 10 s and the first blast at 10.1 s.
    until(10.04);
    EXPECT_EQ(Fill(), 1.0f) << "the bar waits full for the first blast";
    EXPECT_EQ(PushX(0), 0.0f);
    // Just past the blast: the bar has run 0.06 s of 10, about 0.006.
    until(10.16);
    EXPECT_GT(PushX(0), 0.0f) << "first blast";
    EXPECT_LT(Fill(), 0.02f) << "the bar starts again";
    // 5 s after the blast at 10.1 s, so half full again.
    until(15.1);
    EXPECT_NEAR(Fill(), 0.5f, 0.02f);
    // 9.94 s into the second round gives about 0.994. This time the blast follows the full bar
    // without the extra 0.1 s.
    until(20.04);
    EXPECT_GT(Fill(), 0.98f);
    until(20.16);
    EXPECT_LT(Fill(), 0.02f) << "second blast 10 s after the first";
}

TEST_F(ExitTest, NoIntervalMeansAnEmptyBarAndNoBlasts) {
    struct Case {
        const char* name;
        int lang, level;
        bool zeroInterval;
    };
    const Case cases[] = {
        {"a level without a record", 1, 20, false},
        {"a record with interval 0", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SavePlayer(25);
        OpenWordScene(c.lang);
        // Opens the board by hand and not through EnterLevel, so that the test can step in before
        // the timer arms.
        WordGameMan::LevelSelected = c.level;
        map().GoToWord();
        Step();  // the loader hands over; the timer arms 0.1 s later
        // Has to fall in the 0.1 s between the board's opening and the arming of the timer, which
        // then finds an interval of 0.
        if (c.zeroInterval) board().timer = 0;
        Log::Clear();
        // Longer than the 30 s interval that level 0 has, so a blast on such an interval would
        // have shown itself.
        RunFor(35);
        EXPECT_TRUE(Log::Contains("no blasts"));
        // Not just no push so far: no blast is waiting to be called either.
        EXPECT_FALSE(env().IsInvoking("Bombing"));
        EXPECT_EQ(Fill(), 0.0f);
        for (int i = 0; i < kKeys; ++i) EXPECT_EQ(PushX(i), 0.0f) << i;
    }
}

// --- The story panel ------------------------------------------------------------------------------

TEST_F(ExitTest, StoryShowsTheChosenLevelInThePlayersLanguage) {
    struct Case {
        int lang, level;
        const char *title, *text;
    };
    const Case cases[] = {{0, 3, "fa title 3", "fa text 3"},
                          {1, 7, "en title 7", "en text 7"},
                          {2, 12, "ar title 12", "ar text 12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Fresh();
        SavePlayer(c.level);
        OpenWordScene(c.lang);
        EnterLevel(c.level);
        EXPECT_EQ(TextAt("/BoardUi/Story/Title"), c.title);
        EXPECT_EQ(TextAt("/BoardUi/Story/Text"), c.text);
        // The picture's name carries only the level number, so it is the same in every language.
        EXPECT_EQ(obj("/BoardUi/Story/Picture").GetComponent<sg::Image>()->sprite,
                  "story" + std::to_string(c.level));
    }
}

TEST_F(ExitTest, StoryTakesTheChosenLevelNotTheLoadersField) {
    SavePlayer(9);
    OpenWordScene();
    EnterLevel(9);
    // Three different numbers are in play: 9 was entered, 8 is selected and the loader holds 0.
    // Title 8 can therefore come only from the static selection.
    WordGameMan::LevelSelected = 8;
    pool().level = 0;  // as the loader holds it before its own start
    story().Fill();
    EXPECT_EQ(TextAt("/BoardUi/Story/Title"), "fa title 8");

    Log::Clear();
    // A level past the lists is logged and leaves the panel with its last title.
    WordGameMan::LevelSelected = 70;  // past every list
    story().Fill();
    EXPECT_EQ(TextAt("/BoardUi/Story/Title"), "fa title 8");
    EXPECT_TRUE(Log::Contains("no title for level 70"));

    // Starts the panel's closing delay: still shown at 0.9 s, hidden by 1.1 s.
    story().SetStoryUi();
    RunFor(0.9);
    EXPECT_TRUE(Shown(&obj("/BoardUi/Story")));
    RunFor(0.2);
    EXPECT_FALSE(Shown(&obj("/BoardUi/Story")));
}

}  // namespace
}  // namespace wordtest
