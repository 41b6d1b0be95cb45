#include "attack/AttackHelpers.h"

#include <string>

#include "platform/base/Log.h"

namespace attack {

bool InRange(long long index, std::size_t size, std::string_view what) {
    if (index >= 0 && static_cast<unsigned long long>(index) < size) return true;
    sg::Log::Write(std::string(what) + " " + std::to_string(index) + " is outside 0.." +
                   std::to_string(static_cast<long long>(size) - 1) + "; skipped");
    return false;
}

}  // namespace attack
