#pragma once
// The service's clock: milliseconds since the epoch; tests pass their own.
#include <functional>

#include "store/Store.h"

namespace server {

using Clock = std::function<Millis()>;
Millis SystemClock();

}  // namespace server
