/*
 * Turns the clock and saved texts into plain strings for the city's components, keeping no state
 * of its own.
 */
#include "city/CityHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/device/Clock.h"
#include "state/ValueCodec.h"

namespace city {

std::string ShownNumber(const std::optional<std::string>& saved) {
    if (!saved) return "0";
    std::string_view t = *saved;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto r = sg::FromChars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // The whole text has to be one finite number: "12abc", a bare "+" and an infinity give 0.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return "0";
    constexpr double kLimit = 9.2e18;  // within long long
    // Cutting goes toward zero, so -1.9 gives -1; clamping first keeps the cast defined for huge
    // values.
    return std::to_string(static_cast<long long>(std::clamp(std::trunc(v), -kLimit, kLimit)));
}

std::string CollectStampNow() {
    sg::DateTime now = sg::Clock::Now();
    return ValueCodec::FormatStamp(now.day, now.hour, now.minute);
}

std::string TodayText() {
    return ValueCodec::FormatInt(ValueCodec::DayOfMonth(sg::Clock::Now()));
}

}  // namespace city
