#pragma once
#include "platform/core/Engine.h"
#include "platform/ui/WorldDrag.h"

// A plainer gun with manual fire: dragging turns it about its own axes, each press fires a
// bullet straight out of the muzzle. Presses on the interface (its own switch among them) neither
// turn it nor fire it.
class CamMoveDef : public sg::Component {
    SG_COMPONENT(CamMoveDef)
  public:
    float rotationSpeed = 5.0f;
    sg::Template bullet;  // a bullet with a rigid body
    sg::ObjectRef firePoint;
    float bulletSpeed = 20.0f;

    void Update() override;
    void OnDisable() override;

  private:
    sg::WorldDrag drag_;
};
