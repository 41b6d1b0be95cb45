#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/OpBinding.h"

namespace sg {

// A pressable UI element. A click happens on release, when the press began on this button (or
// a child of it without a button of its own), the pointer is still inside the button's UIRect,
// the press did not become a drag, and the button is interactable and shown. A button that is
// not interactable still shows and still stops the press from reaching what is behind it.
class Button : public Component {
    SG_COMPONENT(Button)
  public:
    bool interactable = true;
    // Called in order on each click: first the bound operations, then the functions.
    std::vector<OpBinding> onClick;
    std::vector<std::function<void()>> onClickFn;

    // Binds a click to target->CallOp(op, args).
    void AddOnClick(Component* target, std::string op, std::vector<std::string> args = {});
    // A click from code or a script: refused with a log line when the button is not interactable
    // or not shown. True when it clicked.
    bool Click();
    // Whether a screen point is inside the button's UIRect (false without one).
    bool ContainsScreenPoint(Vec2 px) const;
    // Whether the player is pressing it now: the press in progress went to this button, has not
    // become a drag, and the pointer is still on it (a release now would click). A pressed button
    // is drawn shaded and a little smaller, about its centre, with everything on it.
    bool IsPressed() const;
    static constexpr float kPressedScale = 0.94f;

  private:
    friend class EventSystem;
    void Invoke();
};

}  // namespace sg
