/*
 * Runs a button's click listeners and reports whether the current press would click it. Click
 * checks the button's state and then calls Invoke; the event system reaches Invoke directly on
 * release. IsPressed stores nothing: it works the answer out from the event system's press on each
 * call.
 */
#include "platform/ui/Button.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRect.h"

namespace sg {

SG_REGISTER(Button) {
    r.Field("interactable", &Button::interactable);
    r.Op("Click", &Button::Click);
    r.Getter("pressed", &Button::IsPressed);
}

void Button::AddOnClick(Component* target, std::string op, std::vector<std::string> args) {
    onClick.push_back({Ref<Component>(target), std::move(op), std::move(args)});
}

bool Button::Click() {
    if (!isActiveAndEnabled()) {
        Log::Write("button " + gameObject().Path() + " is not shown; click ignored");
        return false;
    }
    if (!interactable) {
        Log::Write("button " + gameObject().Path() + " is not interactable; click ignored");
        return false;
    }
    Invoke();
    return true;
}

bool Button::ContainsScreenPoint(Vec2 px) const {
    const UIRect* rect = gameObject().GetComponent<UIRect>();
    return rect && rect->Contains(px);
}

bool Button::IsPressed() const {
    // Inside a listener run by releasing the primary pointer this path gives false, since the
    // event system clears that press first.
    if (!isActiveAndEnabled() || !interactable) return false;
    const EventSystem& es = gameObject().GetScene().System<EventSystem>();
    if (!es.pressOnUI() || es.dragging()) return false;
    // The press belongs to the nearest button above the element it hit.
    for (const GameObject* g = es.pressedObject(); g; g = g->Parent())
        if (g->GetComponent<Button>())
            return g == &gameObject() && ContainsScreenPoint(Input::mousePosition());
    return false;
}

// Checks nothing itself: callers must already have tested that the button is shown and
// interactable.
void Button::Invoke() {
    CallBindings(onClick, "button " + gameObject().Path() + " onClick");
    // A copy: a listener may add or remove listeners.
    const auto fns = onClickFn;
    // Functions added during this loop first run on the next click.
    for (const auto& fn : fns)
        if (fn) fn();
}

}  // namespace sg
