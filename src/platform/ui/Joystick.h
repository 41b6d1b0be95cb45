#pragma once
#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace sg {

// An on-screen stick on a UI element (needs a UIRect on its object). Pressing inside the element
// and dragging moves the handle away from the element's centre; the two axes read the handle's
// offset divided by handleRange, kept inside the unit circle, so each runs from -1 to 1 and a
// diagonal never reads longer than 1. Releasing the pointer, hiding the object or disabling the
// component snaps the handle back to the centre.
class Joystick : public Component, public PointerHandler, public DragHandler {
    SG_COMPONENT(Joystick)
  public:
    float handleRange = 60.0f;  // reference pixels from the centre to full tilt

    float Horizontal() const { return axes_.x; }
    float Vertical() const { return axes_.y; }
    Vec2 Direction() const { return axes_; }
    // Where the handle is drawn: reference pixels from the element's centre.
    Vec2 HandleOffset() const { return axes_ * handleRange; }
    bool held() const { return held_; }

    // Moves the handle to an offset from the centre in reference pixels (what a drag does).
    void SetInput(Vec2 offset);
    // Back to the centre: both axes read 0.
    void Release();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnDisable() override;

  private:
    void FollowPointer(Vec2 screenPx);

    Vec2 axes_;
    bool held_ = false;
};

}  // namespace sg
