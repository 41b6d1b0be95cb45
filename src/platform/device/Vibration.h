#pragma once

namespace sg {

// The device's vibration motor. Headless builds only count the requests.
class Vibration {
  public:
    // Does nothing while vibration is switched off (a player's setting).
    static void Vibrate();
    // Vibrate() calls that reached the motor since the process started.
    static int Count();
    static void SetEnabled(bool on);
    static bool Enabled();
};

}  // namespace sg
