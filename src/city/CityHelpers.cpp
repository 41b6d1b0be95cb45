#include "city/CityHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/device/Clock.h"
#include "state/ValueCodec.h"

namespace city {

float CityIncome(const MapMan* map, int minutes) {
    float sum = 0;
    if (!map) return sum;
    for (const OnBuildingMan* b : map->Buildings())
        if (b && b->building_level > 0)
            sum += b->incomePerMin * static_cast<float>(b->building_level) * static_cast<float>(minutes);
    return sum;
}

std::string ShownNumber(const std::optional<std::string>& saved) {
    if (!saved) return "0";
    std::string_view t = *saved;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto r = sg::FromChars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return "0";
    constexpr double kLimit = 9.2e18;  // within long long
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
