// The colour reward game in the real city: buying a game, its turns and lightings, hits and
// misses, each prize, the end of the clock, and closing the game in the middle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "SmallGamesFixture.h"
#include "city/RewardMan.h"
#include "city/RewardOnClick.h"
#include "city/smallgames_colour_data.h"
#include "platform/device/Random.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "scenekit/TextPool.h"

using namespace sg;
namespace sgd = smallgames;

namespace {

class ColourGameTest : public smallgamestest::SmallGamesTest {
  protected:
    RewardMan& game() { return *scene().FindComponent<RewardMan>(true); }
    // Opens the game from its entry in the city's games panel.
    void OpenGame() {
        Click("/Canvas/Extras/Games");
        Click("/Canvas/Games/Card/ColourGame");
    }
    // Opens it and presses Start; `pressedAt` is the time of the press.
    void OpenAndStart() {
        OpenGame();
        Click("/Canvas/ColourGamePanel/Controls/Start");
        pressedAt = Now();
    }
    // Runs until an item lights (at most `limit` seconds); its index, or -1.
    int RunUntilLit(double limit = 10) {
        const double end = Now() + limit;
        while (Now() < end) {
            Step();
            for (size_t i = 0; i < game().gg_item.size(); ++i)
                if (Tap(i).IsActive > 0) return static_cast<int>(i);
        }
        return -1;
    }
    RewardOnClick& Tap(size_t item) { return *game().gg_item[item]->GetComponent<RewardOnClick>(); }
    // A press on an item through the real input path: the board camera's ray onto its box.
    void PressItem(size_t item) {
        Camera* cam = Camera::Main();
        ASSERT_NE(cam, nullptr);
        const Vec3 p = cam->WorldToScreenPoint(game().gg_item[item]->Position());
        ASSERT_GT(p.z, 0);
        HeadlessInput::PointerDown({p.x, p.y});
        Step();
        HeadlessInput::PointerUp();
        Step();
    }
    int Gold() { return std::stoi(Saved("gold").value_or("-1")); }
    float Money() { return std::stof(Saved("money").value_or("-1")); }

