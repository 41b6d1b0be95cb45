// A shown amount counts up to a larger value in half a second and shows any other change at once,
// while its text holds the value from the start.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/CountUp.h"
#include "scenekit/SceneStyle.h"

using namespace sg;

namespace {

class CountUpTest : public sgtest::EngineFixture {};

TEST_F(CountUpTest, AGrowingAmountRunsToItsValueAndOtherChangesShowAtOnce) {
    StartScene([](Scene& s) {
        GameObject& canvas = ui::Canvas(s, "Canvas");
        kit::CountsUp(
            ui::Label(canvas, "Money", style::Digits("100", 0), {0, 0}, {200, 40}, 28, style::kText, true)
                .gameObject());
    });
    Text& text = *scene().FindPath("/Canvas/Money")->GetComponent<Text>();
    const CountUp& count = *scene().FindPath("/Canvas/Money")->GetComponent<CountUp>();
    EXPECT_EQ(count.Shown(), 100);  // the first value is where the count stands
    EXPECT_FALSE(count.Counting());

    struct Case {
        const char* what;
        std::string value;
        bool counts;
        long long shown;  // once the count is over
    };
    const Case cases[] = {
        {"paid in Persian digits", style::Digits("600", 0), true, 600},
        {"paid in Arabic digits", style::Digits("1600", 2), true, 1600},
        {"paid in Latin digits", "2000", true, 2000},
        {"spent", style::Digits("1500", 0), false, 1500},
        {"no number", "-", false, 0},
        {"a number again after none", style::Digits("40", 0), false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long before = count.Shown();
        text.SetText(c.value);
        Step();
        EXPECT_EQ(text.text, c.value);  // what the game and the runner read changes at once
        EXPECT_EQ(count.Counting(), c.counts);
        if (c.counts) {
            Run(CountUp::kRollSeconds / 2);
            EXPECT_GT(count.Shown(), before);
            EXPECT_LT(count.Shown(), c.shown);
            // Drawn in the digits of the value it runs to.
            EXPECT_EQ(text.passing, style::Digits(std::to_string(count.Shown()), c.value == "2000"      ? 1
                                                                                 : c.value[0] == '\xD9' ? 2
                                                                                                        : 0));
        }
        Run(CountUp::kRollSeconds);
        EXPECT_FALSE(count.Counting());
        EXPECT_EQ(count.Shown(), c.shown);
        EXPECT_EQ(text.passing, "");
    }
}

}  // namespace
