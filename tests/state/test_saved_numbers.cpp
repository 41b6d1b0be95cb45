// The tolerant readers of saved numbers: every odd text gives a number (with a log line when it
// is the default) and never an exception.
#include <gtest/gtest.h>

#include <limits>

#include "platform/base/Log.h"
#include "state/SavedNumbers.h"

namespace {

TEST(SavedNumbers, ReadOddTextsAsNumbersOrTheDefault) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    struct Case {
        std::optional<std::string> text;
        int whole;
        float decimal;
        bool fallback;  // the default (7) was used, with a log line
    } cases[] = {
        {std::nullopt, 7, 7, true},
        {"", 7, 7, true},
        {"abc", 7, 7, true},
        {" 5", 7, 7, true},
        {"5x", 7, 7, true},
        {"NaN", 7, 7, true},
        {"-1", -1, -1, false},
        {"2147483648", kMax, 2147483648.0f, false},
        {"-2147483649", kMin, -2147483649.0f, false},
        {"1E+07", 10000000, 1e7f, false},
        {"12.7", 12, 12.7f, false},
        {"-3.9", -3, -3.9f, false},
        {"1E+39", kMax, kFloatMax, false},
        {"-1E+39", kMin, -kFloatMax, false},
        {"1E-50", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("absent"));
        sg::Log::Clear();
        EXPECT_EQ(SavedNumbers::ReadInt(c.text, "money", 7), c.whole);
        EXPECT_EQ(sg::Log::Contains("saved money"), c.fallback);
        sg::Log::Clear();
        EXPECT_FLOAT_EQ(SavedNumbers::ReadDecimal(c.text, "exp", 7), c.decimal);
        EXPECT_EQ(sg::Log::Contains("saved exp"), c.fallback);
    }
}

TEST(SavedNumbers, FallbackLineNamesTheValueAndWhatWasThere) {
    sg::Log::Clear();
    SavedNumbers::ReadInt(std::optional<std::string>("x1"), "energy");
    EXPECT_TRUE(sg::Log::Contains("saved energy \"x1\" is not a number; using 0"));
    SavedNumbers::ReadDecimal(std::nullopt, "exp", 2.5f);
    EXPECT_TRUE(sg::Log::Contains("saved exp is absent; using 2.5"));
}

}  // namespace
