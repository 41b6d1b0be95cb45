#pragma once
#include "platform/core/Engine.h"

// The board's floor: sounds when a key lands on it.
class FloorMan : public sg::Component {
    SG_COMPONENT(FloorMan)
  public:
    void OnCollisionEnter(const sg::Collision& collision) override;
};
