#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace sg {

// Helpers for scripts and tests that point at things on screen.
class UI {
  public:
    // Where to tap an object, in screen pixels (origin bottom-left): the centre of a UI element's
    // rectangle, or the main camera's projection of a world object's position. False, with a log
    // line, when there is no such point (no main camera, or the object is behind it).
    static bool TryScreenPointOf(const GameObject& obj, Vec2& out);
    // The same point; the screen centre (after the log line) when there is none.
    static Vec2 ScreenPointOf(const GameObject& obj);
};

}  // namespace sg
