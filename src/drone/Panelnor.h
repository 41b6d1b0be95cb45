#pragma once
#include "platform/core/Engine.h"

// A billboard on the field that keeps its broken look once a bomb has hit it, in later runs too
// (the "Panel" preference; the field has one such billboard, since they would share the key).
class Panelnor : public sg::Component {
    SG_COMPONENT(Panelnor)
  public:
    sg::ObjectRef Normal, Kharab;
    int Vzit = 0;  // 1: broken

    void Start() override;
    void Update() override;
    void OnTriggerEnter(sg::Collider& other) override;
};
