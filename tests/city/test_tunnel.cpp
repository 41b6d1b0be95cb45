// The tunnel game in the real city: paid steps with and without gold and energy, the path's
// marks to its end and past it, damaged progress, and the cameras and menus of opening and
// closing (also reopened during the way back up).
#include <gtest/gtest.h>

#include "SmallGamesFixture.h"
#include "city/TunnelDoor.h"
#include "city/TunnelMan.h"
#include "city/smallgames_colour_data.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteRenderer.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/TextPool.h"

using namespace sg;
namespace sgd = smallgames;

namespace {

// Drives the tunnel through the same buttons a player uses, then checks three kinds of result: the
// saved values, the text and objects on screen, and which camera is the main one.
class TunnelTest : public smallgamestest::SmallGamesTest {
  protected:
    // Looked up anew on each call, because the tests that loop over cases open the city again for
    // every row. A reference is kept only in tests that open the city once.
    TunnelMan& tunnel() { return *scene().FindComponent<TunnelMan>(true); }
    // In from the city's games panel: the tunnel card, then its way in.
    void Open() {
        // Each click needs what the one before it brought up, so the order is fixed, and a city
        // must already be open.
        Click("/Canvas/Extras/Games");
        Click("/Canvas/Games/Card/Tunnel");
        Click("/Canvas/TunnelHint/Enter");
        Step();  // the panel's first frame
    }
    // Path children marked as taken: dots green, milestones showing the reached picture.
    int Marked() {
        // The start of the path counts too, so an untouched tunnel gives 1, not 0. Every child of
        // the path must carry a SpriteRenderer. The two conditions are joined before the addition,
        // so a child adds at most one.
        int n = 0;
        GameObject* points = tunnel().Points.Get();
        for (int i = 0; i < points->ChildCount(); ++i) {
            const auto* sr = points->GetChild(i)->GetComponent<SpriteRenderer>();
            n += sr->color == sgd::kDotTaken || sr->sprite == sgd::kMilestoneReached;
        }
        return n;
    }
    std::string Cost() { return kit::TextOf(tunnel().txt_cost.Get()); }
    // Gives the path of the object holding the main camera, or "none" when there is no main
    // camera, so that a failed comparison prints a readable name.
    std::string MainCamera() {
        Camera* cam = Camera::Main();
        return cam ? cam->gameObject().Path() : "none";
    }
};

TEST_F(TunnelTest, AStepCostsGoldAndEnergyAndPaysGlory) {
    // The rows fix the price at 10 gold plus 2 for each step already taken, with 2 energy and a
    // reward of 10 glory per step. At level 5 the price is 20: 20 gold falls to 0, energy 9 to 7,
    // glory rises from 20 to 30, and the next price shown is 22.
    struct Case {
        const char* name;
        // Values are given as saved text so that rows can hold malformed numbers; nullopt stands
        // for a key that is not there.
        std::optional<std::string> level, gold, energy;
        bool taken;
        const char* message;  // pool text shown, or none
        // Expected values after the click. In a refused row they equal the starting ones, so a
        // refusal must take nothing, and even the unreadable level "x" must stay as it was saved.
        const char* goldAfter;
        const char* energyAfter;
        const char* gloryAfter;
        const char* levelAfter;
        const char* costAfter;
    } cases[] = {
        {"first step", "0", "10", "2", true, nullptr, "0", "0", "30", "1", "12"},
        {"sixth step", "5", "20", "9", true, nullptr, "0", "7", "30", "6", "22"},
        {"too little gold", "5", "19", "9", false, "gold", "19", "9", "20", "5", "20"},
        {"too little energy first", "0", "999", "1", false, "energy", "999", "1", "20", "0", "10"},
        {"neither: energy first", "3", "0", "0", false, "energy", "0", "0", "20", "3", "16"},
        {"gold as decimal text", "0", "1.2E+01", "2", true, nullptr, "2", "0", "30", "1", "12"},
        // Damaged progress counts as no steps taken: never a negative price that pays gold.
        {"level absent", std::nullopt, "10", "2", true, nullptr, "0", "0", "30", "1", "12"},
        {"level negative", "-10", "10", "2", true, nullptr, "0", "0", "30", "1", "12"},
        {"level not a number", "x", "5", "2", false, "gold", "5", "2", "20", "x", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a clean install, so nothing saved by the previous row carries
        // over. The row's values go in after SaveCity, which would otherwise write over them, and
        // before OpenCity, so the city opens with them.
        NewInstall();
        SaveCity();
        Put("tunnelGameLevel", c.level);
        Put("gold", c.gold);
        Put("energy", c.energy);
        OpenCity();
        Open();
        Click("/Canvas/TunnelPanel/Controls/Advance");
        const std::string message = c.message == nullptr ? ""
                                    : std::string(c.message) == "gold"
                                        ? style::Text(TextPool::kNotEnoughGold)
                                        : style::Text(TextPool::kNotEnoughEnergy);
        EXPECT_EQ(Message(), message);
        EXPECT_EQ(Saved("gold"), c.goldAfter);
        EXPECT_EQ(Saved("energy"), c.energyAfter);
        EXPECT_EQ(Saved("glory"), c.gloryAfter);
        EXPECT_EQ(Saved("tunnelGameLevel").value_or("absent"), c.levelAfter);
        EXPECT_EQ(Cost(), style::Digits(c.costAfter));
        EXPECT_EQ(Shown("/Canvas/TunnelPanel/StepReward"), c.taken);
        if (c.taken) {
            EXPECT_EQ(kit::TextOf(top().txt_gloryNumber.Get()), style::Digits(c.gloryAfter));
            EXPECT_TRUE(top().gg_Glory->ActiveInHierarchy());
            EXPECT_TRUE(top().gg_star->GetChild(0)->activeSelf());
            EXPECT_TRUE(top().gg_medal->GetChild(0)->activeSelf());
            // Brackets the time the reward stays up: still there 1.9 seconds after the click, gone
            // by 2.05.
            RunFor(1.9);
            EXPECT_TRUE(Shown("/Canvas/TunnelPanel/StepReward"));
            RunFor(0.15);
            EXPECT_FALSE(Shown("/Canvas/TunnelPanel/StepReward"));
        }
    }
}

TEST_F(TunnelTest, ThePathIsMarkedUpToTheStepsTakenAndWholeBeyondItsEnd) {
    struct Case {
        std::optional<std::string> level;
        int marked;
    } cases[] = {{"0", 1}, {"7", 8}, {"30", 31}, {"100", 31}, {"-4", 1}, {std::nullopt, 1}};
    // The count is the level plus one for the start, held between 1 and 31: level 7 marks 8, level
    // 30 fills the path, level 100 marks no more than that, and -4 counts as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.value_or("absent"));
        NewInstall();
        SaveCity();
        Put("tunnelGameLevel", c.level);
        OpenCity();
        Open();
        EXPECT_EQ(Marked(), c.marked);
    }
    // The path as built: the start, then thirty steps with a milestone every fifth.
    GameObject* points = tunnel().Points.Get();
    // An assertion that ends the test, since the lookups below reach up to index 30 and need the
    // full path to be there.
    ASSERT_EQ(points->ChildCount(), sgd::kPathSteps);
    EXPECT_EQ(points->GetChild(0)->name, "dots");
    EXPECT_EQ(points->GetChild(5)->name, "big dot");
    EXPECT_EQ(points->GetChild(30)->name, "big dot");
    EXPECT_EQ(points->GetChild(29)->name, "dots");
}

TEST_F(TunnelTest, StepsGoOnPastTheEndOfThePathAtRisingPrices) {
    SaveCity();
    Put("tunnelGameLevel", "30");
    // Only the gold is set here; the energy for both steps comes from the saved city.
    Put("gold", "200");
    OpenCity();
    Open();
    EXPECT_EQ(Cost(), style::Digits("70"));
    Click("/Canvas/TunnelPanel/Controls/Advance");
    Click("/Canvas/TunnelPanel/Controls/Advance");
    EXPECT_EQ(Saved("gold"), "58");  // 200 - 70 - 72
    EXPECT_EQ(Saved("tunnelGameLevel"), "32");
    EXPECT_EQ(Cost(), style::Digits("74"));
    // The marks stop at the end of the path, while the step counter below goes on to 32.
    EXPECT_EQ(Marked(), sgd::kPathSteps);
    EXPECT_EQ(kit::TextOf(tunnel().txt_steps.Get()), style::Digits("32"));
}

TEST_F(TunnelTest, OpeningSwapsTheCamerasAndClosingFliesBackBeforeTheMenusReturn) {
    PlayingCity();
    TunnelMan& t = tunnel();
    // Read before opening, because the tunnel replaces the main camera; the end of the test
    // compares against it.
    const std::string cityCamera = MainCamera();
    Open();
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    EXPECT_EQ(MainCamera(), "/TunnelCamera");
    EXPECT_FALSE(t.Cam1->activeSelf());
    // The inactive city camera already waits at the return position, which is where the flight
    // back has to end.
    EXPECT_EQ(t.Cam1->Position(), t.firstTargetPos);
    EXPECT_FALSE(Shown("/Canvas/MenuBar"));
    EXPECT_FALSE(Shown("/Canvas/Extras"));
    EXPECT_FALSE(Shown("/Canvas/TunnelHint"));
    EXPECT_TRUE(Shown("/Canvas/TunnelPanel"));

    Click("/Canvas/TunnelPanel/Controls/Back");
    // Play resumes and the panel goes at once, but the exit camera keeps the view for 3 seconds
    // before the city camera and the menus return. The checks at 2.9 and 3.0 pin down that moment.
    const double closedAt = Now();
    EXPECT_EQ(TopGameMan::GamePlayState, 1);
    EXPECT_FALSE(Shown("/Canvas/TunnelPanel"));
    RunUntil(closedAt + 2.9);
    EXPECT_EQ(MainCamera(), "/TunnelExitCamera");
    EXPECT_FALSE(t.Cam1->activeSelf());
    EXPECT_FALSE(Shown("/Canvas/MenuBar"));
    RunUntil(closedAt + 3.0);
    EXPECT_EQ(MainCamera(), cityCamera);
    EXPECT_TRUE(t.Cam1->activeSelf());
    EXPECT_FALSE(t.Cam4->activeSelf());
    EXPECT_TRUE(Shown("/Canvas/MenuBar"));
    EXPECT_TRUE(Shown("/Canvas/Extras"));
    // The flight ends where the city camera now stands, looking as it looks.
    EXPECT_LT((t.Cam4->Position() - t.firstTargetPos).Length(), 0.01f);
}

TEST_F(TunnelTest, ReopenedDuringTheWayBackTheTunnelStaysInView) {
    PlayingCity();
    TunnelMan& t = tunnel();
    Open();
    Click("/Canvas/TunnelPanel/Controls/Back");
    const double closedAt = Now();
    // One second into the three-second flight, so the first closing is still unfinished when the
    // tunnel opens again.
    RunUntil(closedAt + 1);
    t.GoToTunnel();  // as the entrance does (the extras are still away)
    // Half a second past the moment the first closing would have ended. Had the reopening not
    // cancelled it, the city camera and menus would be back by now.
    RunUntil(closedAt + 3.5);
    EXPECT_EQ(MainCamera(), "/TunnelCamera");
    EXPECT_FALSE(t.Cam1->activeSelf());
    EXPECT_FALSE(t.Cam4->activeSelf());
    EXPECT_FALSE(Shown("/Canvas/MenuBar"));
    EXPECT_FALSE(Shown("/Canvas/Extras"));
    EXPECT_EQ(TopGameMan::GamePlayState, -1);
    // Closed again, the city comes back with the menus it had.
    Click("/Canvas/TunnelPanel/Controls/Back");
    RunFor(3.0);
    // The menus were already hidden at the second opening. This fails if that opening recorded
    // them as hidden and the closing then restored that state.
    EXPECT_TRUE(t.Cam1->activeSelf());
    EXPECT_TRUE(Shown("/Canvas/MenuBar"));
    EXPECT_TRUE(Shown("/Canvas/Extras"));
}

TEST_F(TunnelTest, OpensOnlyFromThePlayingCityAtNormalSpeed) {
    PlayingCity();
    struct Case {
        const char* name;
        bool held;
        // Each row breaks one condition and leaves the other normal, so a refusal can be traced to
        // a single cause.
        float timeScale;
    } cases[] = {{"a panel in front", true, 1}, {"slowed down", false, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        city::CityHold other;
        if (c.held) other.Take(scene());
        // Read after the hold is taken, so the comparison below shows only what GoToTunnel
        // changes.
        const int state = TopGameMan::GamePlayState;
        Time::timeScale = c.timeScale;
        tunnel().GoToTunnel();
        EXPECT_FALSE(Shown("/Canvas/TunnelPanel"));
        EXPECT_EQ(TopGameMan::GamePlayState, state);
    }
}

TEST_F(TunnelTest, ATapOnTheEntranceInTheCityOpensTheTunnel) {
    SaveCity();
    OpenCity();
    // A restored, playing city shows the entrance; the rig looks at it from the return view.
    GameObject& entrance = *top().TunnelObj;
    ASSERT_TRUE(entrance.ActiveInHierarchy());
    GameObject* door = entrance.FindChild("Door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->GetComponent<TunnelDoor>(), nullptr);
    // The camera is placed first and given a frame, because the tap point is worked out from its
    // view of the door.
    tunnel().Cam1->SetPosition(tunnel().firstTargetPos);
    Step();
    const Vec3 p = Camera::Main()->WorldToScreenPoint(door->Position());
    // A point behind the camera also projects to screen coordinates; a positive depth shows the
    // door is really in front.
    ASSERT_GT(p.z, 0);
    HeadlessInput::PointerDown({p.x, p.y});
    // Press and release each get a frame of their own, so the input is seen going down and then
    // up.
    Step();
    HeadlessInput::PointerUp();
    Step();
    EXPECT_TRUE(Shown("/Canvas/TunnelPanel"));
    EXPECT_EQ(MainCamera(), "/TunnelCamera");
}

}  // namespace
