#pragma once
// Checks on the sizes colliders are built from: game data with a negative or missing size gets
// a log line and the nearest usable shape instead of a broken one.
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"

namespace sg::physics {

// The smallest extent a shape is built with; thinner ones make the contact tests unreliable.
constexpr float kMinExtent = 1e-3f;

inline float UsableExtent(float v, const Component& who, const char* what) {
    if (!std::isfinite(v) || v < 0) {
        Log::Write(who.Type().name + " on " + who.gameObject().Path() + ": " + what +
                   " must be a positive number, got " + std::to_string(v));
        v = std::isfinite(v) ? -v : 0.0f;
    }
    return std::max(v, kMinExtent);
}

inline float AbsScale(float s) {
    return std::isfinite(s) ? std::fabs(s) : 1.0f;
}

}  // namespace sg::physics
