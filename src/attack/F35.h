#pragma once
#include "platform/core/Engine.h"

class AttackGameMan;

// An enemy jet flying toward a bomb object: a missile that meets it stops it; reaching the bomb
// loses the mission.
class F35 : public sg::Component {
    SG_COMPONENT(F35)
  public:
    bool Kill = false;
    sg::ObjectRef GaameObject;  // the object it moves
    float Speed = 2.0f;
    sg::Ref<AttackGameMan> man;

    void Update() override;
    void OnTriggerEnter(sg::Collider& other) override;
    // The jet's own step for a frame of `dt` seconds (Update calls it with the frame time).
    void Fly(float dt);
};
