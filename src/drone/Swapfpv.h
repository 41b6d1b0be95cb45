#pragma once
#include "platform/core/Engine.h"

class JoystickPlayerExample1;
class Panelbacjt;

// Launches drones from the stock of the run: each launch makes a new drone at the launch point,
// runs the 3 s loading countdown over it and brings the flight panel back. The stock starts at
// 100 (or the "Fpv" preference) and falls by one a launch, in memory only.
class Swapfpv : public sg::Component {
    SG_COMPONENT(Swapfpv)
  public:
    static inline int Numberfpv = 100;

    sg::ObjectRef txt_number;  // shows the drones left
    sg::Template Fpv;          // the drone
    sg::ObjectRef launchPoint;
    // The drone now flying; it follows each launch.
    sg::Ref<JoystickPlayerExample1> joystickPlayerExample1;
    sg::Ref<Panelbacjt> panels;  // the panel switch, whose pending crash panel a launch cancels
    sg::ObjectRef Panelbakt1;    // the crash panel
    sg::ObjectRef Panelfpv;      // the flight panel
    sg::ObjectRef Panelloding;   // the loading panel
    int Loding = 3;
    sg::ObjectRef Lodingtext;

    void Start() override;
    void Update() override;
    void Swap();
    // The flight panel's bomb buttons, passed to the drone now flying.
    void Upshlic();
    void Relodclic();
    int launches() const { return launches_; }

  private:
    sg::Sequence Loading();
    void ShowStock();
    int launches_ = 0;
};
