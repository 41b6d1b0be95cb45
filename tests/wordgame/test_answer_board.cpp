// The answer board on a small physical tray: building it from the level, tracing words through
// the real pointer and key triggers, the found-word round trip of the keys, the win, the gold
// help and the blasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordFixture.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "scenekit/TextPool.h"

namespace wordtest {
namespace {

using sg::Log;
using Words = std::vector<std::string>;

// Test base that opens one level on the board for a player whose progress stands at that level.
// Its shortcuts reach a key's rigidbody, the title line that echoes the trace, and a spot on the
// tray where a press meets no key.
class BoardTest : public WordTest {
  protected:
    // A player at progress `level` with that level open on the board.
    void OpenLevel(int level, int lang = 0) {
        // The order matters: the save is written before the scene opens, and the level is entered
        // only once the scene is there.
        SavePlayer(level);
        OpenWordScene(lang);
        EnterLevel(level);
    }
    // Dereferences without a check, so a key lacking its rigidbody stops the run instead of
    // failing one expectation.
    sg::Rigidbody& body(int i) { return *key(i).GetComponent<sg::Rigidbody>(); }
    std::string Title() { return title().GetComponent<sg::Text>()->text; }
    // A screen point on the tray well away from every key.
    sg::Vec2 Empty() { return ScreenOfWorld({0, 0, -6}); }
};

TEST_F(BoardTest, BuildsRowsKeysAndThemeFromTheLevel) {
    OpenLevel(0);
    EXPECT_EQ(board().TrueAnswers, (Words{"قفس", "سقف"}));
    EXPECT_EQ(board().timer, 30.0f);
    // Two three-letter answers fill rows 0 and 1 with three cells each, and every later row stays
    // hidden.
    for (int r = 0; r < kRows; ++r) EXPECT_EQ(ShownCells(r), r < 2 ? 3 : 0) << "row " << r;
    const Words letters{"ق", "ف", "س"};
    for (int i = 0; i < kKeys; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(&key(i)), i < 3);
        if (i >= 3) continue;
        // The letter lives in two places, the name the key carries and the text drawn on it.
        // Checking both catches a key that shows one letter and spells another.
        EXPECT_EQ(keyItem(i).Name, letters[i]);
        EXPECT_EQ(key(i).GetChild(2)->GetComponent<sg::TextMesh>()->text, letters[i]);
    }
    EXPECT_EQ(obj("/BoardUi/Backdrop").GetComponent<sg::SpriteRenderer>()->sprite, "board_bg");
    EXPECT_EQ(story().Level, 0);
    EXPECT_EQ(obj("/BoardUi/Story/Title").GetComponent<sg::Text>()->text, "fa title 0");
}

TEST_F(BoardTest, ThemeIsOnePerTwelveLevels) {
    struct Case {
        int level, theme;
    };
    // The cases sit on the edges of the integer division by twelve: 11 / 12 = 0, 12 / 12 = 1, 59 /
    // 12 = 4 and 60 / 12 = 5.
    for (Case c : {Case{0, 0}, Case{11, 0}, Case{12, 1}, Case{59, 4}, Case{60, 5}}) {
        SCOPED_TRACE(c.level);
        Fresh();
        OpenLevel(c.level);
        for (int t = 0; t < kThemes; ++t)
            EXPECT_EQ(Shown(&obj("/Backs/Theme" + std::to_string(t))), t == c.theme) << t;
        // One theme colour has to reach three places: the key's sprite, the effect's own particles
        // and the particles of its child 12.
        EXPECT_EQ(key(0).GetChild(4)->GetComponent<sg::SpriteRenderer>()->color, ThemeColor(c.theme));
        EXPECT_EQ(effect().GetComponent<sg::ParticleSystem>()->startColor, ThemeColor(c.theme));
        EXPECT_EQ(effect().GetChild(12)->GetComponent<sg::ParticleSystem>()->startColor, ThemeColor(c.theme));
    }
}

TEST_F(BoardTest, CellsHoldOneLetterEachReversedInEnglish) {
    // Level 5's first answer is five Persian letters (ten bytes).
    struct Case {
        int lang;
        Words cells;
    };
    // Only language 1 fills the cells from the far end. Languages 0 and 2 keep the order in which
    // the word is spelled.
    const Case cases[] = {
        {0, {"آ", "س", "ی", "ا", "ب"}}, {1, {"ب", "ا", "ی", "س", "آ"}}, {2, {"آ", "س", "ی", "ا", "ب"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Fresh();
        OpenLevel(5, c.lang);
        EXPECT_EQ(ShownCells(0), 5);
        // Buying help is the short way to fill row 0, because with nothing found it reveals the
        // first answer. It is an ASSERT since the cell texts mean nothing if the purchase failed.
        ASSERT_EQ(board().HelpMeByGold(), 0);
        for (int k = 0; k < kCells; ++k)
            EXPECT_EQ(row(0).GetChild(k)->GetChild(1)->GetComponent<sg::Text>()->text, c.cells[k]) << k;
    }
}

TEST_F(BoardTest, OversizedLevelsAreLoggedAndCutToTheBoard) {
    OpenLevel(0);
    // Cleared after the level opens, so the messages checked below can only come from the second
    // layout.
    Log::Clear();
    board().TrueAnswers = {"قفس", "سقفسقف", "a", "b", "c", "d", "e", "f", "g", "h", "i"};  // 11, one 6 long
    board().KeyBoardItemsContent = {"ق", "ف", "س", "ا", "ب", "پ", "ت", "ث"};               // 8 letters
    // Lays the board out again from the oversized lists. Answer 10 is the eleventh, counted from
    // 0.
    board().SetAllGpDesc();
    EXPECT_TRUE(Log::Contains("no row for answer 10"));
    EXPECT_TRUE(Log::Contains("6 letters for 5 cells"));
    EXPECT_TRUE(Log::Contains("8 letters for 5 keys"));
    // The six-letter word is cut to five cells; its row is not dropped.
    EXPECT_EQ(ShownCells(1), 5);
    for (int i = 0; i < kKeys; ++i) EXPECT_TRUE(Shown(&key(i)));
}

// --- Tracing ------------------------------------------------------------------------------------

TEST_F(BoardTest, LevelZeroTracedInEitherOrderToTheWin) {
    // Keys 0, 1, 2 carry ق, ف, س.
    const std::vector<std::vector<int>> orders[] = {{{0, 1, 2}, {2, 0, 1}}, {{2, 0, 1}, {0, 1, 2}}};
    for (const auto& order : orders) {
        Fresh();
        OpenLevel(0);
        // The key order decides the word: 0, 1, 2 spells ق ف س and 2, 0, 1 spells س ق ف.
        const std::string first = order[0] == std::vector<int>{0, 1, 2} ? "قفس" : "سقف";
        // A word goes to the row of its place in the answer list, whatever the order of finding.
        const int firstRow = first == "قفس" ? 0 : 1;
        SCOPED_TRACE(first + " first");

        TraceKeys(order[0]);
        EXPECT_EQ(board().TrueAnswersUserFind, Words{first});
        EXPECT_EQ(RowText(firstRow), first);
        EXPECT_EQ(RowText(1 - firstRow), "");
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(&key(i))) << "keys of the word leave for a moment";
        EXPECT_TRUE(Shown(&effect()));
        EXPECT_EQ(obj("/BoardUi/Success").GetComponent<sg::AudioSource>()->plays(), 1);
        EXPECT_FALSE(Shown(&winUi()));

        // Counted while the keys are off the tray, so a higher count after Settle must come from
        // their landing.
        const int floorSounds = obj("/Tray/Floor").GetComponent<sg::AudioSource>()->plays();
        // 1.4 s and then 0.2 s more bracket the 1.5 s absence: still gone at 1.4, back at 1.6.
        RunFor(1.4);
        EXPECT_FALSE(Shown(&key(0)));
        RunFor(0.2);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(&key(i))) << "back after 1.5 s";
        EXPECT_GT(key(0).Position().y, 1.5f) << "falling back from above";
        Settle();
        EXPECT_NEAR(key(0).Position().y, 0.2f, 0.05f);
        EXPECT_GT(obj("/Tray/Floor").GetComponent<sg::AudioSource>()->plays(), floorSounds);
        EXPECT_FALSE(Shown(&effect())) << "the effect shows 3.3 s";

        // Needs the keys back at rest, hence the Settle above. This second word completes the list
        // and so brings the win.
        TraceKeys(order[1]);
        EXPECT_EQ(RowText(0), "قفس");
        EXPECT_EQ(RowText(1), "سقف");
        EXPECT_TRUE(Shown(&winUi()));
        EXPECT_TRUE(Log::Contains("you win"));
    }
}

// Each row traces keys in one stroke and names the words it must find. In level 0, keys 0, 1, 0, 2
// give ق ف س because the second touch of key 0 adds nothing. In level 6, keys 1, 2, 1, 4 give only
// ل و ه, while 1, 2, 3, 4 use both ل keys and reach لوله.
TEST_F(BoardTest, TraceTable) {
    struct Case {
        const char* name;
        int level;
        std::vector<int> keys;
        Words found;
    };
    // Level 6 keys: گ ل و ل ه (two ل, keys 1 and 3).
    const Case cases[] = {
        {"a key left and touched again counts once", 0, {0, 1, 0, 2}, {"قفس"}},
        {"no answer", 0, {1, 0, 2}, {}},
        {"a tap on one key", 0, {0}, {}},
        {"both ل keys spell لوله", 6, {1, 2, 3, 4}, {"لوله"}},
        {"either ل may come first", 6, {3, 2, 1, 4}, {"لوله"}},
        {"one ل key cannot spell لوله", 6, {1, 2, 1, 4}, {}},
        {"هلو", 6, {4, 3, 2}, {"هلو"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        OpenLevel(c.level);
        TraceKeys(c.keys);
        EXPECT_EQ(board().TrueAnswersUserFind, c.found);
        // UserAnswer is static, so letters left in it would run into the next trace, even in
        // another test.
        EXPECT_EQ(AnwerMan::UserAnswer, "") << "the trace clears after the check";
        for (int i = 0; i < kKeys; ++i) EXPECT_FALSE(keyItem(i).isUsed) << i;
    }
}

TEST_F(BoardTest, AWordAlreadyFoundCountsNothing) {
    OpenLevel(0);
    TraceKeys({0, 1, 2});
    // Waits for the keys to return, otherwise the second trace would have nothing to touch and
    // would prove nothing.
    Settle();
    Log::Clear();
    TraceKeys({0, 1, 2});
    EXPECT_EQ(board().TrueAnswersUserFind, Words{"قفس"});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(&key(i)));
    // Still one play, from the first find; the repeated word is silent.
    EXPECT_EQ(obj("/BoardUi/Success").GetComponent<sg::AudioSource>()->plays(), 1);
    EXPECT_EQ(board().CheckForWords(), 0) << "an empty trace is no answer";
}

TEST_F(BoardTest, TheTraceLineShowsTheKeysInTheOrderTouched) {
    OpenLevel(0);
    Press(ScreenOfKey(2));
    // The press itself takes the key under it, before the pointer moves at all.
    EXPECT_EQ(AnwerMan::UserAnswer, "س");
    Glide(ScreenOfKey(0), 4);
    // The title and the highlight are read after one more frame, unlike UserAnswer, which is read
    // right after the press.
    Step();
    EXPECT_EQ(Title(), "سق");
    EXPECT_TRUE(key(2).GetChild(0)->GetChild(0)->activeSelf()) << "highlight while in the trace";
    Release();
    Step();
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(key(2).GetChild(0)->GetChild(0)->activeSelf());
}

TEST_F(BoardTest, AOneFrameFlickMeetsThreeKeysInPathOrder) {
    struct Case {
        const char* name;
        float fromX, toX;
        Words found;
    };
    // The keys lie at x = -3, 0 and 3, so a stroke from -5 to 5 meets ق ف س, an answer. The way
    // back meets س ف ق, which is none.
    const Case cases[] = {{"left to right", -5, 5, {"قفس"}}, {"right to left", 5, -5, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        OpenLevel(0);
        // Lay ق ف س in a row so that one straight stroke crosses all three.
        for (int i = 0; i < 3; ++i) key(i).SetPosition({-3.0f + 3.0f * static_cast<float>(i), 0.2f, 0});
        // Lets the moved keys come to rest before the stroke.
        RunFor(0.5);
        Press(ScreenOfWorld({c.fromX, 0, 0}));
        // A single move gives only the two end points, both off the keys, so the letters can come
        // only from testing the path between them.
        Move(ScreenOfWorld({c.toX, 0, 0}));
        // Has to be read before Release, which checks the trace and clears it.
        EXPECT_EQ(AnwerMan::UserAnswer, c.fromX < 0 ? "قفس" : "سفق");
        Release();
        EXPECT_EQ(board().TrueAnswersUserFind, c.found);
    }
}

TEST_F(BoardTest, TheLastKeyCountsWhenTheReleaseFrameHasNoPhysicsStep) {
    OpenLevel(0);
    Press(ScreenOfKey(0));
    Glide(ScreenOfKey(1), 4);
    // Frames so short that the next one is sure to have no fixed step.
    const int before = fixedSteps();
    while (fixedSteps() == before) Step(0.001f);
    // The loop stops right after a fixed step, so nearly a whole interval remains until the next
    // and a 1 ms frame cannot reach it.
    const int steps = fixedSteps();
    // Move and release are both queued before one Step, so the last key and the end of the trace
    // arrive in the same frame.
    sg::HeadlessInput::PointerMove(ScreenOfKey(2));
    sg::HeadlessInput::PointerUp();
    Step(0.001f);
    // Guards the premise: if a physics step had slipped in, the result below would not show what
    // the test is for.
    ASSERT_EQ(fixedSteps(), steps);
    EXPECT_EQ(board().TrueAnswersUserFind, Words{"قفس"});
}

TEST_F(BoardTest, ATraceBegunWhileTheKeysAreAwayStartsClean) {
    // "قفس" uses every key, so for 1.5 s no key is left on the tray.
    OpenLevel(0);
    TraceKeys({0, 1, 2});
    RunFor(0.5);
    Press(Empty());
    EXPECT_EQ(AnwerMan::UserAnswer, "");
    RunFor(2.5);  // held while the keys come back and land
    // The pointer has been down through the whole return, yet keys landing elsewhere on the tray
    // add no letter.
    EXPECT_EQ(Title(), "");
    // Keys 2, 0, 1 spell سقف, the answer still open, so the stroke begun on an empty tray ends in
    // the win.
    Glide(ScreenOfKey(2), 4);
    Glide(ScreenOfKey(0), 4);
    Glide(ScreenOfKey(1), 4);
    Release();
    EXPECT_EQ(board().TrueAnswersUserFind, (Words{"قفس", "سقف"}));
    EXPECT_TRUE(Shown(&winUi()));
}

TEST_F(BoardTest, InputOffTakesNoPress) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode ? "NoControlled" : "typeController 0");
        Fresh();
        OpenLevel(0);
        if (mode)
            pointer().NoControlled = true;
        else
            pointer().typeController = 0;
        TraceKeys({0, 1, 2});
        EXPECT_TRUE(board().TrueAnswersUserFind.empty());
        // The pointer still counts as up after a full press and release, so the press was ignored
        // and not merely left without a word.
        EXPECT_TRUE(PointerObjController::isMouseUpNow);
    }
}

