#pragma once
#include <functional>

namespace sg {

// Process-wide values (static fields of components, the saved-value store, the clock, the time
// scale...) keep their values across scene loads. Each module that owns such a value registers
// how to put it back to its start value; ResetProcessState() runs every one of them, so a test
// starts from the state of a freshly launched process.
// Lower `order` runs first (the running scene is torn down before the values it might touch).
void RegisterProcessReset(std::function<void()> reset, int order = 0);
void ResetProcessState();

}  // namespace sg
