#pragma once
#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

class CameraControllers;

// The drag handler of a missile type button: a drag from the bottom strip of the screen makes
// the aim pointer, and the release launches, loses or drops the shot by the state of the aim
// and the timing bar.
class UIDragHandler : public sg::Component, public sg::DragHandler {
    SG_COMPONENT(UIDragHandler)
  public:
    sg::Template pointerTemplate;  // the aim pointer, made once per drag
    sg::ObjectRef dragged3DObject;
    bool hasSpawned3D = false;
    sg::Ref<CameraControllers> cam;

    void OnBeginDrag(const sg::PointerEventData& e) override;
    void OnDrag(const sg::PointerEventData& e) override;
    void OnEndDrag(const sg::PointerEventData& e) override;
    void ClearGen();
};
