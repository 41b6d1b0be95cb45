#ifdef SANGAR_DESKTOP_TESTS
// Right-to-left text on the desktop: the bidirectional run order (numbers and Latin words keep
// reading left to right inside Persian and Arabic), line wrapping, the glyph coverage of the font
// for every text the game shows, and what the drawn lines look like.
#include <algorithm>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/device/Settings.h"
#include "platform/sdl/BidiText.h"
#include "platform/sdl/TextRaster.h"
#include "scenekit/TextPool.h"

using namespace sg::desktop;

namespace {

struct ShownRun {
    std::string text;
    bool rtl;
    bool arabic;
    bool operator==(const ShownRun&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ShownRun& r) {
    return os << "{\"" << r.text << "\" " << (r.rtl ? "rtl" : "ltr") << (r.arabic ? " Arab" : " Latn") << "}";
}

std::vector<ShownRun> Shown(const std::string& text, bool rtl) {
    std::vector<ShownRun> out;
    for (const TextRun& r : BidiParagraph(sg::utf8::Decode(text), rtl).VisualRuns())
        out.push_back({sg::utf8::Encode(r.text), r.rightToLeft, r.arabicScript});
    return out;
}

TEST(DesktopBidi, RunsComeInVisualOrderAndNumbersKeepTheirOrder) {
    struct Case {
        const char* text;
        bool rtl;
        std::vector<ShownRun> leftToRight;
    };
    const Case cases[] = {
        // The number is one left-to-right run, shown left of the Persian word it follows.
        {"سطح 12", true, {{"12", false, false}, {"سطح ", true, true}}},
        {"12 سطح", true, {{" سطح", true, true}, {"12", false, false}}},
        // Separators inside a number stay in it.
        {"پول: 1,250 سکه", true, {{" سکه", true, true}, {"1,250", false, false}, {"پول: ", true, true}}},
        // Persian and Arabic digits are numbers too, shaped as Arabic script.
        {"سطح ۱۲", true, {{"۱۲", false, true}, {"سطح ", true, true}}},
        {"المستوى ٥٠", true, {{"٥٠", false, true}, {"المستوى ", true, true}}},
        // A Latin word inside Persian reads left to right and takes its place in the sentence.
        {"بازی Sangar جدید", true, {{" جدید", true, true}, {"Sangar", false, false}, {"بازی ", true, true}}},
        // Left-to-right fields: Latin stays whole, a Persian word in it still reads right to left.
        {"Level 12", false, {{"Level 12", false, false}}},
        {"Score: سطح", false, {{"Score: ", false, false}, {"سطح", true, true}}},
        // A line of one Persian phrase is one run, spaces and all.
        {"منوی اصلی", true, {{"منوی اصلی", true, true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.text, c.rtl), c.leftToRight) << c.text;
}

TEST(DesktopBidi, TrailingSpacesTakeTheParagraphDirection) {
    // At the end of a right-to-left line the space after a number is not part of the number's run.
    const auto runs = Shown("سطح 12 ", true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (ShownRun{" ", true, false}));
    EXPECT_EQ(runs[1], (ShownRun{"12", false, false}));
}

TEST(DesktopBidi, Utf8RoundTripsAndBadBytesBecomeReplacementMarks) {
    const std::string persian = "می‌خواهم ۱۲۳";
    EXPECT_EQ(sg::utf8::Encode(sg::utf8::Decode(persian)), persian);
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         U"a\uFFFDb"},                            // a byte that starts nothing
        {"\xD8", U"\uFFFD"},                      // cut short at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong form of '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(sg::utf8::Decode(c.bytes), c.decoded);
}

TEST(DesktopWrap, BreaksAtSpacesWithinTheWidth) {
    struct Case {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {U"aaa bbb ccc", 7, {U"aaa bbb", U"ccc"}},
        {U"aaa bbb ccc", 3, {U"aaa", U"bbb", U"ccc"}},
        {U"aaa bbb ccc", 11, {U"aaa bbb ccc"}},
        {U"aaa bbb ccc", 0, {U"aaa bbb ccc"}},      // no width: no wrapping
        {U"aaaaaaaa bb", 5, {U"aaaaaaaa", U"bb"}},  // a long word overflows on its own line
        {U"aa    bb", 3, {U"aa", U"bb"}},           // the spaces at a break belong to no line
        {U"", 4, {U""}},
        {U"سطح شهر کافی نیست", 8, {U"سطح شهر", U"کافی", U"نیست"}},
    };
    for (const Case& c : cases) {
        const auto spans =
            WrapLines(c.text, c.width, [](size_t b, size_t e) { return static_cast<float>(e - b); });
        std::vector<std::u32string> lines;
        for (const LineSpan& s : spans) lines.push_back(c.text.substr(s.begin, s.end - s.begin));
        EXPECT_EQ(lines, c.lines) << sg::utf8::Encode(c.text) << " in " << c.width;
    }
}

class DesktopFont : public sgtest::EngineFixture {
  protected:
    static TextRaster& Raster() {
        static TextRaster raster;
        return raster;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        if (!Raster().Ok()) GTEST_SKIP() << "no font file (install fonts-dejavu-core)";
    }
    // Columns that have ink, as [first, last]; {-1, -1} when none.
    static std::pair<int, int> InkColumns(const TextImage& img, int y0, int y1) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width; ++x)
            for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
                if (img.At(x, y) > 64) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

TEST_F(DesktopFont, EveryPoolTextHasGlyphsInTheFont) {
    struct Pool {
        const char* name;
        const std::vector<std::string>& texts;
    };
    const Pool pools[] = {
        {"Persian", TextPool::Persian()}, {"English", TextPool::English()}, {"Arabic", TextPool::Arabic()}};
    for (const Pool& pool : pools) {
        ASSERT_EQ(pool.texts.size(), static_cast<size_t>(TextPool::kSize)) << pool.name;
        for (size_t id = 0; id < pool.texts.size(); ++id)
            for (char32_t c : sg::utf8::Decode(pool.texts[id])) {
                if (c == ' ' || c == '\n' || IsInvisibleControl(c)) continue;
                EXPECT_TRUE(Raster().HasGlyph(c))
                    << pool.name << " text " << id << " \"" << pool.texts[id]
                    << "\": " << sgtest::CodePointName(c) << " has no glyph in " << Raster().FontFile();
            }
    }
}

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
    sg::Settings::Override("font", "/nonexistent/font.ttf");
    const std::string found = TextRaster::FindFontFile();
    EXPECT_TRUE(sg::Log::Contains("/nonexistent/font.ttf (font setting) cannot be read"));
    EXPECT_NE(found, "/nonexistent/font.ttf");

    TextRaster broken("/nonexistent/font.ttf");
    EXPECT_FALSE(broken.Ok());
    EXPECT_TRUE(sg::Log::Contains("does not open"));
    EXPECT_EQ(broken.Render("سلام", 20, true, 0, LineAlign::Right).width, 0);
}

}  // namespace
#endif
