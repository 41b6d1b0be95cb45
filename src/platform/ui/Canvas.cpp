/*
 * Works out the canvas scale and size from the current screen on each call, keeping no cached
 * copy.
 */
#include "platform/ui/Canvas.h"

#include "platform/device/Screen.h"
#include "platform/ui/EventSystem.h"

namespace sg {

SG_REGISTER(Canvas) {
    r.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor() {
    return static_cast<float>(Screen::Height()) / kReferenceHeight;
}

Vec2 Canvas::Size() {
    // A 2400x1080 screen has scale 1.5, so the canvas is 1600x720 units.
    return {static_cast<float>(Screen::Width()) / ScaleFactor(), kReferenceHeight};
}

Rect Canvas::ReferenceRect() {
    Vec2 s = Size();
    return {0, 0, s.x, s.y};
}

void Canvas::Awake() {
    scene().System<EventSystem>();
}

}  // namespace sg
