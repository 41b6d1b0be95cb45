#pragma once
#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

class AttackGameMan;
class CameraControllers;

// The drag handler of a missile type button: a drag from the bottom strip of the screen makes
// the aim pointer, and the release launches, loses or drops the shot by the state of the aim
// and the timing bar. The drag is the player's choice of missile: as it begins it selects its
// button's type, so the shot and its spending are of the type that was dragged.
class UIDragHandler : public sg::Component, public sg::DragHandler {
    SG_COMPONENT(UIDragHandler)
  public:
    sg::Template pointerTemplate;  // the aim pointer, made once per drag
    sg::ObjectRef dragged3DObject;
    bool hasSpawned3D = false;
    sg::Ref<CameraControllers> cam;
    sg::Ref<AttackGameMan> man;  // the map's mission, whose type this button selects
    int missleId = 0;            // the button's missile type

    void OnBeginDrag(const sg::PointerEventData& e) override;
    void OnDrag(const sg::PointerEventData& e) override;
    void OnEndDrag(const sg::PointerEventData& e) override;
    void ClearGen();
};
