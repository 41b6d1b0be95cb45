// The rail ride: stops, tasks and the end of the ride.
#include <gtest/gtest.h>

#include <cmath>

#include "DroneFixture.h"
#include "drone/ProgressClicker.h"
#include "drone/RailShooterController.h"
#include "platform/core/Time.h"

using namespace sgtest;

namespace {

class RailTest : public EngineFixture {
  protected:
    RailShooterController* ride = nullptr;
    sg::GameObject* task = nullptr;
    sg::GameObject* rig = nullptr;
    void Open(std::vector<sg::Vec3> stops, sg::Vec3 start = {}) {
        StartScene([&, stops, start](sg::Scene& s) {
            sg::GameObject& r = s.CreateObject("Rig");
            r.localPosition = start;
            ride = r.AddComponent<RailShooterController>();
            task = &s.CreateObject("Task");
            task->SetActive(false);
            ride->gg_obj_en_progress = task;
            ride->gg_obj_winTask = &s.CreateObject("Win");
            ride->gg_obj_LostTask = &s.CreateObject("Lost");
            ride->gg_obj_winTask->SetActive(false);
            ride->gg_obj_LostTask->SetActive(false);
            for (size_t i = 0; i < stops.size(); ++i) {
                sg::GameObject& w = s.CreateObject("W" + std::to_string(i));
                w.localPosition = stops[i];
                ride->waypoints.push_back(&w);
            }
            rig = &r;
        });
        ride->Begin();
    }
    // Runs until the ride waits at a stop with its task shown (or `limit` seconds pass).
    bool RunToTask(double limit = 20) {
        for (int i = 0; i < limit * 60; ++i) {
            Step();
            if (ride->isWaiting && task->activeSelf()) return true;
        }
        return false;
    }
    bool Finite() {
        const sg::Quat q = rig->Rotation();
        const sg::Vec3 p = rig->Position();
        return std::isfinite(q.x + q.y + q.z + q.w) && std::isfinite(p.x + p.y + p.z);
    }
};

}  // namespace

TEST_F(RailTest, ThreeWaypointsMakeThreeStopsAndTheRideStaysAtTheThird) {
    Open({{0, 0, 3}, {3, 0, 3}, {3, 0, 6}});
    EXPECT_TRUE(task->activeSelf());  // the first task is shown at the start
    Run(1);
    EXPECT_TRUE(sg::Near(rig->Position(), {}));  // nothing moves before it is answered
    int stops = 0;
    for (int leg = 0; leg < 3; ++leg) {
        if (leg == 0)
            ride->IsClickSuccess();
        else
            ride->IsClickLost();
        ASSERT_TRUE(RunToTask()) << leg;
        ++stops;
        EXPECT_EQ(ride->currentIndex, leg + 1);
        EXPECT_TRUE(sg::Near(rig->Position(), ride->waypoints[static_cast<size_t>(leg)]->Position(), 0.11f));
    }
    EXPECT_EQ(stops, 3);
    ride->IsClickSuccess();
    EXPECT_EQ(ride->doneType, 1);
    EXPECT_TRUE(ride->gg_obj_winTask->activeSelf());
    Run(2);
    EXPECT_TRUE(ride->Finished());
    EXPECT_FALSE(task->activeSelf());
    EXPECT_TRUE(sg::Near(rig->Position(), {3, 0, 6}, 0.11f));
}

TEST_F(RailTest, AResultWhileTravellingDoesNotStopTheRide) {
    Open({{0, 0, 6}, {0, 0, 12}});
    ride->IsClickSuccess();
    Run(0.5);
    ASSERT_TRUE(ride->isMoving);
    ride->IsClickLost();  // answered while on the way
    EXPECT_EQ(ride->doneType, -1);
    EXPECT_TRUE(ride->isMoving);
    ASSERT_TRUE(RunToTask());
    EXPECT_EQ(ride->currentIndex, 1);
    Run(1);
    EXPECT_TRUE(ride->isWaiting);  // the stop waits again for its own task
    EXPECT_EQ(ride->currentIndex, 1);
}

TEST_F(RailTest, WaypointsOnTopOfOneAnotherNeverTurnTheViewIntoNonsense) {
    // Starting on the first waypoint, then two waypoints in one place.
    Open({{0, 0, 0}, {0, 0, 4}, {0, 0, 4}, {2, 0, 4}});
    for (int i = 0; i < 4; ++i) {
        ride->IsClickSuccess();
        ASSERT_TRUE(RunToTask()) << i;
        ASSERT_TRUE(Finite()) << i;
    }
    EXPECT_EQ(ride->currentIndex, 4);
    // A long frame that lands exactly on the stop.
    Restart();
    Open({{0, 0, 3}});
    ride->IsClickSuccess();
    Step();
    Step(1.0f);
    EXPECT_TRUE(Finite());
}

TEST_F(DroneTest, TheRailRideOfTheDroneSceneRunsToItsEnd) {
    OpenDrone();
    Click("/Canvas/Hub/Rail");
    Step();
    EXPECT_TRUE(Shown("/RailRig"));
    EXPECT_TRUE(Shown("/Canvas/RailPanel/Task"));
    auto* clicker = scene().FindComponent<ProgressClicker>();
    ASSERT_TRUE(clicker);
    auto* ride = scene().FindComponent<RailShooterController>();
    for (size_t stop = 0; stop <= ride->waypoints.size(); ++stop) {
        // Fire with the marker in the window at even stops, outside it at odd ones.
        for (int i = 0; i < 60 * 30 && !Shown("/Canvas/RailPanel/Task"); ++i) Step();
        ASSERT_TRUE(Shown("/Canvas/RailPanel/Task")) << stop;
        for (int i = 0; i < 60 * 5 && clicker->InWindow() != (stop % 2 == 0); ++i) Step();
        Click("/Canvas/RailPanel/Task/Fire");
        EXPECT_EQ(ride->doneType, stop % 2 == 0 ? 1 : -1);
        Step();
    }
    Run(1);
    EXPECT_TRUE(ride->Finished());
    EXPECT_TRUE(Shown("/Canvas/RailPanel/RideOver"));
    Click("/Canvas/RailPanel/RideOver/Card/Back");
    Step();
    EXPECT_TRUE(Shown("/Canvas/Hub"));
    EXPECT_FALSE(Shown("/RailRig"));
}
