/*
 * Turns numbers, day stamps and comma lists into the text kept in saved values, and back. It holds
 * no state: each result depends on the arguments alone. Whole numbers go through ParseInt, which
 * the stamp and list readers reuse for their parts, while decimal text goes through one shared
 * template for float and double. A reader answers nullopt for text it can't take whole, so half a
 * number never gets out. The list writers differ only in the final comma, and SplitList reads both
 * forms.
 */
#include "state/ValueCodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/base/NumberText.h"

std::string ValueCodec::FormatInt(int value) {
    return std::to_string(value);
}

std::optional<int> ValueCodec::ParseInt(std::string_view text) {
    // from_chars takes an optional "-" and digits; it rejects "+" and spaces by itself.
    int value = 0;
    auto r = sg::FromChars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text: "12abc" parses as 12 but stops at the "a",
    // so it is refused. A number beyond 32 bits comes back as an error, which ParseWhole relies on
    // to try the wider reading.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ValueCodec::FormatDecimal(float value) {
    // NaN and the infinities are written as words that ParseDecimal refuses, so such a value does
    // not come back as a number.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";  // also -0
    // "%.7G" without the locale: general format with 7 significant digits picks fixed
    // notation for exponents -5 < e < 7 and strips trailing zeros.
    char buf[64];
    // Seven digits and an exponent fit easily in the buffer. 1250.5 gives "1250.5", while 12345678
    // is rounded to seven digits and gives "1.234568e+07" before the letter is raised.
    auto r = sg::ToChars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 7);
    std::string out(buf, r.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

namespace {

// The text after an optional sign must start like a number: a digit, or "." and a digit.
// This keeps out "inf", "nan" and the like, which from_chars would accept.
bool LooksNumeric(std::string_view body) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (body.empty()) return false;
    if (digit(body[0])) return true;
    return body.size() > 1 && body[0] == '.' && digit(body[1]);
}

// The sign is taken off by hand because from_chars refuses a leading "+". A second sign, as in
// "+-5", is then stopped by LooksNumeric, since the rest no longer starts with a digit or a point.
template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (!LooksNumeric(text)) return std::nullopt;
    T value{};
    auto r = sg::FromChars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::optional<float> ValueCodec::ParseDecimal(std::string_view text) {
    return ParseFloating<float>(text);
}

// Plain integers take the exact path. "3000000000" fails there for its size, is read as a double
// and ends at 2147483647; "12.7" is cut to 12. Text beyond even the double range is nullopt, not
// clamped.
std::optional<int> ValueCodec::ParseWhole(std::string_view text) {
    if (auto i = ParseInt(text)) return i;
    // Parsed as a double so "123456789.5" keeps all its digits.
    auto d = ParseFloating<double>(text);
    if (!d) return std::nullopt;
    double whole = std::trunc(*d);
    // The limits are tested before the cast, because casting a double outside the int range is
    // undefined behaviour.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

int ValueCodec::DayOfMonth(const sg::DateTime& t) {
    return t.day;
}

// Saved text that is not an integer gives false, the same answer as another day.
bool ValueCodec::IsSameDayOfMonth(std::string_view saved, const sg::DateTime& now) {
    auto day = ParseInt(saved);
    return day && *day == DayOfMonth(now);
}

std::string ValueCodec::FormatStamp(int day, int hour, int minute) {
    return std::to_string(day) + "," + std::to_string(hour) + "," + std::to_string(minute);
}

std::string ValueCodec::FormatStamp(const Stamp& stamp) {
    return FormatStamp(stamp.day, stamp.hour, stamp.minute);
}

// For "5,14,30" the commas are at 1 and 4, so the pieces are "5", "14" and "30". An empty piece,
// as in "5,,30", fails in ParseInt. The day is checked against 31 only, as the stamp holds no
// month.
std::optional<ValueCodec::Stamp> ValueCodec::ParseStamp(std::string_view text) {
    auto first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    auto second = text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto day = ParseInt(text.substr(0, first));
    auto hour = ParseInt(text.substr(first + 1, second - first - 1));
    auto minute = ParseInt(text.substr(second + 1));  // a third comma makes this fail
    if (!day || !hour || !minute) return std::nullopt;
    if (*day < 1 || *day > 31 || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) return std::nullopt;
    return Stamp{*day, *hour, *minute};
}

// Each turn takes the piece up to the next comma and moves past it. With "1,0," the start goes 0,
// 2, 4; 4 is the length, so the loop ends without an empty third entry.
std::vector<std::string> ValueCodec::SplitList(std::string_view text) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < text.size()) {
        auto comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            break;
        }
        entries.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // A leading or middle comma still separates entries, so ",1" is {"", "1"} and "1,,2" is
    // {"1", "", "2"}; only the empty piece after a final comma is dropped (the loop stops).
    return entries;
}

std::string ValueCodec::JoinInitial(const std::vector<std::string>& entries) {
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ',';
        out += entries[i];
    }
    return out;
}

// The comma after every entry also keeps an empty last one: {"1", ""} becomes "1,,", which
// SplitList reads back as the same two entries.
std::string ValueCodec::JoinRewrite(const std::vector<std::string>& entries) {
    std::string out;
    for (const auto& e : entries) {
        out += e;
        out += ',';
    }
    return out;
}

// Accepts either list form and returns the rewritten one: "1,0,0" with entry 1 set to "1" gives
// "1,1,0,". VALUE must hold no comma, or it would read back as more than one entry.
std::optional<std::string> ValueCodec::RewriteEntry(std::string_view list, std::size_t index,
                                                    std::string_view value) {
    auto entries = SplitList(list);
    if (index >= entries.size()) return std::nullopt;
    entries[index] = std::string(value);
    return JoinRewrite(entries);
}

// One bad entry refuses the whole list, so positions never shift. Empty text is an empty list, not
// a failure.
std::optional<std::vector<int>> ValueCodec::ParseIntList(std::string_view text) {
    std::vector<int> values;
    for (const auto& e : SplitList(text)) {
        auto v = ParseInt(e);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

namespace {
std::vector<std::string> ToText(const std::vector<int>& values) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (int v : values) out.push_back(std::to_string(v));
    return out;
}
}  // namespace

std::string ValueCodec::JoinIntsInitial(const std::vector<int>& values) {
    return JoinInitial(ToText(values));
}
std::string ValueCodec::JoinIntsRewrite(const std::vector<int>& values) {
    return JoinRewrite(ToText(values));
}
