#include "state/SavedNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "state/ValueCodec.h"

namespace {

template <class T>
std::string NumberText(T v) {
    if constexpr (std::is_same_v<T, float>)
        return ValueCodec::FormatDecimal(v);
    else
        return std::to_string(v);
}

template <class T>
void LogFallback(std::string_view name, const std::optional<std::string>& value, T fallback) {
    std::string line = "saved " + std::string(name);
    if (!value)
        line += " is absent";
    else
        line += " \"" + *value + "\" is not a number";
    sg::Log::Write(line + "; using " + NumberText(fallback));
}

// Numeric text as a double: an optional sign, then a digit or "." and a digit, the rest a plain
// decimal or exponent form, nothing after it. Out of double range counts as not a number.
std::optional<double> ParseDouble(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !(digit(text[0]) || (text.size() > 1 && text[0] == '.' && digit(text[1]))))
        return std::nullopt;
    double v = 0;
    auto r = sg::FromChars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace

namespace SavedNumbers {

int ReadInt(const std::optional<std::string>& value, std::string_view name, int fallback) {
    if (value)
        if (auto v = ValueCodec::ParseWhole(*value)) return *v;
    LogFallback(name, value, fallback);
    return fallback;
}

int ReadIntText(std::string_view text, std::string_view name, int fallback) {
    return ReadInt(std::optional<std::string>(std::string(text)), name, fallback);
}

int AddClamped(int value, long long delta) {
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    // A delta beyond ±2^62 cannot overflow the sum once it is cut to that size first.
    delta = std::clamp(delta, -(1LL << 62), 1LL << 62);
    return static_cast<int>(std::clamp(static_cast<long long>(value) + delta, kMin, kMax));
}

float ReadDecimal(const std::optional<std::string>& value, std::string_view name, float fallback) {
    if (value) {
        // The float reader first, so a number reads exactly as the game wrote it.
        if (auto f = ValueCodec::ParseDecimal(*value)) return *f;
        if (auto d = ParseDouble(*value)) {
            constexpr double kMax = std::numeric_limits<float>::max();
            if (*d > kMax) return std::numeric_limits<float>::max();
            if (*d < -kMax) return -std::numeric_limits<float>::max();
            return static_cast<float>(*d);  // below the float range: 0
        }
    }
    LogFallback(name, value, fallback);
    return fallback;
}

int Int(const SavedValue& v, int fallback) {
    return ReadInt(*v.value, v.name, fallback);
}

void StoreInt(const SavedValue& v, int number) {
    *v.value = ValueCodec::FormatInt(number);
    v.save();
}

int AddInt(const SavedValue& v, long long delta, int fallback) {
    const int sum = AddClamped(Int(v, fallback), delta);
    StoreInt(v, sum);
    return sum;
}

bool SetDefault(const SavedValue& v, std::string_view text) {
    if (*v.value && !(*v.value)->empty()) return false;
    *v.value = std::string(text);
    v.save();
    return true;
}

bool RaiseTo(const SavedValue& v, int minimum) {
    if (*v.value)
        if (auto have = ValueCodec::ParseWhole(**v.value); have && *have >= minimum) return false;
    StoreInt(v, minimum);
    return true;
}

bool NeverSaved(const SavedValue& v) {
    return !v.value->has_value() && !SaveAndLoad::IsLost(v.name);
}

}  // namespace SavedNumbers
