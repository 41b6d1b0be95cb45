#pragma once
#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace sg {
class UIRect;
}

// A control that follows the finger while it is held (the drone's bomb button): pressing takes
// the finger nearest the press, and every frame until the release the control's rectangle is
// centred under that finger.
class Uiscr : public sg::Component, public sg::PointerHandler {
    SG_COMPONENT(Uiscr)
  public:
    sg::Ref<sg::UIRect> buttonRect;  // the control's rectangle; its own when none is set
    sg::ObjectRef canvas;
    bool isPressed = false;
    int activeTouchId = -1;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const sg::PointerEventData& e) override;
    void OnPointerUp(const sg::PointerEventData& e) override;
};
