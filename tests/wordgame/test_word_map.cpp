// The level map: first-run values, which levels open, what entering one costs, the level the
// English and Arabic tables lack, and the tolerant reading of the word game's saved numbers.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "WordFixture.h"
#include "city/TopGameMan.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "wordgame/WordLevels.h"
#include "wordgame/WordShared.h"

namespace wordtest {
namespace {

using sg::Log;

// A level counts as open when its button reacts and its lock mark, child 1, is hidden. A false
// result therefore does not tell which of the two disagreed.
bool Open(WordTest& t, int i) {
    sg::GameObject& b = t.button(i);
    return b.GetComponent<sg::Button>()->interactable && !b.GetChild(1)->activeSelf();
}

TEST_F(WordTest, FirstOpeningOnAFreshInstallSetsUpTheWordWorld) {
    OpenWordScene();
    // Each value is checked in its file as well, so defaults that were set in memory but not
    // written would fail here.
    for (auto [name, value] : {std::pair{"gold", "0"},
                               {"money", "0"},
                               {"wordGameLevel", "0"},
                               {"energy", "100"},
                               {"energy_timer", "14"}}) {
        EXPECT_EQ(Saved(name), value) << name;
        EXPECT_EQ(OnDisk(name), value) << name << " on disk";
    }
    EXPECT_TRUE(Open(*this, 0));
    EXPECT_FALSE(Open(*this, 1));
    EXPECT_TRUE(Shown(&obj("/FirstHint")));
    EXPECT_FALSE(Shown(&obj("/Map/NoMap1")));
    EXPECT_FALSE(Shown(&obj("/Map/NoMap2")));

    map().GoLevel(0);
    EXPECT_EQ(OnDisk("energy"), "95");
    EXPECT_TRUE(Shown(&obj("/RewardNew")));
    EXPECT_TRUE(Shown(&obj("/Board")));
    EXPECT_FALSE(Shown(&obj("/Map")));
    // The two runs bracket the 7 s delay: nothing may show at 6.8 s, and the guide must be up at
    // 7.1 s.
    RunFor(6.8);
    EXPECT_FALSE(Shown(&popup())) << "the first-level guide waits 7 s";
    RunFor(0.3);
    ASSERT_TRUE(Shown(&popup()));
    EXPECT_EQ(PopupText(), TextPool::Persian()[TextPool::kFirstWordLevelGuide]);
}

TEST_F(WordTest, FirstRunValuesGoOnlyWhereNoneWasSaved) {
    // Only the progress file is lost: gold, money and energy are the player's own.
    Put("gold", "37");
    Put("money", "900");
    Put("energy", "12");
    Put("energy_timer", "3");
    // An absent progress alone looks much like a fresh install, so this is the case where filling
    // in defaults could overwrite the 12 energy with 100.
    Put("wordGameLevel", std::nullopt);
    OpenWordScene();
    EXPECT_EQ(OnDisk("gold"), "37");
    EXPECT_EQ(OnDisk("money"), "900");
    EXPECT_EQ(OnDisk("energy"), "12");
    EXPECT_EQ(OnDisk("energy_timer"), "3");
    EXPECT_EQ(OnDisk("wordGameLevel"), "0");
}

// Entering a new level costs 5 energy and a replay 2, so 100 becomes 95 or 98. A replay is still
// refused at 4 energy although it would cost 2. Because energy is checked before the lock, a
// locked level pressed with 4 energy gives the energy message, while with 100 it gives no message.
TEST_F(WordTest, EnteringALevelChecksEnergyThenTheLockThenCharges) {
    enum Panel { None, Replay, New };
    struct Case {
        const char* name;
        int energy, pressed;
        int energyAfter;
        bool opens, noEnergyMessage;
        Panel panel;
    };
    // wordGameLevel 3 throughout: levels 0 to 3 are open, 3 is the new one.
    const Case cases[] = {
        {"replay 0", 100, 0, 98, true, false, Replay},
        {"replay 2", 100, 2, 98, true, false, Replay},
        {"new 3", 100, 3, 95, true, false, New},
        {"locked 4", 100, 4, 100, false, false, None},
        {"new with exactly 5", 5, 3, 0, true, false, New},
        {"replay with 4", 4, 0, 4, false, true, None},
        {"new with 4", 4, 3, 4, false, true, None},
        {"locked with 4: energy is told first", 4, 4, 4, false, true, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SavePlayer(3);
        Put("energy", std::to_string(c.energy));
        OpenWordScene();
        for (int i = 0; i <= 3; ++i) EXPECT_TRUE(Open(*this, i)) << i;
        EXPECT_FALSE(Open(*this, 4));

        map().GoLevel(c.pressed);
        // The selection is stored before the checks, so its value is no proof that a level was
        // entered.
        EXPECT_EQ(WordGameMan::LevelSelected, c.pressed) << "set even when refused";
        EXPECT_EQ(OnDisk("energy"), std::to_string(c.energyAfter));
        EXPECT_EQ(Shown(&obj("/Board")), c.opens);
        EXPECT_EQ(Shown(&popup()), c.noEnergyMessage);
        if (c.noEnergyMessage) {
            EXPECT_EQ(PopupText(), TextPool::Persian()[TextPool::kNotEnoughEnergy]);
        }
        EXPECT_EQ(Shown(&obj("/RewardReplay")), c.panel == Replay);
        EXPECT_EQ(Shown(&obj("/RewardNew")), c.panel == New);
        EXPECT_FALSE(Shown(&obj("/FirstHint")));
    }
}

TEST_F(WordTest, OnlyTheFirstLevelPressOfAnOpeningCounts) {
    SavePlayer(3);
    OpenWordScene();
    map().GoLevel(1);
    // Later presses must be dropped before the selection is stored and before energy is taken.
    // Level 1 is a replay, so energy goes from 100 to 98; charging level 3 too would leave 93, and
    // a changed selection would make the board load another level than the one paid for.
    map().GoLevel(3);  // a second finger in the same frame
    map().GoLevel(2);
    EXPECT_EQ(OnDisk("energy"), "98");
    EXPECT_EQ(WordGameMan::LevelSelected, 1);
    // The board loads its level a moment after it opens, so the pool's level can be read only
    // after some time has run.
    RunFor(0.3);
    EXPECT_EQ(pool().level, 1);
}

TEST_F(WordTest, ButtonsOpenUpToTheLastOneThatExists) {
    struct Case {
        const char* saved;
        int lastOpen;
    };
    const Case cases[] = {{"61", 60}, {"2147483647", 60}, {"-3", 0}, {"abc", 0}, {"12.7", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Fresh();
        SavePlayer(0);
        // Replaces the progress written by SavePlayer with raw text, which allows values that are
        // not numbers.
        Put("wordGameLevel", c.saved);
        OpenWordScene();
        for (int i = 0; i < kButtons; ++i) ASSERT_EQ(Open(*this, i), i <= c.lastOpen) << i;
        // Progress may reach 61, one past the last button, which means that all levels are won.
        // Both "61" and "2147483647" end there, while "12.7" is cut to 12.
        EXPECT_EQ(map().WordLevel, c.lastOpen == 60 ? 61 : c.lastOpen);
    }
}

// With no row to play at level 20, pressing it moves the progress to 21 without charge and without
// opening the board. Otherwise a player of these languages could never get past it. Button 21 must
// open at once, with no reload of the scene.
TEST_F(WordTest, TheLevelTheEnglishAndArabicTablesLackIsPassedForFree) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        Fresh();
        SavePlayer(20);
        OpenWordScene(lang);
        EXPECT_FALSE(Open(*this, 21));
        map().GoLevel(20);
        EXPECT_EQ(OnDisk("wordGameLevel"), "21");
        EXPECT_EQ(OnDisk("energy"), "100");
        EXPECT_FALSE(Shown(&obj("/Board")));
        EXPECT_TRUE(Open(*this, 21));

        // A second press of 20 (now a replay of nothing) does nothing at all.
        map().GoLevel(20);
        // Progress has already passed 20, so a repeated press must neither advance to 22 nor
        // charge for a replay.
        EXPECT_EQ(OnDisk("wordGameLevel"), "21");
        EXPECT_EQ(OnDisk("energy"), "100");

        EnterLevel(21);
        EXPECT_EQ(OnDisk("energy"), "95");
        // Rows are found by level number. In these tables level 21 sits at index 20, so loading by
        // index would give the answers of level 22.
        EXPECT_EQ(board().TrueAnswers, SplitItems(FindWordRow(lang, 21)->answers));
    }
    // The Persian build plays its own level 20.
    Fresh();
    SavePlayer(20);
    OpenWordScene(0);
    EnterLevel(20);
    EXPECT_EQ(OnDisk("wordGameLevel"), "20");
    EXPECT_EQ(board().KeyBoardItemsContent, (std::vector<std::string>{"ک", "ب", "و", "ت", "ر"}));
    EXPECT_EQ(board().TrueAnswers, (std::vector<std::string>{"کبوتر", "برکت", "تبر", "کور", "ترک"}));
}

TEST_F(WordTest, TheVariantTableHoldsThePersianLevel20AsLevel30) {
    SavePlayer(30);
    OpenWordScene(1);
    EnterLevel(30);
    EXPECT_EQ(board().TrueAnswers, (std::vector<std::string>{"کبوتر", "برکت", "تبر", "کور", "ترک"}));
    EXPECT_EQ(board().timer, 30.0f);
}

TEST_F(WordTest, AnUnknownLanguageReadsAsPersian) {
    SavePlayer(5);
    OpenWordScene(7);
    // Clearing after the scene has opened means that the warning checked below must come from
    // entering the level.
    Log::Clear();
    EnterLevel(5);
    EXPECT_EQ(pool().lang_num, 0);
    EXPECT_EQ(board().TrueAnswers, SplitItems(FindWordRow(0, 5)->answers));
    EXPECT_TRUE(Log::Contains("unknown language 7"));
    EXPECT_EQ(story().langNumber, 0);
}

TEST_F(WordTest, WordPanelInTheCityBlocksCityInputUnlessPaused) {
    SavePlayer(0);
    OpenWordScene();
    obj("/WordMan").SetActive(false);
    TopGameMan::GamePlayState = 1;
    // A time scale of 0.01 counts as paused here: the call must leave both the panel and the
    // city's input state as they were.
    sg::Time::timeScale = 0.01f;
    map().ShowWordPanel();
    EXPECT_FALSE(obj("/WordMan").activeSelf());
    EXPECT_EQ(TopGameMan::GamePlayState, 1);

    sg::Time::timeScale = 1;
    map().ShowWordPanel();
    EXPECT_TRUE(obj("/WordMan").activeSelf());
    EXPECT_FALSE(obj("/MapCam").activeSelf());
    EXPECT_TRUE(obj("/PanelCam").activeSelf());
    EXPECT_EQ(TopGameMan::GamePlayState, -1);

    map().HideMe();
    EXPECT_TRUE(Shown(&load()));
    // The loading screen shows at once, but the scene changes on the next frame.
    Step();
    EXPECT_EQ(sg::Scenes::ActiveIndex(), MenuScene);
}

// --- Energy and gold on show ---------------------------------------------------------------------

// The display follows the saved values with nothing telling it: entering a level takes energy,
// the gold help takes gold.
TEST_F(WordTest, EnergyAndGoldShowFollowsSpending) {
    SavePlayer(2);  // energy 100, gold 10
    OpenWordScene();
    EXPECT_EQ(EnergyShown(), style::Digits("100"));
    EXPECT_EQ(GoldShown(), style::Digits("10"));
    EnterLevel(2);
    EXPECT_EQ(EnergyShown(), style::Digits("95"));
    ASSERT_EQ(board().HelpMeByGold(), 0);
    // The display polls the saved values, so it needs a frame to pick up the spent gold.
    Step();
    EXPECT_EQ(GoldShown(), style::Digits(std::to_string(10 - AnwerMan::kHelpPrice)));
    EXPECT_EQ(purse().shownGold, 10 - AnwerMan::kHelpPrice);
    EXPECT_EQ(purse().shownEnergy, 95);
}

// Saved text that is not a number shows as 0 and stays in its file; numbers read as money and
// gold are read. Showing them every frame writes no log lines.
TEST_F(WordTest, EnergyAndGoldShowNumbersOnly) {
    struct Case {
        const char* name;
        const char *energy, *gold;
        const char *energyShown, *goldShown;
    };
    const Case cases[] = {
        {"words", "abc", "x1", "0", "0"},
        {"decimal and beyond 32 bits", "12.7", "3E+09", "12", "2147483647"},
        {"negative", "-3", "-1", "-3", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SavePlayer(2);
        Put("energy", c.energy);
        Put("gold", c.gold);
        OpenWordScene();
        // Reading text such as "abc" can log a line, as the test of the saved numbers shows. The
        // log is emptied after opening, so that a second of frames reveals whether the display
        // logs while it repeats its reads.
        Log::Clear();
        RunFor(1);
        EXPECT_EQ(EnergyShown(), style::Digits(c.energyShown));
        EXPECT_EQ(GoldShown(), style::Digits(c.goldShown));
        EXPECT_EQ(OnDisk("energy"), c.energy);
        EXPECT_EQ(OnDisk("gold"), c.gold);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
    }
}

// --- The saved numbers ---------------------------------------------------------------------------

TEST(WordSavedNumbers, ReadTolerantlyWithDefaultsAndClamps) {
    // The progress has its own column because it is held within 0 to 61. Energy falls back to 100
    // and the plain numbers to 0, while glory stays without a value, which keeps "never had glory"
    // apart from a glory of 0.
    struct Case {
        std::optional<std::string> text;
        int level, energy, plain;  // plain: gold, money, DefToday, HelperState
        std::optional<int> glory;
        bool logged;
    };
    const Case cases[] = {
        {std::nullopt, 0, 100, 0, std::nullopt, true},
        {"", 0, 100, 0, std::nullopt, true},
        {"abc", 0, 100, 0, std::nullopt, true},
        {"-3", 0, -3, -3, -3, true},  // only the progress is clamped (and logged)
        {"2147483647", 61, INT_MAX, INT_MAX, INT_MAX, true},
        {"3E+09", 61, INT_MAX, INT_MAX, INT_MAX, true},
        {"12.7", 12, 12, 12, 12, false},
        {"7", 7, 7, 7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? "\"" + *c.text + "\"" : "absent");
        sg::ResetProcessState();
        for (auto* v :
             {&SaveAndLoad::wordGameLevel, &SaveAndLoad::energy, &SaveAndLoad::gold, &SaveAndLoad::money,
              &SaveAndLoad::DefToday, &SaveAndLoad::HelperState, &SaveAndLoad::glory})
            *v = c.text;
        Log::Clear();
        EXPECT_EQ(word::WordGameLevel(), c.level);
        EXPECT_EQ(word::Energy(), c.energy);
        EXPECT_EQ(word::Gold(), c.plain);
        EXPECT_EQ(word::Money(), c.plain);
        EXPECT_EQ(word::DefToday(), c.plain);
        EXPECT_EQ(word::HelperState(), c.plain);
        EXPECT_EQ(word::Glory(), c.glory);
        // One flag covers all the reads above, so a line from any of them satisfies it. For "-3"
        // the clamped progress is the cause; cutting "12.7" to 12 must not log.
        EXPECT_EQ(!Log::Lines().empty(), c.logged);
    }
    // The saved values are static, so the last case would otherwise leak into whichever test runs
    // next.
    sg::ResetProcessState();
}

}  // namespace
}  // namespace wordtest
