/*
 * Ties a control to one finger for the length of a press. OnPointerDown picks the finger id,
 * Update shifts the rectangle by the gap between its centre and that finger, and OnPointerUp
 * clears the id so that the movement stops.
 */
#include "drone/Uiscr.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

SG_REGISTER(Uiscr) {
    r.Field("buttonRect", &Uiscr::buttonRect);
    r.Field("canvas", &Uiscr::canvas);
    r.Field("isPressed", &Uiscr::isPressed);
    r.Field("activeTouchId", &Uiscr::activeTouchId);
}

void Uiscr::Awake() {
    if (!buttonRect) buttonRect = gameObject().GetComponent<sg::UIRect>();
}

void Uiscr::OnPointerDown(const sg::PointerEventData& e) {
    isPressed = true;
    // The finger that made the press is the one nearest to where it began.
    activeTouchId = -1;
    // Has no meaning until a finger is chosen; the first touch is taken whatever its distance.
    // With no touches the id stays -1 and Update leaves the control where it is.
    float best = 0;
    for (int i = 0; i < sg::Input::touchCount(); ++i) {
        const sg::Touch t = sg::Input::GetTouch(i);
        const float d = (t.position - e.pressPosition).Length();
        if (activeTouchId < 0 || d < best) {
            activeTouchId = t.fingerId;
            best = d;
        }
    }
}

void Uiscr::OnPointerUp(const sg::PointerEventData&) {
    isPressed = false;
    activeTouchId = -1;
}

void Uiscr::Update() {
    if (!isPressed || activeTouchId == -1 || !buttonRect) return;
    for (int i = 0; i < sg::Input::touchCount(); ++i) {
        const sg::Touch t = sg::Input::GetTouch(i);
        // Matched by id, since a finger's index can change when another one lifts.
        if (t.fingerId != activeTouchId) continue;
        // Screen pixels to reference units of the canvas the control lies on.
        const float scale = sg::Canvas::ScaleFactor();
        if (scale <= 0) return;
        const sg::Vec2 centre = buttonRect->ScreenRect().Center();
        // At scale 2, a finger 30 pixels right of the centre moves the control 15 units.
        buttonRect->anchoredPosition = buttonRect->anchoredPosition + (t.position - centre) * (1 / scale);
        return;
    }
}
