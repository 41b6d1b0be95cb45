#pragma once
#include "platform/core/Engine.h"

// Hides its own object `delay` + 0.01 s after it was shown; for short effects.
class ObjHider : public sg::Component {
    SG_COMPONENT(ObjHider)
  public:
    int delay = 1;
    float timer = 0;

    void Update() override;
    void HideMe();
};
