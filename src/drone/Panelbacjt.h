#pragma once
#include "platform/core/Engine.h"

// Switches between the flight panel and the crash panel. From a crash (`Kill` 1) the second
// camera looks over the field and, 2 s later, the crash panel offers the next drone; while a
// drone flies (`Kill` 0) the flight panel and the drone's own camera are what the player sees.
//
// The crash panel is scheduled once per crash, and the launch of the next drone cancels it, so
// a new flight never has the crash panel come back over it.
class Panelbacjt : public sg::Component {
    SG_COMPONENT(Panelbacjt)
  public:
    // 1 from a crash until the next drone is launched, else 0.
    static inline int Kill = 0;

    sg::ObjectRef Dorbin2;      // the second camera
    sg::ObjectRef Panelbakht2;  // the crash panel
    sg::ObjectRef Panelbord2;   // the flight panel

    void Start() override;
    void Update() override;
    void Zamin();
    // The next drone is on its way: the crash panel still pending is not shown.
    void CancelZamin();

  private:
    int killSeen_ = 0;
};
