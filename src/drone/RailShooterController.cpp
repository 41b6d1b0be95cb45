/*
 * Drives the ride as a small state machine over isMoving, isWaiting and isDone. Arriving at a
 * waypoint sets isWaiting and schedules the task control; Result then sets isDone, and the next
 * Update calls GoToNextWaypoint, which sets isMoving again. Begin enters this loop at the task
 * step, so a task comes before the first leg. currentIndex is the waypoint being headed for and
 * moves on at arrival, so it equals the waypoint count once the last one is reached.
 */
#include "drone/RailShooterController.h"

#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(RailShooterController) {
    r.Field("waypoints", &RailShooterController::waypoints);
    r.Field("moveSpeed", &RailShooterController::moveSpeed);
    r.Field("rotateSpeed", &RailShooterController::rotateSpeed);
    r.Field("currentIndex", &RailShooterController::currentIndex);
    r.Field("isMoving", &RailShooterController::isMoving);
    r.Field("isWaiting", &RailShooterController::isWaiting);
    r.Field("isDone", &RailShooterController::isDone);
    r.Field("doneType", &RailShooterController::doneType);
    r.Field("gg_obj_en_progress", &RailShooterController::gg_obj_en_progress);
    r.Field("gg_obj_winTask", &RailShooterController::gg_obj_winTask);
    r.Field("gg_obj_LostTask", &RailShooterController::gg_obj_LostTask);
    r.Field("gg_obj_rideOver", &RailShooterController::gg_obj_rideOver);
    r.Op("IsClickSuccess", &RailShooterController::IsClickSuccess);
    r.Op("IsClickLost", &RailShooterController::IsClickLost);
    r.Op("GoToNextWaypoint", &RailShooterController::GoToNextWaypoint);
    r.Op("ShowProgressClicker", &RailShooterController::ShowProgressClicker);
    r.Op("Begin", &RailShooterController::Begin);
}

void RailShooterController::Begin() {
    sg::GameObject& o = gameObject();
    // The start pose is taken at the first Begin only; later rides return to it and not to
    // wherever the last one stopped.
    if (!startKept_) {
        startPosition_ = o.Position();
        startRotation_ = o.Rotation();
        startKept_ = true;
    }
    // Drops a ShowProgressClicker still pending from an arrival in the ride being abandoned. Left
    // alone, it could raise the task control after the new ride's first task was already answered.
    CancelInvoke();
    o.SetPosition(startPosition_);
    o.SetRotation(startRotation_);
    currentIndex = 0;
    isMoving = isWaiting = isDone = false;
    doneType = 0;
    kit::Show(gg_obj_winTask, false);
    kit::Show(gg_obj_LostTask, false);
    kit::Show(gg_obj_rideOver, false);
    // Nothing moves until the first task is answered.
    ShowProgressClicker();
}

bool RailShooterController::Finished() const {
    return !isMoving && !isWaiting && currentIndex >= static_cast<int>(waypoints.size()) && isDone;
}

void RailShooterController::Update() {
    if (!isMoving) {
        // isDone stays set after the last task, so from then on this calls GoToNextWaypoint every
        // frame; the activeSelf test there keeps the ending to a single time.
        if (isDone && !isWaiting) GoToNextWaypoint();
        return;
    }
    MoveToTarget();
}

void RailShooterController::GoToNextWaypoint() {
    if (currentIndex < static_cast<int>(waypoints.size())) {
        isMoving = true;
        isWaiting = false;
        // Cleared on departure so that the next stop waits for its own result.
        isDone = false;
        return;
    }
    // Past the last waypoint the ride ends where it is; the end is said once.
    if (gg_obj_rideOver && !gg_obj_rideOver->activeSelf()) {
        kit::Show(gg_obj_rideOver, true);
        sg::Log::Write("rail ride over");
    }
}

void RailShooterController::MoveToTarget() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(waypoints.size())) {
        isMoving = false;
        return;
    }
    sg::GameObject& o = gameObject();
    const sg::GameObject* target = waypoints[static_cast<size_t>(currentIndex)].Get();
    if (!target) {
        // A waypoint gone from the scene is skipped.
        sg::Log::Write("rail: waypoint " + std::to_string(currentIndex) + " is gone; skipped");
        // isMoving stays set, so the next Update looks at the following index; the gap gets no
        // stop and no task.
        ++currentIndex;
        return;
    }
    const sg::Vec3 goal = target->Position();
    // At moveSpeed 3 a frame of 0.02 s moves at most 0.06 units, and MoveTowards does not pass the
    // goal.
    o.SetPosition(sg::MoveTowards(o.Position(), goal, moveSpeed * sg::Time::deltaTime));
    const sg::Vec3 look = goal - o.Position();
    // On the waypoint (or on two waypoints in one place) there is no way to face: keep the turn.
    if (look.Length() > kMinLook)
        o.SetRotation(sg::Slerp(o.Rotation(), sg::Quat::LookRotation(look.Normalized()),
                                sg::Clamp01(rotateSpeed * sg::Time::deltaTime)));
    if (sg::Distance(o.Position(), goal) < kArrive) {
        isMoving = false;
        isWaiting = true;
        Invoke(&RailShooterController::ShowProgressClicker, kTaskAfter);
        ++currentIndex;
    }
}

void RailShooterController::ShowProgressClicker() {
    kit::Show(gg_obj_en_progress, true);
}

void RailShooterController::Result(int type, const sg::ObjectRef& card) {
    kit::Show(gg_obj_en_progress, false);
    kit::Show(card, true);
    isWaiting = false;
    isDone = true;
    doneType = type;
}

void RailShooterController::IsClickSuccess() {
    Result(1, gg_obj_winTask);
}

void RailShooterController::IsClickLost() {
    Result(-1, gg_obj_LostTask);
}
