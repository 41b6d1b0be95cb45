#include "platform/device/Network.h"

#include "platform/base/ProcessState.h"

namespace sg {
namespace {

bool reachable = true;

const bool kRegistered = [] {
    RegisterProcessReset([] { reachable = true; });
    return true;
}();

}  // namespace

bool Network::IsReachable() {
    return reachable;
}
void Network::SetReachable(bool value) {
    reachable = value;
}

}  // namespace sg
