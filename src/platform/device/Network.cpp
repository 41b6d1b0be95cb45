/*
 * Answers whether the device is online, and over what kind of link, by asking sources in a fixed
 * order: an answer forced through SetReachable, then an installed probe, then the "network"
 * setting. The forced answer and the probe sit in one shared state object. A process reset
 * replaces that object, so both are dropped and the setting decides again until a probe is
 * installed anew.
 */
#include "platform/device/Network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <optional>
#include <set>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Settings.h"

namespace sg {
namespace {

struct NetworkState {
    std::optional<bool> forced;
    std::function<Network::Reach()> probe;
    std::set<std::string> reportedBad;  // setting values already logged
};

NetworkState& S() {
    static NetworkState s;
    return s;
}

const bool kRegistered = [] {
    RegisterProcessReset([] { S() = NetworkState{}; });
    return true;
}();

Network::Reach FromSetting() {
    const std::string value = Settings::Get("network");
    if (value == "lan" || value.empty()) return Network::Reach::Lan;
    if (value == "carrier") return Network::Reach::Carrier;
    if (value == "none") return Network::Reach::None;
    // insert().second is true only when the value was not yet in the set, so repeated queries with
    // the same bad value log one line.
    if (S().reportedBad.insert(value).second)
        Log::Write("settings: network = " + value + " is not lan, carrier or none; using lan");
    return Network::Reach::Lan;
}

}  // namespace

Network::Reach Network::Reachability() {
    auto& s = S();
    // Tests whether an answer was forced, not what it is: a forced false has to return None here
    // rather than fall through to the probe.
    if (s.forced) return *s.forced ? Reach::Lan : Reach::None;
    if (s.probe) return s.probe();
    return FromSetting();
}

bool Network::IsReachable() {
    return Reachability() != Reach::None;
}

void Network::SetReachable(bool value) {
    S().forced = value;
}

void Network::SetProbe(std::function<Reach()> probe) {
    S().probe = std::move(probe);
}

Network::Reach Network::ProbeInterfaces() {
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces; the browser says whether it is online.
    return EM_ASM_INT({ return (typeof navigator == 'undefined' || navigator.onLine) ? 1 : 0; })
               ? Reach::Lan
               : Reach::None;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reach::None;
    Reach reach = Reach::None;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        // Every interface also lists a link-layer entry; only an IP address means a network.
        const bool ip =
            a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        if (up && ip && !(a->ifa_flags & IFF_LOOPBACK)) {
            // One match settles the answer. The loop is left by break, not return, so the list
            // from getifaddrs still reaches freeifaddrs.
            reach = Reach::Lan;
            break;
        }
    }
    freeifaddrs(list);
    return reach;
#endif
}

void Network::InstallInterfaceProbe() {
    SetProbe(&ProbeInterfaces);
}

}  // namespace sg
