// Fuzzes the clock's reader of "YYYY-MM-DDTHH:MM[:SS]" text (the --clock option and the runner's
// clock command) and the calendar arithmetic behind an injected clock. Any crash, sanitizer
// report or trap is a bug.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/device/Clock.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void CheckParse(std::string_view text) {
    const auto t = sg::Clock::Parse(text);
    if (!t) return;
    Check(sg::Clock::IsValid(*t));
    // The reader accepts only the form the writer produces, seconds optional.
    const std::string formatted = sg::Clock::Format(*t);
    Check(formatted == text || formatted == std::string(text) + ":00");
    Check(sg::Clock::Parse(formatted) == t);

    // An injected clock starts at the time read and moves by whole seconds of real time.
    sg::Clock::Set(*t);
    Check(sg::Clock::Now() == *t);
    sg::Clock::AdvanceReal(61.5);
    const sg::DateTime later = sg::Clock::Now();
    Check(sg::Clock::IsValid(later) || later.year == 10000);
    Check(sg::Clock::SecondsBetween(*t, later) == 61);
}

// Any six numbers: the calendar checks must answer without overflow, and a valid time must
// survive being set as the injected clock.
void CheckFields(const std::uint8_t* data, std::size_t size) {
    int f[6];
    if (size < sizeof f) return;
    std::memcpy(f, data, sizeof f);
    const sg::DateTime t{f[0], f[1], f[2], f[3], f[4], f[5]};
    sg::Clock::DaysInMonth(t.year, t.month);
    sg::Clock::IsLeapYear(t.year);
    sg::Clock::Set(t);  // an invalid time is logged and ignored
    if (sg::Clock::IsValid(t)) {
        Check(sg::Clock::Now() == t);
        Check(sg::Clock::Parse(sg::Clock::Format(t)) == t);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sg::Log::SetSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckParse(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckFields(data, size);
    return 0;
}
