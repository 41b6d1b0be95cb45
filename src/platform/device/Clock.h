#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sg {

// A local calendar date and time, to the second. Months and days count from 1.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTime&) const = default;
};

// The device's local clock. Normally the system's local time; tests and scripted runs inject a
// fixed time that then moves only with the real (unscaled) seconds the engine reports each
// frame, so daily rewards and building timers behave the same on every run.
class Clock {
  public:
    static DateTime Now();
    // Injects a fixed clock starting at T. An invalid date is logged and ignored.
    static void Set(const DateTime& t);
    // The engine calls this every frame with the frame's real seconds. Moves the injected
    // clock only; fractions of a second accumulate. Negative values are ignored.
    static void AdvanceReal(double seconds);
    static bool IsInjected();

    // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" with every field in range; nullopt otherwise.
    static std::optional<DateTime> Parse(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS".
    static std::string Format(const DateTime& t);

    // Calendar helpers (proleptic Gregorian).
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static bool IsValid(const DateTime& t);
    // b - a in seconds.
    static std::int64_t SecondsBetween(const DateTime& a, const DateTime& b);
};

}  // namespace sg
