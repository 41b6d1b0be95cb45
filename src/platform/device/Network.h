#pragma once

namespace sg {

// Whether the device has a network connection. Headless builds are reachable unless a test or
// script says otherwise.
class Network {
  public:
    static bool IsReachable();
    static void SetReachable(bool reachable);
};

}  // namespace sg
