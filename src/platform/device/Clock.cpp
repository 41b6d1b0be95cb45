/*
 * Tells the local time from the system, or from an injected count of seconds once Set has accepted
 * a time. Injected time is kept as seconds since 1970 and turned back into calendar fields on each
 * Now; AdvanceReal moves it by whole seconds and carries the remainder. No time zone enters these
 * conversions, so injected days are 86400 seconds long. A process reset returns to the system
 * clock.
 */
#include "platform/device/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

namespace sg {
namespace {

struct ClockState {
    bool injected = false;
    std::int64_t seconds = 0;  // injected time, seconds since 1970-01-01T00:00:00
    double fraction = 0.0;     // real seconds not yet a whole second
};

ClockState& S() {
    static ClockState s;
    return s;
}

const bool kRegistered = [] {
    RegisterProcessReset([] { S() = ClockState{}; });
    return true;
}();

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is made to start in March, which puts the leap day last: February 2000 belongs to
    // year 1999.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted to round down: -1 gives era
    // -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, which makes 1970-01-01 day 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing. Day 1460 is the last of year 3: 1460 - 1 = 1459,
    // and 1459 / 365 = 3, where a plain division would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

std::int64_t ToEpoch(const DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromEpoch(std::int64_t s) {
    // Rounds down before 1970 too, so the rest stays in 0..86399: -1 is day -1 with rest 86399, or
    // 1969-12-31T23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rest = s - days * 86400;
    DateTime t;
    std::int64_t y = 0;
    CivilFromDays(days, y, t.month, t.day);
    t.year = static_cast<int>(y);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime SystemNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second can be reported as 60, which IsValid would refuse.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

// Reads exactly COUNT digits at POS.
std::optional<int> Digits(std::string_view text, size_t pos, size_t count) {
    if (pos + count > text.size()) return std::nullopt;
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

}  // namespace

DateTime Clock::Now() {
    auto& s = S();
    return s.injected ? FromEpoch(s.seconds) : SystemNow();
}

void Clock::Set(const DateTime& t) {
    if (!IsValid(t)) {
        Log::Write("clock: ignoring invalid time " + Format(t));
        return;
    }
    auto& s = S();
    s.injected = true;
    s.seconds = ToEpoch(t);
    s.fraction = 0.0;
}

void Clock::AdvanceReal(double seconds) {
    auto& s = S();
    // Written as a negated comparison so that NaN is dropped as well.
    if (!s.injected || !(seconds > 0.0)) return;
    // No frame lasts a thousand years; the cap keeps a garbage value from overflowing.
    constexpr double kMaxStep = 3.0e10;
    s.fraction += seconds < kMaxStep ? seconds : kMaxStep;
    // A frame's seconds are inexact (sixty steps of 1/60 may sum to 0.99999999), so a whole
    // second is counted when the sum is within a nanosecond of it.
    double whole = std::floor(s.fraction + 1e-9);
    s.seconds += static_cast<std::int64_t>(whole);
    // May go just below zero: a sum of 0.9999999995 counts as one second and leaves -0.0000000005,
    // so the nanosecond allowance is paid back and does not pile up.
    s.fraction -= whole;
}

bool Clock::IsInjected() {
    return S().injected;
}

std::optional<DateTime> Clock::Parse(std::string_view text) {
    // Once the length is 16 or 19, the fixed positions below are all inside the text.
    if (text.size() != 16 && text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return std::nullopt;
    auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
    // The short form has no seconds and keeps this 0.
    std::optional<int> second = 0;
    if (text.size() == 19) {
        if (text[16] != ':') return std::nullopt;
        second = Digits(text, 17, 2);
    }
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    DateTime t{*year, *month, *day, *hour, *minute, *second};
    if (!IsValid(t)) return std::nullopt;
    return t;
}

std::string Clock::Format(const DateTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

bool Clock::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Clock::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool Clock::IsValid(const DateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::int64_t Clock::SecondsBetween(const DateTime& a, const DateTime& b) {
    return ToEpoch(b) - ToEpoch(a);
}

}  // namespace sg