TEST_F(BoardTest, WinShowsTheTutorialHintOnlyWhileTheTutorialIsOpen) {
    for (const char* state : {"0", "3"}) {
        SCOPED_TRACE(state);
        Fresh();
        OpenLevel(0);
        Put("HelperState", state);
        // One answer is marked found by hand, so the single one that 5 gold buys is the last and
        // wins the level.
        board().TrueAnswersUserFind = {"قفس"};
        Put("gold", "5");
        ASSERT_EQ(board().HelpMeByGold(), 0);
        EXPECT_TRUE(Shown(&winUi()));
        // The hint comes with a delay: not yet at 0.4 s, there at 0.6 s, and then only for state
        // "0".
        RunFor(0.4);
        EXPECT_FALSE(Shown(&helper()));
        RunFor(0.2);
        EXPECT_EQ(Shown(&helper()), std::string(state) == "0");
    }
}

// --- Gold help ----------------------------------------------------------------------------------

TEST_F(BoardTest, GoldHelpTable) {
    // The result is 0 for a sale, -1 when no answer is left and -2 when the gold is short of the
    // price of 5. With all found and 4 gold it is -1, so the missing answer takes precedence over
    // the missing gold and no message appears.
    struct Case {
        const char* name;
        const char* gold;
        Words foundBefore;
        int result;
        const char* goldAfter;
        int rowRevealed;  // -1: none
        bool message, win;
    };
    const Case cases[] = {
        {"4 gold", "4", {}, -2, "4", -1, true, false},
        {"5 gold", "5", {}, 0, "0", 0, false, false},
        {"first found: the next in list order", "10", {"قفس"}, 0, "5", 1, false, true},
        {"all found: nothing to sell", "10", {"قفس", "سقف"}, -1, "10", -1, false, false},
        {"all found with 4 gold", "4", {"قفس", "سقف"}, -1, "4", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        OpenLevel(0);
        Put("gold", c.gold);
        board().TrueAnswersUserFind = c.foundBefore;
        EXPECT_EQ(board().HelpMeByGold(), c.result);
        // Read from the disk, so the payment has to be saved by the time the call returns.
        EXPECT_EQ(OnDisk("gold"), c.goldAfter);
        // Words set in the found list by hand never filled their rows, so even a word found before
        // is expected to read empty here.
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(RowText(r), r == c.rowRevealed ? board().TrueAnswers[r] : "") << "row " << r;
        EXPECT_EQ(Shown(&popup()), c.message);
        if (c.message) {
            EXPECT_EQ(PopupText(), TextPool::Persian()[TextPool::kNotEnoughGold]);
        }
        EXPECT_EQ(Shown(&winUi()), c.win);
        if (c.rowRevealed >= 0) {
            // Unlike a traced word, a bought one stays in UserAnswer after the call.
            EXPECT_EQ(AnwerMan::UserAnswer, board().TrueAnswers[c.rowRevealed]);
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(&key(i))) << "a bought word leaves the keys";
            EXPECT_FALSE(Shown(&effect()));
        }
    }
}

