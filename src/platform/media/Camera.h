#pragma once
#include "platform/core/Engine.h"

namespace sg {

// A perspective camera. The main camera is the first active, enabled camera tagged "MainCamera".
// Screen pixels have their origin at the bottom left; the screen size comes from Screen.
class Camera : public Component {
    SG_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0;  // cameras draw in increasing depth
    Vec3 backgroundColor{0.45f, 0.62f, 0.8f};
    // Part of the screen the camera draws into, 0..1 (x, y, width, height).
    float viewX = 0, viewY = 0, viewW = 1, viewH = 1;

    static Camera* Main();
    // The ray from the camera through a screen pixel.
    Ray ScreenPointToRay(Vec2 pixel) const;
    // The screen pixel of a world point; z is the distance in front of the camera (negative:
    // behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    float Aspect() const;
};

}  // namespace sg
