#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sg::desktop {

enum class LineAlign { Left, Center, Right };

// A block of text drawn as coverage (0..255 per pixel, top row first), ready to be tinted.
struct TextImage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    int lines = 0;
    int lineSkip = 0;  // pixels from one line's top to the next one's
    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

// Draws UTF-8 text with one font file through SDL_ttf, which shapes with HarfBuzz (letters join,
// marks stack). Each line is cut into bidirectional runs (BidiText.h) and each run shaped in its
// own direction and script, so Persian and Arabic read right to left and the numbers and Latin
// words inside them left to right.
class TextRaster {
  public:
    // The font file to use: the "font" setting if it names a readable file, else the first of a
    // list of known places of DejaVu Sans (Persian, Arabic and Latin in one font). Empty, with a
    // log line, when there is none.
    static std::string FindFontFile();

    // Starts SDL_ttf; a font that does not open gets a log line and draws nothing.
    explicit TextRaster(std::string fontFile = FindFontFile());
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool Ok() const { return ok_; }
    const std::string& FontFile() const { return file_; }

    // The text as a block. Lines break at '\n', and at spaces to stay within wrapWidth pixels
    // (0: no wrapping). Each line sits in the block by `align`. rightToLeft is the base direction.
    TextImage Render(std::string_view utf8, int pixelSize, bool rightToLeft, int wrapWidth, LineAlign align);
    // Width in pixels of one line of text as Render would draw it (no wrapping).
    int LineWidth(std::string_view utf8, int pixelSize, bool rightToLeft);

    // Whether the font has a glyph for the code point.
    bool HasGlyph(char32_t c);
    // The font at a pixel size (opened on first use, a few sizes kept open).
    TTF_Font* Font(int pixelSize);

  private:
    struct Open {
        int size;
        TTF_Font* font;
    };
    std::string file_;
    bool ok_ = false;
    std::list<Open> fonts_;  // most recently used first
};

}  // namespace sg::desktop