// --- Blasts -------------------------------------------------------------------------------------

TEST_F(BoardTest, ABlastPushesOnlyTheKeysInPlay) {
    OpenLevel(6);
    TraceKeys({4, 3, 2});  // "هلو": keys 2, 3 and 4 go away for 1.5 s
    ASSERT_EQ(board().TrueAnswersUserFind, Words{"هلو"});
    const int before = fixedSteps();
    while (fixedSteps() == before) Step(0.001f);
    board().KeyBoardObjsPhysicsExplode();
    Step(0.001f);  // a frame without a fixed step keeps the push for the next one
    // Exactly one step since the count was taken, the one that ended the loop, so none has run
    // since the blast.
    ASSERT_EQ(fixedSteps(), before + 1);
    EXPECT_EQ(body(0).Velocity().x, 0.0f);
    // A frame as long as the fixed interval brings the one step that applies the push.
    Step(sg::Time::fixedDeltaTime);
    for (int i = 0; i < kKeys; ++i) {
        SCOPED_TRACE(i);
        // A force of 300 acting for one step gives v = 300 * dt / mass; with a step of 0.02 s and
        // a mass of 1 that would be 6. Keys 0 and 1 are in play and get it, keys 2 to 4 are away
        // and must stay at exactly 0.
        const float vx = body(i).Velocity().x;
        if (i < 2)
            EXPECT_NEAR(vx, 300.0f * sg::Time::fixedDeltaTime / body(i).mass, 0.1f);
        else
            EXPECT_EQ(vx, 0.0f);
    }
    // Taken while key 3 is away. Only x and z are compared after the fall, as a sideways push
    // would show there.
    const sg::Vec3 spot = key(3).Position() - sg::Vec3{0, 2, 0};
    // 1.5 s for the return and 2.5 s to fall and come to rest.
    RunFor(1.5 + 2.5);
    EXPECT_TRUE(Shown(&key(3)));
    EXPECT_NEAR(key(3).Position().x, spot.x, 0.05f) << "fell straight back, unpushed";
    EXPECT_NEAR(key(3).Position().z, spot.z, 0.05f);
}

TEST_F(BoardTest, AFloatingBlastTurnsGravityOffForEveryKey) {
    OpenLevel(6);
    TraceKeys({4, 3, 2});
    // Called while three keys are away; they are due back before the last check, which covers them
    // too.
    board().ChangePhysicsNow();
    RunFor(1.4);
    // Gravity outlasts the call: it is still on at 1.4 s and off by 1.6 s.
    EXPECT_TRUE(body(0).useGravity);
    RunFor(0.2);
    for (int i = 0; i < kKeys; ++i) EXPECT_FALSE(body(i).useGravity) << i;
}

}  // namespace
}  // namespace wordtest
