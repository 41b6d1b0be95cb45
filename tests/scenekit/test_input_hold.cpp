// Holds on a scene's input: counted, each given back only by its holder, delayed releases that
// fall due in game time (and are dropped when the panel opens again), and holds that go with
// their holder or their scene.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "scenekit/InputHold.h"

using namespace sg;
using kit::HoldKind;
using kit::InputHold;
using kit::InputHolds;

namespace {

class InputHoldTest : public sgtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        changes = 0;
        StartScene([](Scene& s) { s.CreateObject("Root"); });
    }
    InputHolds& holds() { return InputHolds::Of(scene()); }
    static void Count(Scene&) { ++changes; }
    static inline int changes = 0;
};

TEST_F(InputHoldTest, TheSceneIsHeldUntilEveryHolderHasGivenItsOwnBack) {
    InputHold prize, welcome;
    EXPECT_FALSE(holds().Any());
    prize.Take(scene());
    welcome.Take(scene());
    EXPECT_EQ(holds().Latest(), &welcome);
    // The daily prize closes while the welcome-back panel is still in front.
    prize.Release();
    EXPECT_TRUE(holds().Any());
    EXPECT_EQ(holds().Latest(), &welcome);
    // Closing it twice gives back nothing more: the other hold is not its to end.
    prize.Release();
    EXPECT_TRUE(welcome.Taken());
    welcome.Release();
    EXPECT_FALSE(holds().Any());
}

TEST_F(InputHoldTest, TakingAgainStaysOneHoldAndComesToTheFront) {
    InputHold first, second;
    first.Take(scene(), "first");
    second.Take(scene(), "second");
    first.Take(scene(), "first again");
    EXPECT_EQ(holds().Taken().size(), 2u);
    EXPECT_EQ(holds().Latest(), &first);
    EXPECT_EQ(holds().Latest()->Why(), "first again");
    first.Release();
    EXPECT_EQ(holds().Latest(), &second);
}

TEST_F(InputHoldTest, ADelayedReleaseFallsDueInGameTimeUnlessThePanelOpensAgain) {
    struct Case {
        const char* name;
        bool reopen;    // taken again 0.1 s after the close
        bool heldLate;  // still held 0.3 s after the close
    } cases[] = {{"closed", false, false}, {"opened again before its release", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputHold panel(HoldKind::Panel, &Count);
        panel.Take(scene());
        changes = 0;
        panel.ReleaseAfter(0.2f);
        Run(0.1);
        EXPECT_TRUE(panel.Taken());  // the closing press must not land on what is behind
        if (c.reopen) panel.Take(scene());
        Run(0.2);
        EXPECT_EQ(panel.Taken(), c.heldLate);
        EXPECT_EQ(holds().Any(), c.heldLate);
        // Whoever follows the holds heard once: of the release when it fell due, or of the take.
        EXPECT_EQ(changes, 1);
        panel.Release();
    }
}

TEST_F(InputHoldTest, KindsAreAskedApartAndTheLatestOfAKindAnswers) {
    InputHold panel, battle(HoldKind::Battle), outcome(HoldKind::Outcome);
    panel.Take(scene());
    battle.Take(scene());
    EXPECT_TRUE(holds().Any(HoldKind::Battle));
    EXPECT_FALSE(holds().Any(HoldKind::Outcome));
    EXPECT_EQ(holds().Latest(HoldKind::Panel), &panel);
    EXPECT_EQ(holds().Count(HoldKind::Panel), 1);
    battle.Release();
    outcome.Take(scene());
    EXPECT_EQ(holds().Latest(HoldKind::Outcome), &outcome);
    EXPECT_EQ(holds().Latest(HoldKind::Battle), nullptr);
}

TEST_F(InputHoldTest, ABattleOffersItsWayOutWithWhatItCosts) {
    InputHold battle(HoldKind::Battle);
    int left = 0;
    EXPECT_FALSE(battle.CanLeave());
    battle.SetLeave("a building", [&] { ++left; });
    battle.Take(scene());
    ASSERT_TRUE(battle.CanLeave());
    EXPECT_EQ(battle.LeaveCost(), "a building");
    battle.Leave();
    EXPECT_EQ(left, 1);
}

TEST_F(InputHoldTest, AHoldGoesWithItsHolderAndWithItsScene) {
    auto holder = std::make_unique<InputHold>();
    holder->Take(scene());
    holder.reset();  // the component that held it is gone
    EXPECT_FALSE(holds().Any());

    InputHold outlives(HoldKind::Panel, &Count);
    outlives.Take(scene());
    changes = 0;
    StartScene([](Scene& s) { s.CreateObject("Next"); });  // the scene is unloaded
    EXPECT_FALSE(outlives.Taken());
    EXPECT_EQ(outlives.HeldScene(), nullptr);
    EXPECT_FALSE(holds().Any());  // the next scene starts unheld
    outlives.Release();           // nothing left to give back, and no one told of it
    EXPECT_EQ(changes, 0);
}

}  // namespace
