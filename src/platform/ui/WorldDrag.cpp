/*
 * Decides on the press frame whether a drag belongs to the world, then passes on pointer movement
 * up to the release frame.
 */
#include "platform/ui/WorldDrag.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace sg {

Vec2 WorldDrag::Read(Scene& scene) {
    pressed_ = false;
    if (Input::GetMouseButtonDown(0)) {
        held_ = !scene.System<EventSystem>().pressOnUI();
        pressed_ = held_;
        return {};
    }
    if (!held_) return {};
    const bool down = Input::GetMouseButton(0);
    const Vec2 moved = down || Input::GetMouseButtonUp(0) ? Input::mouseDelta() : Vec2{};
    // Cleared only after moved is taken, so the release frame still counts.
    if (!down) held_ = false;
    return moved;
}

}  // namespace sg