    double pressedAt = 0;
};

// --- The board as the scene builds it ---------------------------------------------------------------

TEST_F(ColourGameTest, TheCityHandsItsManagerTheGameAndTheBoardIsComplete) {
    PlayingCity();
    RewardMan& g = game();
    EXPECT_EQ(top().manGG.Get(), &g);
    EXPECT_EQ(top().gg_uiPanelReward.Get(), g.gg_uiPanelReward.Get());
    EXPECT_EQ(g.man.Get(), &top());
    EXPECT_FALSE(g.gameObject().activeSelf());  // closed until the player opens it
    EXPECT_FALSE(Shown("/Canvas/ColourGamePanel"));
    // Lists the game indexes by random draws: never empty, and a picture for every prize kind.
    ASSERT_EQ(g.colors.size(), 4u);
    ASSERT_EQ(g.gg_item.size(), static_cast<size_t>(sgd::kItemCount));
    ASSERT_EQ(g.sp_reward.size(), 3u);
    for (const ObjectRef& item : g.gg_item) {
        ASSERT_TRUE(item);
        ASSERT_NE(item->GetComponent<RewardOnClick>(), nullptr);
        EXPECT_EQ(item->GetComponent<RewardOnClick>()->man.Get(), &g);
        ASSERT_GE(item->ChildCount(), 1);
        EXPECT_NE(item->GetChild(0)->GetComponent<SpriteRenderer>(), nullptr);
    }
    for (const ObjectRef& o :
         {g.gg_gemAnim, g.Prg_ui, g.btn_start, g.txt_rewardVal, g.gg_img_reward, g.img_prog, g.gg_mainItem,
          g.GG_RES, g.txt_time, g.txt_result, g.gg_cityExtras})
        EXPECT_TRUE(o);
    EXPECT_TRUE(g.audioStart && g.audioSetEvent && g.audioSetEventClick);
}

// Lists that the scene data left short: nothing is drawn out of range and nothing is charged.
TEST_F(ColourGameTest, ABoardWithShortListsNeitherCrashesNorCharges) {
    PlayingCity();
    OpenGame();
    RewardMan& g = game();
    g.sp_reward.resize(1);  // a picture for money only
    g.EventNumber = sgd::kPrizeTime;
    g.StartButton();  // not running: nothing happens
    EXPECT_EQ(g.EventNumber, sgd::kPrizeTime);
    g.running = true;
    for (int i = 0; i < 50; ++i) g.StartButton();  // every kind, some without a picture
    g.CancelInvoke();
    g.colors.clear();
    g.SetColor();
    g.SetColorFirst();
    g.running = false;
    g.ResetGame();
    g.Starting();
    EXPECT_FALSE(g.running);
    EXPECT_EQ(Gold(), 4);
}

// --- Buying a game ------------------------------------------------------------------------------------

TEST_F(ColourGameTest, OneGoldBuysAGameAndTooLittleGoldSaysSo) {
    struct Case {
        std::optional<std::string> gold;
        bool starts;
        std::optional<std::string> goldAfter;
    } cases[] = {
        {"1", true, "0"},
        {"4", true, "3"},
        {"0", false, "0"},
        {"-3", false, "-3"},
        {std::nullopt, false, std::nullopt},
        {"2.0E+00", true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold.value_or("absent"));
        NewInstall();
        SaveCity();
        Put("gold", c.gold);
        OpenCity();
        OpenAndStart();
        EXPECT_EQ(game().running, c.starts);
        EXPECT_EQ(Saved("gold"), c.goldAfter);
        EXPECT_EQ(Message(), c.starts ? "" : style::Text(TextPool::kNotEnoughGold));
        EXPECT_EQ(Shown("/Canvas/ColourGamePanel/Controls/Start"), !c.starts);
        EXPECT_EQ(Shown("/Canvas/ColourGamePanel/Controls/Clock"), c.starts);
        EXPECT_EQ(Shown("/Canvas/ColourGamePanel/GoldSpent"), c.starts);
        // Nothing runs without a paid start.
        RunFor(4);
        EXPECT_EQ(game().EventNumber > 0, c.starts);
    }
}

TEST_F(ColourGameTest, ASecondStartBuysNothing) {
    PlayingCity();
    OpenAndStart();
    game().Starting();
    EXPECT_EQ(Gold(), 3);
    RunFor(1.1);
    game().Starting();  // during the first turn
    EXPECT_EQ(Gold(), 3);
}

TEST_F(ColourGameTest, OpensOnlyFromThePlayingCityAndHoldsItsTaps) {
    PlayingCity();
    {
        city::CityHold other;  // another panel in front
        other.Take(scene());
        OpenGame();
        EXPECT_FALSE(game().gameObject().activeSelf());
    }
    OpenGame();
    EXPECT_TRUE(game().gameObject().activeSelf());
    EXPECT_TRUE(Shown("/Canvas/ColourGamePanel"));
    EXPECT_TRUE(top().IsInReward);
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    EXPECT_FALSE(Shown("/Canvas/Extras"));
    EXPECT_EQ(Camera::Main()->gameObject().Path(), "/ColourGame/Camera");
    Click("/Canvas/ColourGamePanel/Controls/Close");
    EXPECT_FALSE(game().gameObject().activeSelf());
    EXPECT_FALSE(Shown("/Canvas/ColourGamePanel"));
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
    EXPECT_TRUE(Shown("/Canvas/Extras"));
    EXPECT_FALSE(top().IsInReward);
}

// --- Turns, lightings and the clock -------------------------------------------------------------------

TEST_F(ColourGameTest, TheFirstLightingComesThreeSecondsAfterThePressThenOneEveryOneAndAHalf) {
    PlayingCity();
    OpenAndStart();
    RunUntil(pressedAt + 0.95);
    EXPECT_EQ(game().EventNumber, 0);  // the gold animation's second: no turn, the clock still
    EXPECT_FLOAT_EQ(game().timer, 40);
    RunUntil(pressedAt + 2.95);
    EXPECT_GT(game().EventNumber, 0);
    EXPECT_FALSE(Shown("/Canvas/ColourGamePanel/GoldSpent"));
    EXPECT_EQ(game().colorSelectedForItem, -1);
    ASSERT_GE(RunUntilLit(), 0);
    EXPECT_NEAR(Now() - pressedAt, 3.0, 0.02);
    // Lit for FinishEventTimer (1 s), then all dark for 0.5 s.
    RunFor(0.97);
    EXPECT_GE(game().colorSelectedForItem, 0);
    RunFor(0.05);
    EXPECT_EQ(game().colorSelectedForItem, -1);
    for (size_t i = 0; i < game().gg_item.size(); ++i) EXPECT_EQ(Tap(i).IsActive, 0);
    ASSERT_GE(RunUntilLit(), 0);
    EXPECT_NEAR(Now() - pressedAt, 4.5, 0.02);
}

TEST_F(ColourGameTest, PrizeDieGivesGoldOnOneFaceTimeOnOneAndMoneyOnTheRest) {
    struct Case {
        int face, kind;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}};
    for (const Case& c : cases) EXPECT_EQ(RewardMan::PrizeKindOf(c.face), c.kind) << c.face;

