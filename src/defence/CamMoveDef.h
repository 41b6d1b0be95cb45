#pragma once
#include "platform/core/Engine.h"

// A plainer gun with manual fire: dragging turns it about its own axes, each press fires a
// bullet straight out of the muzzle.
class CamMoveDef : public sg::Component {
    SG_COMPONENT(CamMoveDef)
  public:
    float rotationSpeed = 5.0f;
    sg::Template bullet;  // a bullet with a rigid body
    sg::ObjectRef firePoint;
    float bulletSpeed = 20.0f;

    void Update() override;
};
