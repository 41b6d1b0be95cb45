// Text without a window: the bidirectional run order (numbers and Latin words keep reading left to
// right inside Persian and Arabic, icons follow the text around them), line wrapping, the faces
// each character is drawn from, the line metrics, and the measurements the layout audit uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/device/Settings.h"
#include "platform/type/BidiText.h"
#include "platform/type/FontSet.h"
#include "platform/type/TextLayout.h"
#include "platform/type/TextMetrics.h"
#include "scenekit/Icons.h"
#include "scenekit/TextPool.h"

using namespace sg::type;

namespace {

std::string CodePointName(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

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

TEST(TypeBidi, RunsComeInVisualOrderAndNumbersKeepTheirOrder) {
    const std::string money(icons::kMoney);
    struct Case {
        std::string text;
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
        // An icon before a number stands where the reading starts: at the right in a right-to-left
        // line, at the left in a left-to-right one; after it, at the reading's end.
        {icons::Before(icons::kMoney, "1250"),
         true,
         {{"1250", false, false}, {money + "\u00A0", true, false}}},
        {icons::Before(icons::kMoney, "۱۲۵۰"),
         true,
         {{"۱۲۵۰", false, true}, {money + "\u00A0", true, false}}},
        {icons::After("1250", icons::kMoney),
         true,
         {{"\u00A0" + money, true, false}, {"1250", false, false}}},
        {icons::Before(icons::kMoney, "1250"), false, {{money + "\u00A01250", false, false}}},
        // Inside Persian words the icon keeps its place in the sentence.
        {"پول " + money + " کم است", true, {{"پول " + money + " کم است", true, true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.text, c.rtl), c.leftToRight) << c.text;
}

TEST(TypeBidi, TrailingSpacesTakeTheParagraphDirection) {
    // At the end of a right-to-left line the space after a number is not part of the number's run.
    const auto runs = Shown("سطح 12 ", true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (ShownRun{" ", true, false}));
    EXPECT_EQ(runs[1], (ShownRun{"12", false, false}));
}

TEST(TypeBidi, Utf8RoundTripsAndBadBytesBecomeReplacementMarks) {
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

TEST(TypeWrap, BreaksAtSpacesWithinTheWidth) {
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
        {U"\U000F0114\u00A01250 coins", 6, {U"\U000F0114\u00A01250", U"coins"}},  // an icon keeps its number
    };
    for (const Case& c : cases) {
        const auto spans =
            WrapLines(c.text, c.width, [](size_t b, size_t e) { return static_cast<float>(e - b); });
        std::vector<std::u32string> lines;
        for (const LineSpan& s : spans) lines.push_back(c.text.substr(s.begin, s.end - s.begin));
        EXPECT_EQ(lines, c.lines) << sg::utf8::Encode(c.text) << " in " << c.width;
    }
}

// The game's own faces, as the build brings them (no "font" setting).
class TypeFaces : public sgtest::EngineFixture {
  protected:
    static FontSet& Fonts() {
        static FontSet fonts{FontFiles::Find()};
        return fonts;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_EQ(Fonts().FaceCount(), 3) << "the text, icon and fallback faces open (run tools/deps.sh)";
    }
    static constexpr int kText = 0, kIcons = 1, kFallback = 2;
};

TEST_F(TypeFaces, EachCharacterComesFromTheFirstFaceThatHasIt) {
    EXPECT_NE(Fonts().FileOf(kText).find("Vazirmatn-Regular.ttf"), std::string::npos);
    EXPECT_NE(Fonts().FileOf(kFallback).find("DejaVuSans.ttf"), std::string::npos);
    struct Case {
        char32_t c;
        int face;
    };
    const Case cases[] = {
        {U'س', kText},     {U'گ', kText},     {U'۴', kText},     {U'A', kText},     {U'+', kText},
        {U'(', kText},     {U'%', kText},     {U'«', kText},     {U'→', kFallback}, {U'←', kFallback},
        {U'★', kFallback}, {U'☆', kFallback}, {U'■', kFallback}, {0xF0114, kIcons}, {0xF0493, kIcons},
        {0x10FFFD, -1},  // nowhere: drawn as the text face's box
    };
    for (const Case& c : cases) EXPECT_EQ(Fonts().FaceFor(c.c), c.face) << CodePointName(c.c);
}

// Every character the game can show: its text pools, its data tables and every other text of
// its sources in all three languages, and every icon; none may draw as the empty box.
TEST_F(TypeFaces, EveryTextAndIconHasAGlyph) {
    struct Pool {
        const char* name;
        const std::vector<std::string>& texts;
    };
    const Pool pools[] = {
        {"Persian", TextPool::Persian()}, {"English", TextPool::English()}, {"Arabic", TextPool::Arabic()}};
    const auto drawn = [](char32_t c) {
        return c != ' ' && c != '\n' && c != '\r' && c != '\t' && !IsInvisibleControl(c);
    };
    for (const Pool& pool : pools) {
        ASSERT_EQ(pool.texts.size(), static_cast<size_t>(TextPool::kSize)) << pool.name;
        for (size_t id = 0; id < pool.texts.size(); ++id) {
            for (char32_t c : sg::utf8::Decode(pool.texts[id])) {
                if (!drawn(c)) continue;
                EXPECT_TRUE(Fonts().HasGlyph(c))
                    << pool.name << " text " << id << " \"" << pool.texts[id] << "\": " << CodePointName(c);
            }
        }
    }
    for (std::string_view icon : icons::kAll) {
        const std::u32string cs = sg::utf8::Decode(icon);
        ASSERT_EQ(cs.size(), 1u);
        EXPECT_EQ(Fonts().FaceFor(cs[0]), kIcons) << CodePointName(cs[0]);
    }
    // The data tables (buildings, levels, stories, missions...) are texts of the sources: every
    // character of every source file, with the first file that holds it.
    namespace fs = std::filesystem;
    std::map<char32_t, std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SANGAR_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string file = fs::relative(entry.path(), SANGAR_SOURCE_DIR).string();
        for (char32_t c : sg::utf8::Decode(bytes.str()))
            if (drawn(c)) seen.emplace(c, file);
    }
    EXPECT_GT(seen.size(), 150u);
    for (const auto& [c, file] : seen) EXPECT_TRUE(Fonts().HasGlyph(c)) << CodePointName(c) << " in " << file;
}

TEST_F(TypeFaces, LinesAreAsTallAsTheFacesSayAndHoldEveryGlyph) {
    // Vazirmatn's own ascent, descent and gap (2100, 1100 and 0 of 2048 to the em) set the lines:
    // at 32 px a line rises 33 px and falls 18 (each rounded up, so no ink is cut), and the next
    // starts right below (it was 38 px with DejaVu Sans alone).
    const LineMetrics m = Fonts().Line(32);
    EXPECT_EQ(m.ascent, 33);
    EXPECT_EQ(m.descent, 18);
    EXPECT_EQ(m.lineSkip, 51);
    // No glyph of any text reaches out of its line's ascent and descent, so no text is cut, in
    // every size the interface uses.
    for (int px : {12, 22, 31, 48})
        for (const auto* pool : {&TextPool::Persian(), &TextPool::English(), &TextPool::Arabic()})
            for (const std::string& text : *pool) {
                const TextBlock b =
                    LayOut(Fonts(), text, px, pool != &TextPool::English(), 0, LineAlign::Left);
                for (const LaidLine& l : b.lines) {
                    EXPECT_LE(l.inkAscent, b.line.ascent) << px << " px: " << text;
                    EXPECT_LE(l.inkDescent, b.line.descent) << px << " px: " << text;
                }
            }
}

TEST_F(TypeFaces, TheFontSettingReplacesTheTextFaceAndABadOneIsLogged) {
    const std::string dejavu = Fonts().FileOf(kFallback);
    struct Case {
        std::string setting;
        std::string textFace;  // a part of the file's name
        const char* log;
    };
    const Case cases[] = {
        {dejavu, "DejaVuSans.ttf", nullptr},
        {"/nonexistent/font.ttf", "Vazirmatn-Regular.ttf",
         "/nonexistent/font.ttf (font setting) cannot be read"},
    };
    for (const Case& c : cases) {
        sg::Settings::Override("font", c.setting);
        const FontSet set{FontFiles::Find()};
        EXPECT_NE(set.FileOf(FontSet::kTextFace).find(c.textFace), std::string::npos) << c.setting;
        EXPECT_EQ(set.FaceCount(), 3) << c.setting;
        if (c.log) {
            EXPECT_TRUE(sg::Log::Contains(c.log)) << c.setting;
        }
    }
}

TEST_F(TypeFaces, WithoutFacesNothingIsLaidOutOrMeasured) {
    FontSet set{FontFiles{"/nonexistent/a.ttf", "", ""}};
    EXPECT_TRUE(sg::Log::Contains("the font /nonexistent/a.ttf does not open"));
    EXPECT_FALSE(set.Ok());
    EXPECT_TRUE(LayOut(set, "سلام", 20, true, 0, LineAlign::Right).lines.empty());
    EXPECT_EQ(MeasurePixels(set, "سلام", 20, true).width, 0);
    EXPECT_EQ(LineWidth(set, "abc", 20, false), 0);
}

TEST_F(TypeFaces, MeasuresAreInReferenceUnitsAtTheDrawnSize) {
    // On a canvas drawn at half scale a label is measured at half its pixel size and given back
    // in units: the same text on a twice larger canvas is about as large in units.
    const std::string text = "شهر ۱۲ " + icons::Before(icons::kGold, "۳۴");
    const TextSize full = Measure(text, 24, true, 0, 1.0f);
    const TextSize half = Measure(text, 24, true, 0, 0.5f);
    EXPECT_EQ(full.width, static_cast<float>(LineWidth(Fonts(), text, 24, true)));
    EXPECT_NEAR(half.width, full.width, 3.0f);
    EXPECT_NEAR(half.height, full.height, 3.0f);
    EXPECT_EQ(full.lines, 1);
    // Wrapping within a box: more lines, each within the width, each a line skip lower.
    const std::string sentence = "روی یک ساختمان ویران بزنید";
    const TextSize one = Measure(sentence, 24, true);
    const TextSize wrapped = Measure(sentence, 24, true, one.width * 0.6f, 1.0f);
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_LE(wrapped.width, one.width * 0.6f);
    EXPECT_EQ(wrapped.height, one.height + Line(24).lineSkip * static_cast<float>(wrapped.lines - 1));
    EXPECT_EQ(Measure("", 24, true).lines, 0);
    EXPECT_EQ(Measure("x", 24, true, 0, 0).width, 0);  // no canvas: no size
}

}  // namespace
