#pragma once

namespace sg {

// The device's vibration motor. Headless builds only count the requests.
class Vibration {
  public:
    static void Vibrate();
    // Vibrate() calls since the process started.
    static int Count();
};

}  // namespace sg
