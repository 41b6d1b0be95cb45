#pragma once
#include "platform/core/Engine.h"

// The mover of a player's missile: while shot, it closes on its target by a share of the
// remaining way every frame, so it slows as it comes in.
class TirMan02 : public sg::Component {
    SG_COMPONENT(TirMan02)
  public:
    bool IsShoot = false;
    sg::ObjectRef Target;  // the target object it flies at
    float speed = 1.0f;

    void Update() override;
    // The missile's own step for a frame of `dt` seconds (Update calls it with the frame time).
    void Fly(float dt);

    // A missile this close to a target that fell before it arrived lands in the ruin.
    static constexpr float kLandDistance = 0.5f;
};
