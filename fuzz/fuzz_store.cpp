// Fuzzes the readers that see bytes from disk: the saved-value record reader and the number
// readers applied to the text inside it. Any crash, sanitizer report or trap is a bug.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/RecordStream.h"
#include "state/ValueCodec.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void CheckNumberReaders(std::string_view text) {
    if (auto value = ValueCodec::ParseDecimal(text)) {
        Check(std::isfinite(*value));
        // Seven significant digits cannot hold every float (1.0000001 is written "1"), so the
        // text must read back within that rounding, and formatting must always give text the
        // reader accepts.
        const std::string formatted = ValueCodec::FormatDecimal(*value);
        auto back = ValueCodec::ParseDecimal(formatted);
        Check(back.has_value());
        const double error = std::fabs(static_cast<double>(*back) - static_cast<double>(*value));
        // Half a unit in the 7th digit (at most 5e-7 of the value) plus the float's own rounding
        // (under 6e-8, or half the smallest step for subnormals).
        Check(error <= 5.7e-7 * std::fabs(static_cast<double>(*value)) + 1.5e-45);
    }
    ValueCodec::ParseWhole(text);
    ValueCodec::ParseInt(text);
    ValueCodec::ParseStamp(text);
    ValueCodec::ParseIntList(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (auto text = DecodeRecord(bytes)) {
        // The reader accepts only what the writer produces, byte for byte.
        Check(EncodeRecord(*text) == bytes);
        CheckNumberReaders(*text);
    }
    CheckNumberReaders(bytes);
    return 0;
}
