/*
 * Moves a shot missile toward its target each frame, nose first, and parks it hidden once it
 * reaches a target that has already fallen. Fly does nothing until IsShoot is set, and clears it
 * on landing or when the target is gone.
 */
#include "attack/TirMan02.h"

#include <algorithm>

#include "attack/MissileTarget.h"
#include "attack/attack_data.h"
#include "platform/core/Time.h"

SG_REGISTER(TirMan02) {
    r.Field("IsShoot", &TirMan02::IsShoot);
    r.Field("Target", &TirMan02::Target);
    r.Field("speed", &TirMan02::speed);
}

void TirMan02::Update() {
    Fly(sg::Time::deltaTime);
}

void TirMan02::Fly(float dt) {
    if (!IsShoot) return;
    sg::GameObject* target = Target.Get();
    if (!target) {
        IsShoot = false;
        return;
    }
    const sg::Vec3 here = gameObject().Position(), there = target->Position();
    // The clamp keeps a long frame from overshooting: at speed 2, 0.1 s covers a fifth of the
    // remaining way, 0.5 s or more all of it.
    const float share = std::clamp(dt * speed, 0.0f, 1.0f);
    const sg::Vec3 next = here + (there - here) * share;
    gameObject().SetPosition(next);
    if ((there - next).Length() > 0.01f)
        gameObject().SetRotation(
            sg::Quat::LookRotation(there - next, sg::Vec3::Up(), gameObject().Rotation()));
    const MissileTarget* aimed = target->GetComponent<MissileTarget>();
    // Near a target still standing the missile stays shot; only a fallen one ends the flight here.
    if (aimed && aimed->Fallen() && sg::Distance(next, there) < kLandDistance) {
        IsShoot = false;
        gameObject().SetActive(false);
        gameObject().SetPosition(attackdata::kParkingPoint);
    }
}
