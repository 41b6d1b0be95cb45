// Numbers as the interface shows them, in each language's own digits.
#include <gtest/gtest.h>

#include <string>

#include "scenekit/SceneStyle.h"
#include "scenekit/TextPool.h"

namespace {

TEST(DigitsTest, EachLanguageWritesItsOwnDigits) {
    struct Case {
        const char* text;
        const char* fa;
        const char* ar;
    };
    const Case cases[] = {
        {"12", "۱۲", "١٢"},
        {"0123456789", "۰۱۲۳۴۵۶۷۸۹", "٠١٢٣٤٥٦٧٨٩"},
        {"+25", "+۲۵", "+٢٥"},
        {"-3", "-۳", "-٣"},
        {"1 / 4", "۱ / ۴", "١ / ٤"},
        {"49.5%", "۴۹٫۵٪", "٤٩٫٥٪"},  // decimal separator and percent sign
        {"5. 7", "۵. ۷", "٥. ٧"},     // a full stop is no decimal point
        {".5", ".۵", ".٥"},
        {"روز 3", "روز ۳", "روز ٣"},  // words stay
        {"", "", ""},
        {"۱۲", "۱۲", "۱۲"},  // digits already native are left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(style::Digits(c.text, TextPool::kPersian), c.fa);
        EXPECT_EQ(style::Digits(c.text, TextPool::kArabic), c.ar);
        EXPECT_EQ(style::Digits(c.text, TextPool::kEnglish), c.text);
    }
    EXPECT_EQ(style::Digits("7", 9), "7");  // an unknown language keeps Latin digits
}

}  // namespace
