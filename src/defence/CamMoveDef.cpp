/*
 * Turns the plain gun by the drag read in each frame and fires one bullet per press from
 * firePoint, provided a bullet template and a muzzle are set.
 */
#include "defence/CamMoveDef.h"

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

SG_REGISTER(CamMoveDef) {
    r.Field("rotationSpeed", &CamMoveDef::rotationSpeed);
    r.Field("firePoint", &CamMoveDef::firePoint);
    r.Field("bulletSpeed", &CamMoveDef::bulletSpeed);
}

void CamMoveDef::Update() {
    const float dt = sg::Time::deltaTime;
    // Read comes first in the frame; the press tested below is taken from the same drag_.
    const sg::Vec2 drag = drag_.Read(scene());
    if (drag.x != 0 || drag.y != 0) {
        gameObject().Rotate({0, drag.x * rotationSpeed * dt, 0});
        gameObject().Rotate({-drag.y * rotationSpeed * dt, 0, 0});  // about its left axis: up tilts up
    }
    if (drag_.pressed() && bullet && firePoint) {
        sg::GameObject* shot = scene().Instantiate(bullet, firePoint->Position(), firePoint->Rotation(),
                                                   nullptr, "ManualBullet");
        if (auto* body = shot ? shot->GetComponent<sg::Rigidbody>() : nullptr)
            body->SetVelocity(firePoint->Forward() * bulletSpeed);
    }
}

// Switching the gun off mid-drag drops that drag, so it does not carry on when the gun comes back.
void CamMoveDef::OnDisable() {
    drag_.Cancel();
}
