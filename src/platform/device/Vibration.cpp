/*
 * Counts vibration requests made while the switch is on, in process-wide state that a process
 * reset puts back to zero and switched on.
 */
#include "platform/device/Vibration.h"

#include "platform/base/ProcessState.h"

namespace sg {
namespace {

int count = 0;
bool enabled = true;

const bool kRegistered = [] {
    RegisterProcessReset([] {
        count = 0;
        enabled = true;
    });
    return true;
}();

}  // namespace

void Vibration::Vibrate() {
    if (enabled) ++count;
}
void Vibration::SetEnabled(bool on) {
    enabled = on;
}
bool Vibration::Enabled() {
    return enabled;
}
int Vibration::Count() {
    return count;
}

}  // namespace sg
