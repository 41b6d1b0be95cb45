#pragma once
#include "platform/core/Engine.h"

// A health bar hanging above an aircraft, turned toward the gun camera: it fills with the
// aircraft's health against the health it entered with, and goes when the aircraft is down.
// The bar is an object of its own next to the aircraft (not a child), so the aircraft's children
// stay its looks, its hit effect and its explosion.
class AircraftHealthBar : public sg::Component {
    SG_COMPONENT(AircraftHealthBar)
  public:
    sg::ObjectRef viewer;  // what the bar faces (the gun camera); none: the aircraft's gun
    float height = 3.2f;   // world units above the aircraft's centre
    float width = 4.0f;    // world units at full health
    sg::ObjectRef bar, fill;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The share of the bar filled: health against the starting health, clamped to 0..1.
    static float Fill(float blood, float startBlood);
};
