#pragma once
#include "platform/core/Math.h"

namespace sg {

class Scene;

// The primary pointer's drag as something in the world sees it (a gun that turns, a view that
// pans): a press that went to the interface (a button, a panel, a card's dimmer) belongs to the
// interface and drags nothing, and the press frame carries no movement. The owner calls Read
// once every frame; a press that began while the owner was not reading is not its own either.
class WorldDrag {
  public:
    // This frame's movement of the owner's press in reference pixels, zero when there is none.
    // The release frame still carries the last bit of movement before the finger lifted.
    Vec2 Read(Scene& scene);
    // A press of the owner's began this frame.
    bool pressed() const { return pressed_; }
    // A press of the owner's is still down after this frame's Read.
    bool held() const { return held_; }
    // Lets the current press go: it moves nothing more until the next press.
    void Cancel() { held_ = false; }

  private:
    bool held_ = false;
    bool pressed_ = false;
};

}  // namespace sg
