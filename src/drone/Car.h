#pragma once
#include "platform/core/Engine.h"

// A car on the field's road: drives backwards along its own x axis until a wall takes it away
// or a mine stops and burns it. A car that meets neither goes after a while of its own.
class Car : public sg::Component {
    SG_COMPONENT(Car)
  public:
    bool Gahat = false;  // stopped
    int Speed = 10;
    sg::ObjectRef Anfjar;  // the explosion
    float lifetime = 30;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(sg::Collider& other) override;
};
