/*
 * Relates screen pixels to reference units and answers which way an interface reads. Size and
 * ReferenceRect both derive from ScaleFactor, which depends on screen height alone.
 */
#include "platform/ui/Canvas.h"

#include "platform/device/Screen.h"
#include "platform/ui/EventSystem.h"

namespace sg {

SG_REGISTER(Canvas) {
    r.Field("sortingOrder", &Canvas::sortingOrder);
    r.Field("rightToLeft", &Canvas::rightToLeft);
}

namespace {
// A function-local static is built on first use, so static initializers elsewhere can call this.
std::function<bool()>& DirectionReader() {
    static std::function<bool()> reader;
    return reader;
}
}  // namespace

bool Canvas::ReadingRightToLeft() {
    const auto& reader = DirectionReader();
    return reader && reader();
}

void Canvas::SetReadingDirection(std::function<bool()> readsRightToLeft) {
    DirectionReader() = std::move(readsRightToLeft);
}

// The nearest canvas going up decides, even a disabled one.
bool Canvas::RightToLeftAt(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->Parent())
        if (const auto* c = o->GetComponent<Canvas>()) return c->rightToLeft;
    return false;
}

float Canvas::ScaleFactor() {
    return static_cast<float>(Screen::Height()) / kReferenceHeight;
}

// A 2400x1080 screen has scale 1.5, so the canvas is 1600 by 720.
Vec2 Canvas::Size() {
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
