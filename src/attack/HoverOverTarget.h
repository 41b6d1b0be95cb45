#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace sg {
class AudioSource;
}
class CameraControllers;

// The aim of the pointer: a ray from the main camera through the finger finds the building
// under it; holding it there long enough locks the aim, shows the timing bar and zooms in. When
// the bar runs out on the locked building the missile is lost and the pointer is done.
class HoverOverTarget : public sg::Component {
    SG_COMPONENT(HoverOverTarget)
  public:
    float requiredHoldTime = 1.0f;
    float hoverTimer = 0;
    sg::ObjectRef currentTarget;
    std::string soundClip;
    sg::Ref<sg::AudioSource> audioSource;
    sg::Ref<CameraControllers> cameraController;
    bool IsSelected = false;

    void Update() override;

  private:
    void Lock(sg::GameObject& building);
    void RunOut();
    bool spent_ = false;  // the bar ran out: this pointer aims no more
};
