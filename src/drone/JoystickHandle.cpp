/*
 * Copies the handle's offset into the rectangle each frame, and does nothing while either one is
 * absent.
 */
#include "drone/JoystickHandle.h"

#include "platform/ui/Joystick.h"
#include "platform/ui/UIRect.h"

SG_REGISTER(JoystickHandle) {
    r.Field("stick", &JoystickHandle::stick);
}

void JoystickHandle::LateUpdate() {
    if (!stick) return;
    if (auto* rect = gameObject().GetComponent<sg::UIRect>()) rect->anchoredPosition = stick->HandleOffset();
}
