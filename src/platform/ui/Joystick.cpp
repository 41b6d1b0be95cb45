/*
 * Turns pointer positions into two axis values. Press and drag go through FollowPointer, which
 * measures from the rectangle's centre and passes the offset to SetInput; release, end of drag and
 * disabling go to Release. A direct SetInput call moves the axes but leaves held_ alone.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRect.h"

namespace sg {

SG_REGISTER(Joystick) {
    r.Field("handleRange", &Joystick::handleRange);
    r.Op("SetInput", &Joystick::SetInput);
    r.Op("Release", &Joystick::Release);
    r.Getter("horizontal", &Joystick::Horizontal);
    r.Getter("vertical", &Joystick::Vertical);
    r.Getter("held", &Joystick::held);
}

void Joystick::SetInput(Vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Write("joystick: " + gameObject().Path() + " ignores an offset that is not a number");
        return;
    }
    // The negated test also refuses a NaN range, and zero never reaches the division below.
    if (!(handleRange > 0) || !std::isfinite(handleRange)) {
        Log::Write("joystick: " + gameObject().Path() + " has handleRange " + std::to_string(handleRange) +
                   "; it needs a positive range");
        axes_ = {};
        return;
    }
    Vec2 v = offset * (1.0f / handleRange);
    const float len = v.Length();
    // Keeps the direction when shortening: with handleRange 60, the offset (60, 80) becomes (1,
    // 1.33) and then (0.6, 0.8).
    if (len > 1) v = v * (1.0f / len);
    axes_ = v;
}

void Joystick::Release() {
    axes_ = {};
    held_ = false;
}

void Joystick::FollowPointer(Vec2 screenPx) {
    const UIRect* rect = gameObject().GetComponent<UIRect>();
    if (!rect) {
        Log::Write("joystick: " + gameObject().Path() + " has no UIRect to measure the drag from");
        return;
    }
    held_ = true;
    // Converted from screen to reference pixels, the unit of handleRange.
    SetInput((screenPx - rect->ScreenRect().Center()) * Input::ReferenceScale());
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    FollowPointer(e.position);
}
void Joystick::OnDrag(const PointerEventData& e) {
    FollowPointer(e.position);
}
void Joystick::OnPointerUp(const PointerEventData&) {
    Release();
}
void Joystick::OnEndDrag(const PointerEventData&) {
    Release();
}
void Joystick::OnDisable() {
    Release();
}

}  // namespace sg
