#pragma once
#include "platform/core/Engine.h"

// A bullet of the manual gun: it flies straight on its rigid body and does to the first aircraft
// or enemy bullet it meets what a homing bullet does; it is gone after a short flight either way.
class ManualShot : public sg::Component {
    SG_COMPONENT(ManualShot)
  public:
    float blood_mines = 25.0f;  // damage per hit
    sg::ObjectRef burst;        // the small burst it plays when it shoots an enemy bullet down

    void Start() override;
    void OnTriggerEnter(sg::Collider& other) override;

  private:
    bool spent_ = false;
};
