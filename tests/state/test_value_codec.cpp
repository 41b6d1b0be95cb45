/*
 * Pins the text forms in which numbers, day stamps and comma lists are saved, mostly as tables of
 * text and expected value. Decimals are written with at most seven digits and read back by a
 * strict reader that answers nullopt for anything malformed. Whole numbers have a strict reader
 * and a lenient one that cuts fractions and clamps. Lists have two written forms, with and without
 * a closing comma, which read back alike. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "state/ValueCodec.h"

namespace {

TEST(ValueCodecTest, FormatDecimalUsesSevenDigitGeneralFormat) {
    struct Case {
        float value;
        const char* text;
    };
    // Neighbouring rows mark where the form changes: 9999999 has seven digits and stays plain, 1e7
    // has eight and turns to an exponent; 0.0001 stays plain, 1e-5 does not. Exponents carry a
    // sign and at least two digits, and negative zero loses its sign.
    const Case cases[] = {
        {1250.0f, "1250"},
        {0.5f, "0.5"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {123.4567f, "123.4567"},
        {1234567.8f, "1234568"},  // rounded to seven digits
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {16777216.0f, "1.677722E+07"},
        {-1.5e8f, "-1.5E+08"},
        {1e20f, "1E+20"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1.17549435e-38f, "1.175494E-38"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-3.0f, "-3"},
        {-0.25f, "-0.25"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueCodec::FormatDecimal(c.value), c.text) << c.text;
}

TEST(ValueCodecTest, ParseDecimalAcceptsEveryWrittenForm) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"1250", 1250.0f},
        {"0.5", 0.5f},
        {"1E+07", 1e7f},
        {"1.234568E+07", 12345680.0f},
        {"1e7", 1e7f},
        {"1E7", 1e7f},
        {"1e-05", 1e-5f},
        {"1E-05", 1e-5f},
        {"-3", -3.0f},
        {"+2.5", 2.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"0", 0.0f},
        {"-0", -0.0f},
        {"123.4567", 123.4567f},
        {"3.402823E+38", 3.402823e38f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = ValueCodec::ParseDecimal(c.text);
        // Stops before an empty optional is dereferenced. It leaves the whole test, so rows after
        // a failing one are not tried.
        ASSERT_TRUE(v.has_value());
        // Compares exactly, so the reader has to land on the same float as the literal. The "-0"
        // row passes with either zero, because -0.0f == 0.0f.
        EXPECT_EQ(*v, c.value);
    }
}

TEST(ValueCodecTest, ParseDecimalRejectsAnythingElse) {
    // The whole text has to be a number, so a space or newline at either end is refused. "NaN" and
    // "Infinity" are written by FormatDecimal but not read back, and 1e39, above the largest
    // float, is refused instead of clamped.
    const char* texts[] = {"", "-", "+", "abc", "1.2.3", "1,5", " 1", "1 ", "1e", "1e+", "inf", "-inf", "nan",
                           "NaN", "Infinity", "1e39", "-1e39", "0x10", "--1", "+-1", "-+1", ".", "e5",
                           "1_000", "1\n",
                           // Persian digits and the Persian decimal separator
                           "\xDB\xB1\xDB\xB2", "1\u066B5"};
    for (const char* t : texts) EXPECT_EQ(ValueCodec::ParseDecimal(t), std::nullopt) << '"' << t << '"';
}

TEST(ValueCodecTest, FormattedDecimalsReadBackWithinSevenDigits) {
    const float values[] = {1250.0f,
                            0.5f,
                            0.1f,
                            1e7f,
                            12345678.0f,
                            1.0000001f,
                            3.14159265f,
                            -7.77e-12f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        const std::string text = ValueCodec::FormatDecimal(v);
        SCOPED_TRACE(text);
        auto back = ValueCodec::ParseDecimal(text);
        ASSERT_TRUE(back.has_value());
        // The relative part covers rounding to seven digits: 12345678 comes back as 12345680, off
        // by 2 where about 12 is allowed. The added 1e-45 is less than the smallest float step, so
        // denorm_min has to come back exactly.
        EXPECT_LE(std::fabs(static_cast<double>(*back) - v), 1e-6 * std::fabs(v) + 1e-45);
        // Saving a value that was read must give the same text, or it would drift with each load
        // and save.
        EXPECT_EQ(ValueCodec::FormatDecimal(*back), text);
    }
}

TEST(ValueCodecTest, ParseIntTakesOnlyPlainThirtyTwoBitIntegers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Stricter than the decimal reader: a leading plus is refused, though leading zeros pass. One
    // past either 32-bit limit gives nullopt, where ParseWhole would clamp.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.0", std::nullopt},
        {" 1", std::nullopt},
        {"1a", std::nullopt},
        {"\xDB\xB3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueCodec::ParseInt(c.text), c.value) << c.text;
    EXPECT_EQ(ValueCodec::FormatInt(INT_MIN), "-2147483648");
}

TEST(ValueCodecTest, ParseWholeTakesTheWholePartTowardZero) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Cutting goes toward zero, so -3.7 gives -3, not -4. The row 123456789.5 shows that the value
    // cannot pass through a float, whose nearest value is 123456792.
    const Case cases[] = {
        {"1250", 1250},
        {"1250.9", 1250},
        {"-3.7", -3},
        {"-0.5", 0},
        {"0.999", 0},
        {"1E+07", 10000000},
        {"1.234568E+07", 12345680},
        {"123456789.5", 123456789},
        {"2147483647", INT_MAX},
        {"3E+09", INT_MAX},  // clamped, not lost
        {"99999999999", INT_MAX},
        {"-3E+09", INT_MIN},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12 coins", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueCodec::ParseWhole(c.text), c.value) << c.text;
}

TEST(ValueCodecTest, DayOfMonthComparesOnlyTheDayNumber) {
    const sg::DateTime fifthOfMarch{2024, 3, 5, 10, 0, 0};
    const sg::DateTime fifthOfApril{2024, 4, 5, 23, 59, 0};
    const sg::DateTime sixthOfMarch{2024, 3, 6, 0, 0, 0};
    EXPECT_EQ(ValueCodec::DayOfMonth(fifthOfMarch), 5);
    const std::string saved = ValueCodec::FormatInt(ValueCodec::DayOfMonth(fifthOfMarch));
    // Month and time are ignored: the saved "5" from March matches 5 April, while one day later in
    // March does not.
    EXPECT_TRUE(ValueCodec::IsSameDayOfMonth(saved, fifthOfApril));
    EXPECT_FALSE(ValueCodec::IsSameDayOfMonth(saved, sixthOfMarch));
    EXPECT_FALSE(ValueCodec::IsSameDayOfMonth("", fifthOfMarch));
    EXPECT_FALSE(ValueCodec::IsSameDayOfMonth("5th", fifthOfMarch));
}

TEST(ValueCodecTest, StampsFormatAndParseWithRangeChecks) {
    EXPECT_EQ(ValueCodec::FormatStamp(7, 9, 5), "7,9,5");
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ValueCodec::ParseStamp("7,9,5"), (ValueCodec::Stamp{7, 9, 5}));
    EXPECT_EQ(ValueCodec::ParseStamp("31,23,59"), (ValueCodec::Stamp{31, 23, 59}));
    EXPECT_EQ(ValueCodec::ParseStamp(ValueCodec::FormatStamp({1, 0, 0})), (ValueCodec::Stamp{1, 0, 0}));
    // The parts run 1 to 31, 0 to 23 and 0 to 59, and several rows go one step past an edge. A
    // final comma is refused here, unlike in lists.
    const char* bad[] = {"",       "7,9",    "7,9,5,", "7,9,5,1", "0,9,5", "32,0,0",
                         "7,24,0", "7,0,60", "7,-1,0", "a,b,c",   "7,,5",  " 7,9,5"};
    for (const char* t : bad) EXPECT_EQ(ValueCodec::ParseStamp(t), std::nullopt) << t;
}

TEST(ValueCodecTest, ListsReadTheSameWithOrWithoutAFinalComma) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        V entries;
    };
    // One final comma closes the last entry and opens no new one, so "1,0,," gives three entries,
    // the last empty. Empty entries at the front or in the middle are kept.
    const Case cases[] = {
        {"1,0,0,0,0", {"1", "0", "0", "0", "0"}},
        {"1,0,0,0,0,", {"1", "0", "0", "0", "0"}},
        {"", {}},
        {"7", {"7"}},
        {"7,", {"7"}},
        {",7", {"", "7"}},
        {"1,,2", {"1", "", "2"}},
        {"1,0,,", {"1", "0", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueCodec::SplitList(c.text), c.entries) << c.text;

    const V five = {"1", "0", "0", "0", "0"};
    EXPECT_EQ(ValueCodec::JoinInitial(five), "1,0,0,0,0");
    EXPECT_EQ(ValueCodec::JoinRewrite(five), "1,0,0,0,0,");
    EXPECT_EQ(ValueCodec::JoinInitial({}), "");
    EXPECT_EQ(ValueCodec::JoinRewrite({}), "");
}

TEST(ValueCodecTest, RewritingAnEntryKeepsTheListLength) {
    auto once = ValueCodec::RewriteEntry("1,0,0,0,0", 1, "1");
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(*once, "1,1,0,0,0,");
    // Rewriting the rewritten form must not grow an empty entry each time.
    std::string list = *once;
    for (int i = 0; i < 3; ++i) list = *ValueCodec::RewriteEntry(list, 1, "1");
    EXPECT_EQ(list, "1,1,0,0,0,");
    EXPECT_EQ(*ValueCodec::RewriteEntry(list, 4, "3"), "1,1,0,0,3,");
    // Five entries end at index 4. An index past the end gives nullopt and does not lengthen the
    // list, so an empty list has nothing to rewrite.
    EXPECT_EQ(ValueCodec::RewriteEntry(list, 5, "1"), std::nullopt);
    EXPECT_EQ(ValueCodec::RewriteEntry("", 0, "1"), std::nullopt);
}

TEST(ValueCodecTest, IntegerListsInBothForms) {
    const std::vector<int> values = {1, -2, 0, 30};
    EXPECT_EQ(ValueCodec::JoinIntsInitial(values), "1,-2,0,30");
    EXPECT_EQ(ValueCodec::JoinIntsRewrite(values), "1,-2,0,30,");
    EXPECT_EQ(ValueCodec::ParseIntList("1,-2,0,30"), values);
    EXPECT_EQ(ValueCodec::ParseIntList("1,-2,0,30,"), values);
    EXPECT_EQ(ValueCodec::ParseIntList(""), std::vector<int>{});
    // One bad or empty entry refuses the whole list, while "" is a valid list of no numbers.
    EXPECT_EQ(ValueCodec::ParseIntList("1,x,3"), std::nullopt);
    EXPECT_EQ(ValueCodec::ParseIntList("1,,3"), std::nullopt);
}

}  // namespace
