// The tolerant readers of saved numbers: every odd text gives a number (with a log line when it
// is the default) and never an exception.
#include <gtest/gtest.h>

#include <limits>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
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

// The one way scenes change a saved number: each change is written into the value and saved at
// once, sums stay within 32 bits, and a default goes only where nothing was saved.
class SavedChanges : public ::testing::Test {
  protected:
    void SetUp() override {
        sg::ResetProcessState();
        saves = 0;
    }
    void TearDown() override { sg::ResetProcessState(); }
    static inline int saves = 0;
    static void CountSave() { ++saves; }
    std::optional<std::string> text;
    SavedValue gold{&text, &CountSave, "gold"};
};

TEST_F(SavedChanges, AddStaysWithin32BitsAndSavesOnce) {
    struct Case {
        std::optional<std::string> before;
        long long delta;
        const char* after;
    } cases[] = {
        {"2147483647", 4, "2147483647"},
        {"2147483640", 1000, "2147483647"},
        {"3E+09", 1000, "2147483647"},
        {"-2147483648", -5, "-2147483648"},
        {"10", -5, "5"},
        {std::nullopt, 3, "10"},  // absent: the default 7
        {"abc", -2, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or("absent"));
        text = c.before;
        saves = 0;
        EXPECT_EQ(SavedNumbers::AddInt(gold, c.delta, 7), std::stoi(c.after));
        EXPECT_EQ(text, c.after);
        EXPECT_EQ(saves, 1);
    }
}

TEST_F(SavedChanges, DefaultGoesOnlyWhereNothingWasSaved) {
    struct Case {
        std::optional<std::string> before;
        bool written;
        const char* after;
    } cases[] = {
        {std::nullopt, true, "0"},
        {"", true, "0"},
        {"12", false, "12"},
        {"abc", false, "abc"},  // a value that is there, readable or not, is the player's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or("absent"));
        text = c.before;
        saves = 0;
        EXPECT_EQ(SavedNumbers::SetDefault(gold, "0"), c.written);
        EXPECT_EQ(text, c.after);
        EXPECT_EQ(saves, c.written ? 1 : 0);
    }
}

TEST_F(SavedChanges, HandlesNameTheStoresValues) {
    SavedNumbers::StoreInt(saved::money, 1234);
    EXPECT_EQ(SaveAndLoad::money, "1234");
    EXPECT_EQ(saved::money.name, "money");
    EXPECT_EQ(SavedNumbers::Int(saved::money), 1234);
}

}  // namespace
