#pragma once
#include <string_view>
#include <vector>

#include "platform/type/FontSet.h"

namespace sg::type {

enum class LineAlign { Left, Center, Right };

// One glyph where it is drawn: its face and its id there, and its origin on the baseline, in
// 1/64 pixel from the left of its line (y upward).
struct PlacedGlyph {
    int face = 0;
    unsigned glyph = 0;
    int x = 0, y = 0;
};

struct LaidLine {
    std::vector<PlacedGlyph> glyphs;  // left to right
    int width = 0;                    // pixels, the ink's overhang included
    int left = 0;                     // where the line starts in the block, by its alignment
    // How far the ink rises above the baseline and falls below it, in pixels (rounded out).
    int inkAscent = 0, inkDescent = 0;
};

// A text laid out as a block at one pixel size: its lines, each as the desktop draws it, and the
// size of the block. The block is as wide as its widest line and as tall as its lines from the
// faces' metrics: lineSkip from one line's top to the next, and the last line's ascent and descent.
struct TextBlock {
    int width = 0, height = 0;
    LineMetrics line;
    std::vector<LaidLine> lines;
};

// Lays out UTF-8 text. Each paragraph (lines break at '\n') is cut into bidirectional runs
// (BidiText.h), each run into pieces of one face (the first of the set that has the character;
// marks, joiners and spaces stay with the letters around them) and each piece shaped by HarfBuzz
// in its run's direction and script, so Persian and Arabic join and read right to left, numbers
// and Latin words inside them left to right, and icons and symbols come from the face that has
// them. Lines also break at spaces to stay within wrapWidth pixels (0: no wrapping).
// rightToLeft is the base direction. An empty block when the set has no face.
TextBlock LayOut(FontSet& fonts, std::string_view utf8, int pixelSize, bool rightToLeft, int wrapWidth,
                 LineAlign align);

// The width in pixels of one line of text as LayOut lays it (no wrapping).
int LineWidth(FontSet& fonts, std::string_view utf8, int pixelSize, bool rightToLeft);

}  // namespace sg::type
