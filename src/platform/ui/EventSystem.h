#pragma once
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerEvents.h"

namespace sg {

class Button;

// Routes the primary pointer to the UI and to world objects, once per frame in the input phase.
// Made by the first Canvas of a scene, or at the first press in a scene without one.
//
// A press goes first to the UI: the topmost element under the pointer (higher Canvas
// sortingOrder first, then later in scene order: children above parents, later siblings above
// earlier ones) among active elements under an enabled Canvas whose UIRect has raycastTarget and
// that show an Image or Text or have a Button or a pointer/drag handler. From that element the
// press goes up the parents to the nearest PointerHandler, DragHandler and Button (see
// PointerEvents.h and Button.h). When no UI element is hit, a ray from the main camera through
// the pointer picks a world collider: its object's enabled components get OnMouseDown, and the
// same object gets OnMouseUp on release wherever the pointer is then.
//
// The other fingers (every touch but finger 0, which drives the primary pointer) press the UI
// too, each on its own: a touch that begins on a UI element presses that element's handlers and
// button as above, drags them as it moves and releases them when it lifts, so a thumb on the
// stick and another finger on a button both work whichever came down first. A touch that begins
// off the UI presses nothing (world objects take the primary pointer alone), and a canceled
// touch clicks no button.
class EventSystem : public SceneSystem {
  public:
    // How far (reference pixels) the pointer moves from the press before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    explicit EventSystem(Scene& scene) : scene_(scene) {}
    void OnInput() override;

    // The topmost UI element under a screen point that takes presses; null when there is none.
    GameObject* RaycastUI(Vec2 screenPx) const;
    bool IsPointerOverUI() const;
    // The UI element or world object the current press went to (null: none, or not pressed).
    GameObject* pressedObject() const { return press_.hit.Get(); }
    bool pressed() const { return press_.active; }
    bool pressOnUI() const { return press_.active && press_.onUI; }
    bool dragging() const { return press_.dragging; }

  private:
    struct Press {
        bool active = false;
        bool onUI = false;
        bool dragging = false;
        Vec2 pressPosition;
        ObjectRef hit;
        // Handlers that got the press (or will get the drag) and still owe an up (or an end).
        std::vector<Ref<Component>> pointerHandlers;
        std::vector<Ref<Component>> dragHandlers;
        Ref<Button> button;
    };

    // The UI press at px; false when no UI element is under it.
    bool PressUI(Press& p, Vec2 px);
    void PressWorld(Vec2 px);
    static void Move(Press& p, const PointerEventData& e);
    // Ends the press (it is over before any handler runs); `click` lets its button click.
    static void Release(Press& p, const PointerEventData& e, bool click);
    static void EndHidden(Press& p, const PointerEventData& e);
    void FollowOtherFingers();

    Scene& scene_;
    Press press_;
    std::map<int, Press> fingers_;  // presses of the other fingers, by finger id
};

}  // namespace sg
