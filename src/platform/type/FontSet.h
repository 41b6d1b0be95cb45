#pragma once
#include <memory>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace sg::type {

// The font files the interface draws with, tried in this order for each character: the text
// face (Vazirmatn, made for Persian and Arabic, with Latin), the icon face (its icons sit in the
// Private Use Area) and the fallback for the symbols the text face lacks (DejaVu Sans: arrows,
// stars, shapes). A character none of them has draws from the text face (its empty box).
struct FontFiles {
    std::string text, icons, fallback;

    // The text face is the "font" setting when it names a readable file (logged when it does not),
    // else the one the build brings; the icon face is the build's; the fallback is the first
    // DejaVu Sans found among the known places. A face that cannot be found is logged and left
    // empty.
    static FontFiles Find();
};

// The lines of a block of text at one pixel size, from the faces' own metrics: the most any face
// rises above the baseline and falls below it, and the distance from one baseline to the next
// (ascent, descent and line gap), in whole pixels.
struct LineMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;
    int Height() const { return ascent + descent; }
};

// The opened faces: FreeType for the outlines and the metrics, HarfBuzz for shaping. Needs no
// window, so the headless runner measures texts as the desktop draws them.
class FontSet {
  public:
    explicit FontSet(const FontFiles& files = FontFiles::Find());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // One set for the whole process, opened on first use (the measurements of the runner).
    static FontSet& Shared();

    // Whether any face opened; without one nothing is drawn or measured.
    bool Ok() const { return !faces_.empty(); }
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    // The file of a face; the faces that opened keep the order of FontFiles.
    const std::string& FileOf(int face) const;
    // The first face that has a glyph for the code point, or -1 when none has.
    int FaceFor(char32_t c) const;
    bool HasGlyph(char32_t c) const { return FaceFor(c) >= 0; }
    // Whether one face has a glyph for the code point.
    bool Covers(int face, char32_t c) const;
    // The face a character that has no glyph anywhere is drawn with (its empty box): the text face.
    static constexpr int kTextFace = 0;

    // The face set to a pixel size (pixels to the em), for drawing its glyphs.
    FT_Face Face(int face, int pixelSize);
    // The face for shaping, scaled to a pixel size: positions come out in 1/64 pixel.
    hb_font_t* Shaper(int face, int pixelSize);
    LineMetrics Line(int pixelSize) const;

  private:
    struct Loaded;
    FT_Library library_ = nullptr;
    std::vector<std::unique_ptr<Loaded>> faces_;
};

}  // namespace sg::type
