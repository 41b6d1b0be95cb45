// The number texts of the browser build's library, held against the standard library's own here,
// where both exist: the same bytes for every value written, and the same value, end and error
// for every text read. The saves, the preferences and the runner's output depend on it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/base/NumberText.h"

namespace {

// Checks the library's number writing and reading against std::to_chars and std::from_chars, used
// as the reference. One generated set of doubles feeds the shortest and the fixed precision
// writers, and its texts join a list of awkward spellings for the reader. Results are compared as
// exact text when writing, and as value, end position and error code when reading, so a difference
// in any of them fails.
template <class T>
std::string OursShortest(T v) {
    char buf[128];
    auto r = sg::numtext::Shortest(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    // The writer adds no terminating zero, so the text ends at the returned pointer.
    return std::string(buf, r.ptr);
}

template <class T>
std::string StdShortest(T v) {
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The values a game writes (prices, incomes, timers, experience, positions) and the hard ones:
// powers of two and ten, the ends of the ranges, halves, values near the fixed/scientific switch.
std::vector<double> Doubles() {
    // The list includes negative zero, the smallest subnormal (5e-324), the smallest normal and
    // the largest double. 9007199254740993 is 2^53 + 1, which a double cannot hold, and 0.1 + 0.2
    // needs 17 digits: 0.30000000000000004.
    std::vector<double> out = {0.0,
                               -0.0,
                               1,
                               -1,
                               40,
                               0.1,
                               0.2,
                               0.3,
                               2.5,
                               1200,
                               4250.5,
                               987654,
                               12345.678,
                               1e-5,
                               1e-7,
                               0.000123,
                               1e15,
                               1e16,
                               1e20,
                               1e21,
                               123456789012345680.0,
                               5e-324,
                               2.2250738585072014e-308,
                               1.7976931348623157e308,
                               9007199254740993.0,
                               0.1 + 0.2,
                               1.0 / 3,
                               2.0 / 3,
                               -98765.4321};
    // Adds the powers of ten from 1e-30 to 1e30 and every third power of two from 2^-90 to 2^90.
    for (int e = -30; e <= 30; ++e) out.push_back(std::pow(10.0, e)), out.push_back(std::ldexp(1.0, e * 3));
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    for (int i = 0; i < 4000; ++i) {
        std::uint64_t bits = random();
        double v;
        // Random bits taken as a double spread over the whole exponent range, which random decimal
        // numbers would not. Some patterns are infinities or NaN; the check below drops them.
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) out.push_back(v);
        // Values of the everyday kind, at most eight digits with up to eight decimals: 12345678
        // divided by 10^3 gives 12345.678.
        out.push_back(static_cast<double>(random() % 100000000) /
                      std::pow(10.0, static_cast<double>(random() % 9)));
    }
    return out;
}

TEST(NumberTextTest, ShortestTextsAreTheStandardLibrarys) {
    for (double v : Doubles()) {
        EXPECT_EQ(OursShortest(v), StdShortest(v)) << "double " << StdShortest(v);
        // Floats need their own comparison, since the shortest text depends on the type: 0.1f is
        // written 0.1, while the same value as a double needs many more digits. A double too large
        // for a float is skipped.
        const float f = static_cast<float>(v);
        if (std::isfinite(f)) {
            EXPECT_EQ(OursShortest(f), StdShortest(f)) << "float " << StdShortest(f);
        }
    }
    // The generated values are all finite, so the infinities and NaN are tried here. Comparing
    // texts also works for NaN, which is not equal to itself.
    for (double special : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(OursShortest(special), StdShortest(special));
}

TEST(NumberTextTest, GeneralTextsAreTheStandardLibrarys) {
    for (double v : Doubles())
        for (int precision : {1, 6, 7, 9}) {
            char ours[128], theirs[128];
            auto a = sg::numtext::General(ours, ours + sizeof ours, v, precision);
            auto b = std::to_chars(theirs, theirs + sizeof theirs, v, std::chars_format::general, precision);
            EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << "precision " << precision;
        }
}

TEST(NumberTextTest, ReadingGivesTheStandardLibrarysValueEndAndError) {
    // Many of these are refused or read only in part. A leading plus or space is an error, 0x1p3
    // reads as 0 and stops at the x, and 1e+ in general format reads as 1 and stops before the e.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "1",
                                      "40",
                                      "0.1",
                                      "1200",
                                      "1E+07",
                                      "1.234568E+07",
                                      "4250.5",
                                      ".5",
                                      "5.",
                                      "1e",
                                      "1e+",
                                      "1e-",
                                      "1.5e3x",
                                      "0x1p3",
                                      "+1",
                                      "  1",
                                      "",
                                      "-",
                                      ".",
                                      "e5",
                                      "-.5e-2",
                                      "inf",
                                      "-INF",
                                      "Infinity",
                                      "infx",
                                      "nan",
                                      "NaN",
                                      "nan(12)",
                                      "nan(",
                                      "nanx",
                                      "1e-50",
                                      "1e-40",
                                      "1e-310",
                                      "1e-400",
                                      "1e400",
                                      "3.4e38",
                                      "3.5e38",
                                      "-3.5e38",
                                      "1,5",
                                      "12abc",
                                      "007",
                                      "1e0001",
                                      "0.0000000000000000000000001e-300"};
    // Feeding the written texts back in also covers long digit strings and extreme exponents.
    for (double v : Doubles()) texts.push_back(StdShortest(v));
    for (const std::string& t : texts) {
        const char* first = t.data();
        const char* last = t.data() + t.size();
        // The format changes both the value and the end. 1.5e3x is 1500 ending at offset 5 in
        // general format, but 1.5 ending at offset 3 in fixed; scientific refuses 40 because it
        // has no exponent.
        for (auto format :
             {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
            SCOPED_TRACE("\"" + t + "\" format " + std::to_string(static_cast<int>(format)));
            // Reading leaves the variable untouched on an error, so both must still hold -7 then;
            // a reader that wrote something anyway would show up.
            double ours = -7, theirs = -7;
            auto a = sg::numtext::Read(first, last, ours, format);
            auto b = std::from_chars(first, last, theirs, format);
            EXPECT_EQ(a.ptr - first, b.ptr - first);
            EXPECT_EQ(a.ec, b.ec);
            // NaN compares unequal even to itself, so two NaN results need the second condition.
            EXPECT_TRUE(ours == theirs || (std::isnan(ours) && std::isnan(theirs)))
                << ours << " vs " << theirs;
            // Equality cannot tell -0 from 0, so the sign is compared separately.
            EXPECT_EQ(std::signbit(ours), std::signbit(theirs));
            // Read again as a float, not narrowed from the double, because the limits differ:
            // 3.5e38 is an ordinary double but out of range for a float.
            float oursF = -7, theirsF = -7;
            auto c = sg::numtext::Read(first, last, oursF, format);
            auto d = std::from_chars(first, last, theirsF, format);
            EXPECT_EQ(c.ptr - first, d.ptr - first);
            EXPECT_EQ(c.ec, d.ec);
            EXPECT_TRUE(oursF == theirsF || (std::isnan(oursF) && std::isnan(theirsF)))
                << oursF << " vs " << theirsF;
        }
    }
}

TEST(NumberTextTest, ATextThatDoesNotFitIsRefused) {
    char small[3];
    // 12345 takes five characters in its shortest form and at precision 7, so three cannot hold
    // it. The error code must say so.
    EXPECT_EQ(sg::numtext::Shortest(small, small + sizeof small, 12345.0).ec, std::errc::value_too_large);
    EXPECT_EQ(sg::numtext::General(small, small + sizeof small, 12345.0, 7).ec, std::errc::value_too_large);
}

}  // namespace
