// Prints the number texts the game writes and reads, one line a value, for a table of the values
// its saves, preferences and runner output hold. The native build and the browser build (run under
// node) must print the same bytes: the saves are a contract between them. CTest compares the
// native output with number_table.out, and the browser build's test compares its own with it too.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

#include "platform/base/NumberText.h"
#include "platform/core/TypeRegistry.h"
#include "state/ValueCodec.h"

namespace {

// The error by name: its number differs between C libraries.
const char* ErrorName(std::errc e) {
    if (e == std::errc()) return "ok";
    if (e == std::errc::invalid_argument) return "invalid";
    if (e == std::errc::result_out_of_range) return "out-of-range";
    return "other";
}

std::string Read(const std::string& text) {
    auto decimal = ValueCodec::ParseDecimal(text);
    auto whole = ValueCodec::ParseWhole(text);
    double d = -7;
    const auto r = sg::FromChars(text.data(), text.data() + text.size(), d);
    return (decimal ? ValueCodec::FormatDecimal(*decimal) : std::string("-")) + " " +
           (whole ? std::to_string(*whole) : std::string("-")) + " " +
           std::to_string(static_cast<long>(r.ptr - text.data())) + " " + ErrorName(r.ec);
}

}  // namespace

int main() {
    // Saved decimals (the 7-digit general form) and the shortest texts of floats and doubles.
    const double values[] = {0,
                             -0.0,
                             1,
                             40,
                             0.1,
                             0.5,
                             2.5,
                             1200,
                             4250.5,
                             987654,
                             9999999,
                             10000000,
                             12345678,
                             1e-5,
                             1e-7,
                             0.000123,
                             123456.789,
                             -3.75,
                             1e15,
                             1e16,
                             1e20,
                             1e21,
                             1.0 / 3,
                             2.0 / 3,
                             0.1 + 0.2,
                             5e-324,
                             1.5e-40,
                             3.4e38,
                             16777216,
                             134217728,
                             9007199254740993.0,
                             -98765.4321,
                             1.7976931348623157e308,
                             0.3,
                             7.0 / 9,
                             100000,
                             999999.94};
    for (double v : values) {
        const float f = static_cast<float>(v);
        std::printf("%s | %s | %s\n", ValueCodec::FormatDecimal(f).c_str(),
                    sg::FieldCodec<float>::ToText(f).c_str(), sg::FieldCodec<double>::ToText(v).c_str());
    }
    // Texts read back: as a saved decimal, as a whole number, and how much of them is a number.
    const char* texts[] = {"0",    "-0", "1200", "1.234568E+07", "1E+07", "2250.5",
                           "12.7", "-3", "+1",   " 1",           "1e",    "1.5e3x",
                           ".5",   "5.", "inf",  "nan",          "1e400", "1e-400",
                           "abc",  "",   "0x10", "1,5",          "007",   "9999999999"};
    for (const char* t : texts) std::printf("\"%s\" -> %s\n", t, Read(t).c_str());
    return 0;
}
