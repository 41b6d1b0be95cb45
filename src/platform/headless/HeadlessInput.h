#pragma once
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace sg {

// Raw input from outside the game: the scripted runner and tests call these, and so will the
// desktop window backend. Positions are screen pixels with the origin at the bottom left. Events
// queue up and take effect at the start of the next frame; a pointer changes its press state at
// most once per frame, so "down, up" queued together is a down frame followed by an up frame (a
// tap needs two frames).
class HeadlessInput {
  public:
    static void PointerDown(Vec2 px);  // mouse button 0 goes down at px
    static void PointerMove(Vec2 px);
    static void PointerUp();  // at the last position
    // A finger event; finger 0 also drives the primary pointer when no mouse button is held.
    static void TouchEvent(int id, TouchPhase phase, Vec2 px);
};

}  // namespace sg
