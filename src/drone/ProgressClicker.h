#pragma once
#include "platform/core/Engine.h"

class RailShooterController;

// The rail ride's task at each stop: a marker sweeps to and fro along a bar, and firing while it
// is inside the window wins the task; firing outside it, or waiting too long, loses it. It
// starts again each time it is shown.
class ProgressClicker : public sg::Component {
    SG_COMPONENT(ProgressClicker)
  public:
    sg::Ref<RailShooterController> ride;
    sg::ObjectRef gg_fill;  // the marker's bar (its fill is the marker's place)
    float sweep = 1.5f;     // seconds from one end to the other
    float windowFrom = 0.4f, windowTo = 0.6f;
    float timeOut = 6.0f;
    float place = 0;  // the marker, 0..1

    void OnEnable() override;
    void Update() override;
    void Fire();
    bool InWindow() const { return place >= windowFrom && place <= windowTo; }

  private:
    float clock_ = 0;
    bool answered_ = false;
};
