#ifdef SANGAR_DESKTOP_TESTS
// Text drawn on the desktop: numbers keep their order inside Persian, letters join, wrapped lines
// align, icons and symbols draw from their faces, and what is drawn is what the headless
// measurement says (tests/platform/test_type.cpp tests the layout itself).
#include <algorithm>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/device/Settings.h"
#include "platform/sdl/TextRaster.h"
#include "platform/type/TextMetrics.h"
#include "scenekit/Icons.h"
#include "scenekit/TextPool.h"

using namespace sg::desktop;

namespace {

class DesktopFont : public sgtest::EngineFixture {
  protected:
    static TextRaster& Raster() {
        static TextRaster raster;
        return raster;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        if (!Raster().Ok()) GTEST_SKIP() << "no font file (run tools/deps.sh)";
    }
    // Columns that have ink, as [first, last]; {-1, -1} when none.
    static std::pair<int, int> InkColumns(const TextImage& img, int y0, int y1, int threshold = 64) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width; ++x)
            for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
                if (img.At(x, y) > threshold) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

TEST_F(DesktopFont, NumbersInsidePersianAreDrawnInReadingOrderLeftOfTheWord) {
    // The line's left part must be exactly "123" drawn alone: reversed digits would differ.
    const TextImage line = Raster().Render("سلام 123", 40, true, 0, LineAlign::Left);
    const TextImage digits = Raster().Render("123", 40, false, 0, LineAlign::Left);
    ASSERT_GT(line.width, digits.width);
    ASSERT_EQ(line.height, digits.height);
    int differing = 0;
    for (int y = 0; y < digits.height; ++y)
        for (int x = 0; x < digits.width; ++x) differing += line.At(x, y) != digits.At(x, y);
    EXPECT_EQ(differing, 0);
    // And the Persian word is on the right.
    const TextImage word = Raster().Render("سلام", 40, true, 0, LineAlign::Left);
    EXPECT_EQ(InkColumns(line, 0, line.height).second - (line.width - word.width),
              InkColumns(word, 0, word.height).second);
}

TEST_F(DesktopFont, PersianLettersJoin) {
    // Joined letters take their connecting forms, which are narrower than the letters standing alone.
    int alone = 0;
    for (const char* letter : {"س", "ل", "ا", "م"}) alone += Raster().LineWidth(letter, 40, true);
    const int joined = Raster().LineWidth("سلام", 40, true);
    EXPECT_LT(joined, alone * 0.85) << "joined " << joined << " px, letters alone " << alone << " px";
}

TEST_F(DesktopFont, WrappedLinesAlignToTheirEdge) {
    // Three lines in a block; each one's ink starts at the left, sits in the middle or ends at
    // the right, as asked.
    const std::string text = "روی یک ساختمان ویران بزنید تا بازسازی شود.";
    const int width = Raster().LineWidth(text, 30, true);
    struct Case {
        LineAlign align;
        const char* name;
    };
    for (const Case& c : {Case{LineAlign::Left, "left"}, Case{LineAlign::Center, "center"},
                          Case{LineAlign::Right, "right"}}) {
        const TextImage img = Raster().Render(text, 30, true, width / 2, c.align);
        ASSERT_GE(img.lines, 2) << c.name;
        for (int l = 0; l < img.lines; ++l) {
            // The middle band of the line, clear of the tails of the lines above and below.
            const int top = l * img.lineSkip;
            const auto [first, last] = InkColumns(img, top + img.lineSkip / 4, top + img.lineSkip * 3 / 4);
            ASSERT_GE(first, 0) << c.name << " line " << l;
            if (c.align == LineAlign::Left) {
                EXPECT_LE(first, 3) << "line " << l;
            } else if (c.align == LineAlign::Right) {
                EXPECT_GE(last, img.width - 4) << "line " << l;
            } else {
                EXPECT_NEAR(first, img.width - 1 - last, 4) << "line " << l;
            }
        }
    }
}

TEST_F(DesktopFont, OversizedTextIsCutWithALogLine) {
    const TextImage wide = Raster().Render(std::string(5000, 'W'), 40, false, 0, LineAlign::Left);
    EXPECT_EQ(wide.width, 8192);
    std::string tall;
    for (int i = 0; i < 400; ++i) tall += "سطر\n";
    const TextImage high = Raster().Render(tall, 40, true, 0, LineAlign::Right);
    EXPECT_EQ(high.height, 8192);
    EXPECT_EQ(high.alpha.size(), static_cast<size_t>(high.width) * high.height);
    EXPECT_TRUE(sg::Log::Contains("too large to draw whole"));
}

TEST_F(DesktopFont, MissingFontFileIsLoggedAndDrawsNothing) {
    TextRaster broken(sg::type::FontFiles{"/nonexistent/font.ttf", "", ""});
    EXPECT_FALSE(broken.Ok());
    EXPECT_TRUE(sg::Log::Contains("does not open"));
    EXPECT_EQ(broken.Render("سلام", 20, true, 0, LineAlign::Right).width, 0);
}

// What the headless measurement says (the layout audit's) is what the desktop draws: the same
// block, and the ink reaches its edges, so a text measured to fit its box is neither cut nor padded.
TEST_F(DesktopFont, MeasurementAgreesWithTheDrawing) {
    struct Case {
        std::string text;
        int px;
        bool rtl;
        int wrap;
    };
    const Case cases[] = {
        {"منوی اصلی", 24, true, 0},
        {"Main menu", 24, false, 0},
        {"القائمة الرئيسية", 31, true, 0},
        {"+200 (200 از 1000)", 22, true, 0},
        {"سطح ۱۲ ← ★", 40, true, 0},
        {icons::Before(icons::kMoney, "۱٬۲۵۰"), 28, true, 0},
        {icons::After("1,250", icons::kGold), 28, false, 0},
        {"روی یک ساختمان ویران بزنید تا بازسازی شود.", 22, true, 200},
        {"Tap a ruined building to rebuild it.", 22, false, 160},
    };
    for (const Case& c : cases) {
        const sg::type::TextSize m =
            sg::type::MeasurePixels(sg::type::FontSet::Shared(), c.text, c.px, c.rtl, c.wrap);
        const TextImage img = Raster().Render(c.text, c.px, c.rtl, c.wrap, LineAlign::Left);
        EXPECT_EQ(static_cast<int>(m.width), img.width) << c.text;
        EXPECT_EQ(static_cast<int>(m.height), img.height) << c.text;
        EXPECT_EQ(m.lines, img.lines) << c.text;
        const auto [first, last] = InkColumns(img, 0, img.height, 0);
        // (An icon keeps a little room inside its advance on either side.)
        EXPECT_LE(first, 3) << c.text;
        EXPECT_GE(last, img.width - 4) << c.text;
    }
}

// Icons and the symbols the text face lacks draw from the face that has them, never as the
// text face's empty box.
TEST_F(DesktopFont, IconsAndSymbolsDrawTheirOwnGlyphs) {
    const TextImage box = Raster().Render("\U0010FFFD", 40, false, 0, LineAlign::Left);  // no face has it
    std::vector<std::string> shown(std::begin(icons::kAll), std::end(icons::kAll));
    for (const char* symbol : {"→", "←", "★", "☆"}) shown.push_back(symbol);
    for (const std::string& s : shown) {
        const TextImage img = Raster().Render(s, 40, false, 0, LineAlign::Left);
        int ink = 0;
        for (uint8_t a : img.alpha) ink += a > 64;
        EXPECT_GT(ink, 40) << s;
        EXPECT_TRUE(img.width != box.width || img.alpha != box.alpha) << s << " draws as the empty box";
    }
}

}  // namespace
#endif
