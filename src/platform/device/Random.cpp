#include "platform/device/Random.h"

#include <algorithm>
#include <random>
#include <utility>

#include "platform/base/ProcessState.h"

namespace sg {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine(0);
    return engine;
}

const bool kRegistered = [] {
    RegisterProcessReset([] { Engine().seed(0); });
    return true;
}();

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

int Random::Int(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    if (span > 0xFFFFFFFFull) return static_cast<int>(static_cast<std::uint32_t>(Engine()()));
    // Rejection sampling: draws at or above the largest multiple of SPAN are redrawn, so every
    // value of the range is equally likely.
    const std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t draw;
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float lo, float hi) {
    const float v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * Value());
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(Engine()()) / 4294967295.0);
}

}  // namespace sg
