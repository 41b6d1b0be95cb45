#pragma once
#include <functional>

namespace sg {

// Whether the device has a network connection, and of which kind. Headless builds report what
// the setting "network" says (lan, carrier or none; lan by default), so a script can take the
// network away; the desktop asks its network interfaces (InstallInterfaceProbe).
class Network {
  public:
    enum class Reach { None, Carrier, Lan };
    static Reach Reachability();
    // Carrier data or a local network.
    static bool IsReachable();
    // Forces the answer until the next process reset (tests).
    static void SetReachable(bool reachable);
    // Replaces where the answer comes from; an empty function restores the setting.
    static void SetProbe(std::function<Reach()> probe);
    // Lan when an interface that is up and not the loopback one has an address, else None; in a
    // page, Lan when the browser says it is online.
    static Reach ProbeInterfaces();
    // Makes Reachability() ask ProbeInterfaces().
    static void InstallInterfaceProbe();
};

}  // namespace sg
