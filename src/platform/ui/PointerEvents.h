#pragma once
#include "platform/core/Math.h"

namespace sg {

// What a UI handler is told about the pointer (or the finger) that pressed it.
struct PointerEventData {
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // movement since last frame, reference pixels
    Vec2 pressPosition;  // where the press began, screen pixels
};

// Mixed into a Component to receive the press and release of the primary pointer. The press
// goes to the nearest object, from the topmost UI element under the pointer up through its
// parents, that has an enabled PointerHandler; the release goes to the same handlers wherever the
// pointer is then. A handler hidden or disabled while held gets its OnPointerUp at once, so a
// press-and-hold button never stays held.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
};

// Mixed into a Component to be dragged. The nearest object (as for PointerHandler) with an
// enabled DragHandler gets OnBeginDrag once the pointer has moved more than
// EventSystem::kDragThreshold reference pixels from the press, then OnDrag in that frame and in
// each later frame the pointer moves, and OnEndDrag on release. A handler hidden or disabled
// mid-drag gets its OnEndDrag at once. A press that became a drag clicks no button.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace sg
