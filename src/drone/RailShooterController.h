#pragma once
#include <vector>

#include "platform/core/Engine.h"

// The rail ride: the viewpoint travels from waypoint to waypoint, stops at each and shows the
// task control; the task's result shows the hit or miss card and lets the ride go on to the
// next waypoint. After the last waypoint's task the ride stays where it is. Nothing is saved.
class RailShooterController : public sg::Component {
    SG_COMPONENT(RailShooterController)
  public:
    std::vector<sg::ObjectRef> waypoints;
    float moveSpeed = 3;
    float rotateSpeed = 5;
    int currentIndex = 0;
    bool isMoving = false, isWaiting = false, isDone = false;
    int doneType = 0;                               // the last task: 1 won, -1 lost
    sg::ObjectRef gg_obj_en_progress;               // the task control
    sg::ObjectRef gg_obj_winTask, gg_obj_LostTask;  // the result cards
    sg::ObjectRef gg_obj_rideOver;                  // shown once the last task is done

    void Update() override;
    void IsClickSuccess();
    void IsClickLost();
    void GoToNextWaypoint();
    void MoveToTarget();
    void ShowProgressClicker();
    // A new ride from the start: back to the first place with the first task shown.
    void Begin();
    bool Finished() const;

    // Below this length the look direction has no direction and the turn is skipped.
    static constexpr float kMinLook = 1e-4f;
    static constexpr float kArrive = 0.1f;
    static constexpr float kTaskAfter = 0.2f;

  private:
    void Result(int type, const sg::ObjectRef& card);
    sg::Vec3 startPosition_;
    sg::Quat startRotation_;
    bool startKept_ = false;
};
