/*
 * Turns elapsed time into a marker position and at most one result per showing. OnEnable rearms
 * the task, Update moves the marker until an answer is in, and Fire judges the place left by the
 * latest Update. The timeout and Fire share answered_, so whichever comes first shuts out the
 * other.
 */
#include "drone/ProgressClicker.h"

#include <cmath>

#include "drone/RailShooterController.h"
#include "platform/core/Time.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(ProgressClicker) {
    r.Field("ride", &ProgressClicker::ride);
    r.Field("gg_fill", &ProgressClicker::gg_fill);
    r.Field("sweep", &ProgressClicker::sweep);
    r.Field("windowFrom", &ProgressClicker::windowFrom);
    r.Field("windowTo", &ProgressClicker::windowTo);
    r.Field("timeOut", &ProgressClicker::timeOut);
    r.Field("place", &ProgressClicker::place);
    r.Op("Fire", &ProgressClicker::Fire);
}

void ProgressClicker::OnEnable() {
    clock_ = 0;
    place = 0;
    answered_ = false;
    kit::SetFill(gg_fill, place);
}

void ProgressClicker::Update() {
    if (answered_) return;
    clock_ += sg::Time::deltaTime;
    // A triangle wave: 0 to 1 in one sweep, back to 0 in the next.
    const float period = sweep > 0 ? sweep : 1;
    // With sweep 1.5 and clock_ 2.25, t is 1.5 and place is 0.5, halfway back.
    const float t = std::fmod(clock_ / period, 2.0f);
    place = t <= 1 ? t : 2 - t;
    kit::SetFill(gg_fill, place);
    if (clock_ >= timeOut) {
        answered_ = true;
        if (ride) ride->IsClickLost();
    }
}

void ProgressClicker::Fire() {
    if (answered_ || !ride) return;
    answered_ = true;
    if (InWindow())
        ride->IsClickSuccess();
    else
        ride->IsClickLost();
}