    // The amounts of each kind stay inside their ranges and reach both ends.
    PlayingCity();
    struct Range {
        int kind, lo, hi;
    } ranges[] = {{1, 70, 199}, {2, 1, 1}, {3, 5, 14}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.kind);
        std::set<int> seen;
        game().EventNumber = r.kind;
        for (int i = 0; i < 4000; ++i) {
            game().SetRewardValue();
            seen.insert(game().rewardValue);
        }
        EXPECT_EQ(*seen.begin(), r.lo);
        EXPECT_EQ(*seen.rbegin(), r.hi);
        EXPECT_EQ(static_cast<int>(seen.size()), r.hi - r.lo + 1);
    }
}

// --- Hits and misses ----------------------------------------------------------------------------------

TEST_F(ColourGameTest, AHitPaysItsPrizeAtOnceAndTheNextTurnComesTwoSecondsLater) {
    struct Case {
        int kind, amount;
        float money;
        int gold;
        float timerGain;
    } cases[] = {
        {1, 150, 1150, 3, 0},
        {2, 1, 1000, 4, 0},
        {3, 10, 1000, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        NewInstall();
        PlayingCity();
        OpenAndStart();
        const int lit = RunUntilLit();
        ASSERT_GE(lit, 0);
        RewardMan& g = game();
        // The turn's prize and the lit item in the main colour.
        g.EventNumber = g.ClickEventNumber = c.kind;
        g.rewardValue = c.amount;
        g.colorSelectedForMainItem = g.colorSelectedForItem;
        const float timer = g.timer;
        PressItem(lit);
        EXPECT_FLOAT_EQ(Money(), c.money);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_NEAR(g.timer, timer + c.timerGain, 0.001f);  // and the clock stopped with the hit
        EXPECT_EQ(g.EventNumber, 0);
        EXPECT_EQ(g.colorSelectedForItem, -1);
        EXPECT_EQ(kit::TextOf(g.txt_rewardVal.Get()), " ");
        EXPECT_EQ(g.gg_img_reward->GetComponent<SpriteRenderer>()->sprite, "");
        EXPECT_NEAR(g.FinishEventTimer, 0.93f, 1e-5f);
        // A second tap on the same item pays nothing more.
        PressItem(lit);
        EXPECT_FLOAT_EQ(Money(), c.money);
        EXPECT_EQ(Gold(), c.gold);
        // The pause: no turn, the clock still, for 2 s; then a new turn with its prize shown.
        const double hitAt = Now();
        RunUntil(hitAt + 1.9);
        EXPECT_EQ(g.EventNumber, 0);
        EXPECT_NEAR(g.timer, timer + c.timerGain, 0.001f);
        RunUntil(hitAt + 2.05);
        EXPECT_GT(g.EventNumber, 0);
        EXPECT_NE(kit::TextOf(g.txt_rewardVal.Get()), " ");
    }
}

TEST_F(ColourGameTest, MissesCostNothing) {
    PlayingCity();
    OpenAndStart();
    const int lit = RunUntilLit();
    ASSERT_GE(lit, 0);
    RewardMan& g = game();
    // A dark item, and the lit item in another colour.
    g.colorSelectedForMainItem = g.colorSelectedForItem;
    PressItem((lit + 1) % g.gg_item.size());
    g.colorSelectedForMainItem = (g.colorSelectedForItem + 1) % 4;
    PressItem(lit);
    EXPECT_FLOAT_EQ(Money(), 1000);
    EXPECT_EQ(Gold(), 3);
    EXPECT_GT(g.EventNumber, 0);  // the turn goes on
    EXPECT_FLOAT_EQ(g.FinishEventTimer, 1);
}

TEST_F(ColourGameTest, EveryHitShortensTheLightingDownToNineHundredths) {
    PlayingCity();
    OpenAndStart();
    RewardMan& g = game();
    float expected = 1.0f;
    for (int hit = 1; hit <= 15; ++hit) {
        SCOPED_TRACE(hit);
        g.ClickEventNumber = sgd::kPrizeTime;
        g.rewardValue = 0;
        g.AfterClickEvent();
        if (expected > 0.1f) expected -= 0.07f;
        EXPECT_NEAR(g.FinishEventTimer, expected, 1e-5f);
    }
    EXPECT_NEAR(g.FinishEventTimer, 0.09f, 1e-5f);
    // The next turn lights every 0.59 s.
    RunFor(2.05);
    ASSERT_GE(RunUntilLit(), 0);
    const double first = Now();
    RunFor(0.2);
    ASSERT_GE(RunUntilLit(), 0);
    EXPECT_NEAR(Now() - first, 0.59, 0.02);
}

// --- The end of the clock ------------------------------------------------------------------------------

TEST_F(ColourGameTest, TheGameEndsWhenItsFortySecondsRunOut) {
    PlayingCity();
    OpenAndStart();
    RewardMan& g = game();
    RunUntil(pressedAt + 1 + 39.8);
    EXPECT_TRUE(g.running);
    EXPECT_FALSE(Shown("/Canvas/ColourGamePanel/Result"));
    EXPECT_NEAR(g.gg_img_reward ? g.img_prog->GetComponent<Image>()->fillAmount() : 0, 0.2f / 40, 0.01f);
    RunUntil(pressedAt + 1 + 40);
    EXPECT_TRUE(Shown("/Canvas/ColourGamePanel/Result"));
    EXPECT_FALSE(g.running);
    EXPECT_EQ(g.EventNumber, 0);
    // Nothing lights any more, and the start button waits for a reopen or "play again".
    RunFor(5);
    EXPECT_EQ(g.colorSelectedForItem, -1);
    EXPECT_FALSE(Shown("/Canvas/ColourGamePanel/Controls/Start"));
    g.Starting();
    EXPECT_EQ(Gold(), 3);
    Click("/Canvas/ColourGamePanel/Result/Card/Again");
    EXPECT_TRUE(Shown("/Canvas/ColourGamePanel/Controls/Start"));
    EXPECT_FLOAT_EQ(g.timer, 40);
}

TEST_F(ColourGameTest, TheClockEndingWhileAnItemIsLitDarkensItAndNoTapPays) {
    PlayingCity();
    OpenAndStart();
    const int lit = RunUntilLit();
    ASSERT_GE(lit, 0);
    RewardMan& g = game();
    g.colorSelectedForMainItem = g.colorSelectedForItem;
    g.timer = 0.11f;
    Step();
    Step();
    EXPECT_FALSE(g.running);
    EXPECT_EQ(g.ClickEventNumber, 0);
    EXPECT_EQ(Tap(lit).IsActive, 0);
    EXPECT_EQ(g.gg_item[lit]->GetComponent<SpriteRenderer>()->color, sgd::kDarkItem);
    PressItem(lit);
    g.ClickEventNumber = sgd::kPrizeMoney;  // even a stale prize kind pays nothing after the end
    g.AfterClickEvent();
    EXPECT_FLOAT_EQ(Money(), 1000);
}

TEST_F(ColourGameTest, TimePrizesAddToTheClockAndMayLiftItAboveForty) {
    PlayingCity();
    OpenAndStart();
    RewardMan& g = game();
    ASSERT_GE(RunUntilLit(), 0);
    g.timer = 3;
    g.ClickEventNumber = sgd::kPrizeTime;
    g.rewardValue = 10;
    g.AfterClickEvent();
    EXPECT_FLOAT_EQ(g.timer, 13);
    g.timer = 39;
    RunFor(2.05);  // the next turn
    ASSERT_GE(RunUntilLit(), 0);
    g.ClickEventNumber = sgd::kPrizeTime;
    g.rewardValue = 14;
    g.AfterClickEvent();
    RunFor(2.05);
    EXPECT_GT(g.timer, 50);
    EXPECT_FLOAT_EQ(g.img_prog->GetComponent<Image>()->fillAmount(), 1);
}

// --- Closing in the middle -----------------------------------------------------------------------------

TEST_F(ColourGameTest, ClosingMidGameCancelsItsTimedCallsAndAReopenPlaysNothingUnpaid) {
    struct Case {
        const char* when;
        double closeAfter;  // seconds after the press
    } cases[] = {{"before the first turn", 0.5},
                 {"before the first lighting", 2},
                 {"while an item is lit", 3.2},
                 {"in the pause after a hit", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        NewInstall();
        PlayingCity();
        OpenAndStart();
        RewardMan& g = game();
        if (c.closeAfter < 0) {
            ASSERT_GE(RunUntilLit(), 0);
            g.ClickEventNumber = sgd::kPrizeMoney;
            g.AfterClickEvent();
        } else {
            RunUntil(pressedAt + c.closeAfter);
        }
        const float money = Money();
        Click("/Canvas/ColourGamePanel/Controls/Close");
        EXPECT_FALSE(g.running);
        for (const char* op : {"StartButton", "SetColor", "EndClickEvent"})
            EXPECT_FALSE(g.IsInvoking(op)) << op;
        // Hidden, nothing fires.
        RunFor(6);
        EXPECT_EQ(g.EventNumber, 0);
        EXPECT_EQ(g.colorSelectedForItem, -1);
        // Reopened: the board waits for a paid start; tapping everything pays nothing.
        OpenGame();
        for (int second = 0; second < 8; ++second) {
            for (size_t i = 0; i < g.gg_item.size(); ++i) PressItem(i);
            RunFor(1);
            EXPECT_EQ(g.EventNumber, 0);
            EXPECT_EQ(g.colorSelectedForItem, -1);
        }
        EXPECT_FLOAT_EQ(Money(), money);
        EXPECT_EQ(Gold(), 3);
        EXPECT_TRUE(Shown("/Canvas/ColourGamePanel/Controls/Start"));
        EXPECT_FLOAT_EQ(g.timer, 40);
    }
}

}  // namespace
