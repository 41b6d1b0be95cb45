/*
 * Turns each call into one queued Input event. Mouse events carry finger id 0, and PointerUp's
 * empty position is ignored when the event is applied.
 */
#include "platform/headless/HeadlessInput.h"

namespace sg {

void HeadlessInput::PointerDown(Vec2 px) {
    Input::Queue({Input::Event::Kind::PointerDown, 0, TouchPhase::Began, px});
}

void HeadlessInput::PointerMove(Vec2 px) {
    Input::Queue({Input::Event::Kind::PointerMove, 0, TouchPhase::Moved, px});
}

void HeadlessInput::PointerUp() {
    Input::Queue({Input::Event::Kind::PointerUp, 0, TouchPhase::Ended, {}});
}

void HeadlessInput::TouchEvent(int id, TouchPhase phase, Vec2 px) {
    Input::Queue({Input::Event::Kind::Touch, id, phase, px});
}

}  // namespace sg
