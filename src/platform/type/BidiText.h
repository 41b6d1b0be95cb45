#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sg::type {

// Text in logical (typing) order turned into what a line shows from left to right. A line of
// mixed text is cut into runs of one direction (the bidirectional algorithm, by fribidi); the
// runs are put in visual order, and each run is later shaped by itself in its own direction and
// script. Shaping a whole Persian line as one right-to-left piece would reverse the numbers in it
// ("سطح 12" would show 21); shaping it run by run keeps "12" reading left to right.

// Text comes in as UTF-8 and goes back out to the font as UTF-8 through platform/base/Utf8.h
// (a damaged byte draws as U+FFFD).

// Code points that take no room and have no glyph of their own: joiners, direction marks and
// embeddings, and the byte-order mark.
bool IsInvisibleControl(char32_t c);
bool IsArabicScript(char32_t c);
// The Private Use Area, where the icon face keeps its icons.
bool IsPrivateUse(char32_t c);

struct TextRun {
    std::u32string text;  // logical order within the run
    bool rightToLeft = false;
    bool arabicScript = false;  // shape with script "Arab" (else "Latn")
    int level = 0;              // bidirectional embedding level
};

// One paragraph (no line breaks in it) with its resolved embedding levels.
class BidiParagraph {
  public:
    // rightToLeft: the paragraph's base direction (right-to-left fields); otherwise left to right.
    BidiParagraph(std::u32string text, bool rightToLeft);

    const std::u32string& Text() const { return text_; }
    const std::vector<int>& Levels() const { return levels_; }
    bool RightToLeft() const { return rtl_; }

    // The runs of the characters [begin, end) as one line, in visual order (leftmost first).
    // Whitespace at the end of the line takes the paragraph's level, as the algorithm asks.
    std::vector<TextRun> VisualRuns(size_t begin, size_t end) const;
    std::vector<TextRun> VisualRuns() const { return VisualRuns(0, text_.size()); }

  private:
    std::u32string text_;
    std::vector<int> levels_;
    bool rtl_;
};

// Breaks a paragraph into lines no wider than maxWidth, at spaces, in logical order. `width`
// measures the characters [begin, end) as one line. A word wider than maxWidth gets a line of its
// own (it overflows rather than being cut). Spaces where a line breaks belong to neither line.
// A maxWidth of 0 or less keeps the paragraph on one line.
struct LineSpan {
    size_t begin = 0, end = 0;
    bool operator==(const LineSpan&) const = default;
};
std::vector<LineSpan> WrapLines(const std::u32string& text, float maxWidth,
                                const std::function<float(size_t begin, size_t end)>& width);

}  // namespace sg::type
