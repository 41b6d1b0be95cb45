#pragma once
#include "platform/core/Engine.h"

// Keeps the aim pointer under the finger, at a fixed distance along the aim ray, until the aim
// locks.
class FollowMouse3D : public sg::Component {
    SG_COMPONENT(FollowMouse3D)
  public:
    float distanceFromCamera = 50.0f;

    void Update() override;
};
