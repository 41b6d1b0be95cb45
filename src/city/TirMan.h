#pragma once
#include "platform/core/Engine.h"

namespace sg {
class Collider;
}

// The city gun's projectile. At rest it is hidden at its resting place by the camera and the
// fire button answers; fired, it flies along the camera's current forward, so turning or panning
// the view during the flight bends the shot. It damages the first raid enemy it meets, stops at
// the "nothit" shell around the raid's site, and comes back on its own after a flight limit, so
// a stray shot never leaves the gun dead.
class TirMan : public sg::Component {
    SG_COMPONENT(TirMan)
  public:
    static constexpr float kFlightLimit = 3.0f;  // seconds of flight before the shot is given up

    sg::ObjectRef btn_shoot;  // the fire button
    sg::ObjectRef cam;        // the camera whose view the shot follows
    sg::Vec3 FirstPos;        // the resting local position
    bool isShoot = false;     // flying
    float drone_hit = 5;      // damage per hit
    float speed = 60;         // units per second
    float flightTime = 0;     // seconds of the current flight

    // Sends the projectile off from its resting place; refused while a shot is in the air.
    bool Fire();
    // Back to rest: the resting place, hidden, the fire button on.
    void ResetShot();

    void Update() override;
    void OnTriggerEnter(sg::Collider& other) override;
};
