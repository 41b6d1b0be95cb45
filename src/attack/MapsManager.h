#pragma once
#include "platform/core/Engine.h"

// What the attack store asks of the manager of the scene's maps (ManOfAllGamePlay): to point it
// at the map just chosen (AttackRun::Map_Number).
class MapsManager : public sg::Component {
  public:
    virtual void SetPos() = 0;
};
