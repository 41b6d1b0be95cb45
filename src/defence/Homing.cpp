/*
 * Steers a shot toward its aim, moves it along the new heading, then tests the distance.
 */
#include "defence/Homing.h"

#include <algorithm>

bool HomeOn(sg::GameObject& shot, const sg::GameObject& aim, float speed, float rotateSpeed, float dt,
            float reach) {
    const sg::Vec3 to = aim.Position() - shot.Position();
    // At a rate of 50, a 0.016 s frame turns the shot 0.8 of the way, and 0.02 s or more the whole
    // way.
    if (to.Length() > 1e-4f)
        shot.SetRotation(
            sg::Slerp(shot.Rotation(), sg::Quat::LookRotation(to), std::clamp(rotateSpeed * dt, 0.0f, 1.0f)));
    shot.SetPosition(shot.Position() + shot.Forward() * speed * dt);
    return sg::Distance(shot.Position(), aim.Position()) <= reach;
}
