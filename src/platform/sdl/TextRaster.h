#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/type/FontSet.h"
#include "platform/type/TextLayout.h"

namespace sg::desktop {

using type::LineAlign;

// A block of text drawn as coverage (0..255 per pixel, top row first), ready to be tinted.
struct TextImage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    int lines = 0;
    int lineSkip = 0;  // pixels from one line's top to the next one's
    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

// Draws UTF-8 text as the type layer lays it out (platform/type/TextLayout.h: bidirectional runs,
// a face per character among the game's faces, HarfBuzz shaping), each glyph's outline drawn by
// FreeType at its place, so what is drawn is exactly what the headless measurements say.
class TextRaster {
  public:
    // Opens the game's faces (type::FontFiles::Find: the "font" setting, Vazirmatn, the icons,
    // DejaVu Sans); a face that does not open gets a log line.
    TextRaster();
    explicit TextRaster(const type::FontFiles& files);
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool Ok() const { return fonts_.Ok(); }
    // The text face's file (the first face), empty when none opened.
    const std::string& FontFile() const { return fonts_.FileOf(type::FontSet::kTextFace); }
    type::FontSet& Fonts() { return fonts_; }

    // The text as a block. Lines break at '\n', and at spaces to stay within wrapWidth pixels
    // (0: no wrapping). Each line sits in the block by `align`. rightToLeft is the base direction.
    TextImage Render(std::string_view utf8, int pixelSize, bool rightToLeft, int wrapWidth, LineAlign align);
    // Width in pixels of one line of text as Render would draw it (no wrapping).
    int LineWidth(std::string_view utf8, int pixelSize, bool rightToLeft);

    // Whether one of the faces has a glyph for the code point.
    bool HasGlyph(char32_t c) const { return fonts_.HasGlyph(c); }

  private:
    type::FontSet fonts_;
};

}  // namespace sg::desktop
