#include "platform/device/Vibration.h"

#include "platform/base/ProcessState.h"

namespace sg {
namespace {

int count = 0;

const bool kRegistered = [] {
    RegisterProcessReset([] { count = 0; });
    return true;
}();

}  // namespace

void Vibration::Vibrate() {
    ++count;
}
int Vibration::Count() {
    return count;
}

}  // namespace sg
