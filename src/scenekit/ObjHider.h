#pragma once
#include "platform/core/Engine.h"

// The self-hiding count shared with the message popup: true (and the timer back at 0) when
// `delay` + 0.01 s have been counted; the frame's time is counted either way, so the next
// showing starts from the duration of the frame that hid it.
bool SelfHideTick(float& timer, int delay);

// Hides its own object `delay` + 0.01 s after it was shown; for short effects.
class ObjHider : public sg::Component {
    SG_COMPONENT(ObjHider)
  public:
    int delay = 1;
    float timer = 0;

    void Update() override;
    void HideMe();
};
