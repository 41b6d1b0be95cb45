#pragma once
#include "platform/core/Engine.h"

namespace sg {
class Joystick;
}

// Draws the stick's knob where the stick's handle is: its object's rectangle follows the
// handle's offset from the stick's centre.
class JoystickHandle : public sg::Component {
    SG_COMPONENT(JoystickHandle)
  public:
    sg::Ref<sg::Joystick> stick;

    void LateUpdate() override;
};
