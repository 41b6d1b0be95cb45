#pragma once
#include "platform/core/Engine.h"

// The short animation that a purchase button shows; its timeline calls deActive at its end, and
// the animation hides itself.
class buyAnimation : public sg::Component {
    SG_COMPONENT(buyAnimation)
  public:
    void deActive();
};
