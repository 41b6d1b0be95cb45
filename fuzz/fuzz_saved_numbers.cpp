// Fuzzes the readers that turn a saved value into a number for play: whatever the text, they
// return the number it holds or the caller's default, never a wrapped or infinite figure.
// Any crash, sanitizer report or trap is a bug.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr int kFallback = -12345;
constexpr float kFallbackDecimal = -0.5f;

void CheckReaders(std::string_view text) {
    const std::optional<std::string> value{std::string(text)};

    const int whole = SavedNumbers::ReadInt(value, "fuzz", kFallback);
    const std::optional<int> parsed = ValueCodec::ParseWhole(text);
    Check(whole == (parsed ? *parsed : kFallback));
    Check(SavedNumbers::ReadIntText(text, "fuzz", kFallback) == whole);

    const float decimal = SavedNumbers::ReadDecimal(value, "fuzz", kFallbackDecimal);
    Check(std::isfinite(decimal));
    // The game's own writing reads back as itself; any other number is beyond the float range
    // and stays at the largest float of its sign, or is too small for it and reads as 0.
    if (auto exact = ValueCodec::ParseDecimal(text))
        Check(decimal == *exact);
    else if (decimal != kFallbackDecimal)
        Check(std::fabs(decimal) == std::numeric_limits<float>::max() || decimal == 0);
}

void CheckAddClamped(const std::uint8_t* data, std::size_t size) {
    int value = 0;
    long long delta = 0;
    if (size < sizeof value + sizeof delta) return;
    std::memcpy(&value, data, sizeof value);
    std::memcpy(&delta, data + sizeof value, sizeof delta);
    const int sum = SavedNumbers::AddClamped(value, delta);
    const __int128 exact = static_cast<__int128>(value) + delta;
    const __int128 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    Check(sum == static_cast<int>(exact < lo ? lo : exact > hi ? hi : exact));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The readers log every value they cannot read; keep the fuzzer's output for its findings.
    sg::Log::SetSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckReaders(bytes);
    Check(SavedNumbers::ReadInt(std::nullopt, "fuzz", kFallback) == kFallback);
    Check(SavedNumbers::ReadDecimal(std::nullopt, "fuzz", kFallbackDecimal) == kFallbackDecimal);
    CheckAddClamped(data, size);
    return 0;
}
