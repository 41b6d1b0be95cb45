/*
 * Turns UTF-8 text into lines of placed glyphs. The text is split at newlines, each paragraph is
 * wrapped by shaping candidate lines to measure them, and every chosen line is shaped once more
 * for its glyphs. Within a line, the runs of one direction and script are cut again wherever the
 * font face changes, and HarfBuzz shapes each piece while one pen position carries on through all
 * of them. Glyph positions stay in 1/64 pixel; widths and heights are rounded outwards to whole
 * pixels.
 */
#include "platform/type/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <climits>

#include "platform/base/Utf8.h"
#include "platform/type/BidiText.h"

namespace sg::type {
namespace {

constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 400;

// Rounds towards minus infinity, where plain division would round towards zero: -1 gives -1, -64
// gives -1 and -65 gives -2.
int FloorDiv64(int v) {
    return v >= 0 ? v / 64 : -((-v + 63) / 64);
}
int CeilDiv64(int v) {
    return -FloorDiv64(-v);
}

hb_unicode_general_category_t Category(char32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), static_cast<hb_codepoint_t>(c));
}

// Marks, joiners and format controls shape only with the letter they belong to.
bool Clings(char32_t c) {
    const auto cat = Category(c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           IsInvisibleControl(c);
}

bool IsSpace(char32_t c) {
    return c == '\t' || Category(c) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR;
}

// The face of each character of a run: the first face that has it; marks and joiners take the
// face of the character before them, and spaces too where that face has them, so a run is cut
// only where the face really changes.
std::vector<int> FacesOf(const FontSet& fonts, const std::u32string& text) {
    // Marks a character still without a face; it differs from the -1 by which FaceFor says that no
    // face has it.
    constexpr int kOpen = -2;
    std::vector<int> faces(text.size(), kOpen);
    for (size_t i = 0; i < text.size(); ++i)
        if (!Clings(text[i]) && !IsSpace(text[i])) {
            const int f = fonts.FaceFor(text[i]);
            faces[i] = f < 0 ? FontSet::kTextFace : f;
        }
    // A mark or joiner fits any face, even one without a glyph for it, because cutting it off
    // would keep it from shaping with its letter. A space needs a real glyph.
    const auto fits = [&](int face, size_t i) { return Clings(text[i]) || fonts.Covers(face, text[i]); };
    int last = kOpen;
    for (size_t i = 0; i < text.size(); ++i) {
        if (faces[i] != kOpen)
            last = faces[i];
        else if (last != kOpen && fits(last, i))
            faces[i] = last;
    }
    // The second pass, from the end, serves what had no usable face before it, such as a space at
    // the start of a run. What fits neither neighbour gets its own first face, so no entry stays
    // open.
    int next = kOpen;
    for (size_t i = text.size(); i-- > 0;) {
        if (faces[i] != kOpen) {
            next = faces[i];
        } else if (next != kOpen && fits(next, i)) {
            faces[i] = next;
        } else {
            const int f = fonts.FaceFor(text[i]);
            faces[i] = f < 0 ? FontSet::kTextFace : f;
        }
    }
    return faces;
}

// Shapes lines at one pixel size, reusing a single HarfBuzz buffer that it owns. The font set is
// only referenced and has to outlive it.
class Shaper {
  public:
    Shaper(FontSet& fonts, int pixelSize) : fonts_(fonts), size_(pixelSize), buffer_(hb_buffer_create()) {}
    ~Shaper() { hb_buffer_destroy(buffer_); }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    // One line of runs in visual order, left to right from pen 0.
    LaidLine Line(const std::vector<TextRun>& runs) {
        LaidLine line;
        int pen = 0;
        for (const TextRun& run : runs) Run(run, line.glyphs, pen);
        // The block holds the ink as well as the advances: a glyph may reach left of its origin
        // or past its advance.
        int inkLeft = 0, inkRight = pen, top = 0, bottom = 0;
        // Vertical extents count upwards, with a negative height: a bearing of 640 and a height of
        // -768 put the top at 640 and the bottom at -128, so 10 pixels above the baseline and 2
        // below. Glyphs without width, such as spaces, have no ink to add.
        for (const PlacedGlyph& g : line.glyphs) {
            hb_glyph_extents_t e{};
            if (!hb_font_get_glyph_extents(fonts_.Shaper(g.face, size_), g.glyph, &e) || e.width == 0)
                continue;
            inkLeft = std::min(inkLeft, g.x + e.x_bearing);
            inkRight = std::max(inkRight, g.x + e.x_bearing + e.width);
            top = std::max(top, g.y + e.y_bearing);
            bottom = std::min(bottom, g.y + e.y_bearing + e.height);
        }
        // Moves the line right by whole pixels, so the glyphs keep their fractions of a pixel. Ink
        // starting at -70 gives a shift of 2, and a right edge of 1000 then makes a width of 16 +
        // 2 = 18.
        const int shift = -FloorDiv64(inkLeft);
        for (PlacedGlyph& g : line.glyphs) g.x += shift * 64;
        line.width = CeilDiv64(inkRight) + shift;
        line.inkAscent = CeilDiv64(top);
        line.inkDescent = CeilDiv64(-bottom);
        return line;
    }

  private:
    void Run(const TextRun& run, std::vector<PlacedGlyph>& out, int& pen) {
        const std::vector<int> faces = FacesOf(fonts_, run.text);
        struct Piece {
            size_t begin, end;
            int face;
        };
        std::vector<Piece> pieces;
        for (size_t i = 0; i < run.text.size(); ++i) {
            // Faces 0, 0, 1, 0 give the pieces [0, 2), [2, 3) and [3, 4).
            if (pieces.empty() || pieces.back().face != faces[i]) pieces.push_back({i, i, faces[i]});
            pieces.back().end = i + 1;
        }
        // HarfBuzz gives a right-to-left piece's glyphs from the left already; the pieces of a
        // right-to-left run go from its end.
        if (run.rightToLeft) std::reverse(pieces.begin(), pieces.end());
        for (const Piece& p : pieces) {
            hb_font_t* font = fonts_.Shaper(p.face, size_);
            if (!font) continue;
            hb_buffer_clear_contents(buffer_);
            // The whole run goes in as context, so letters join across a change of face.
            hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(run.text.data()),
                                static_cast<int>(run.text.size()), static_cast<unsigned>(p.begin),
                                static_cast<int>(p.end - p.begin));
            hb_buffer_set_direction(buffer_, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer_, run.arabicScript ? HB_SCRIPT_ARABIC : HB_SCRIPT_LATIN);
            // Fills in only what is still unset, here the language; direction and script were set
            // above, as a piece of digits alone would not reveal them.
            hb_buffer_guess_segment_properties(buffer_);
            hb_shape(font, buffer_, nullptr, 0);
            unsigned n = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
            for (unsigned i = 0; i < n; ++i) {
                // After shaping, the codepoint field holds the glyph's index in the face, no
                // longer a character. The offsets move this glyph alone; only the advance moves
                // the pen.
                out.push_back({p.face, info[i].codepoint, pen + pos[i].x_offset, pos[i].y_offset});
                pen += pos[i].x_advance;
            }
        }
    }

    FontSet& fonts_;
    int size_;
    hb_buffer_t* buffer_;
};

std::vector<std::u32string> Paragraphs(std::string_view utf8) {
    // Starts with one paragraph, so empty text still yields one empty line, and "a\n" yields two.
    // Dropping '\r' makes "\r\n" a single break.
    std::vector<std::u32string> out(1);
    for (char32_t c : utf8::Decode(utf8)) {
        if (c == '\n') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back().push_back(c);
        }
    }
    return out;
}

}  // namespace

TextBlock LayOut(FontSet& fonts, std::string_view utf8, int pixelSize, bool rightToLeft, int wrapWidth,
                 LineAlign align) {
    TextBlock block;
    if (!fonts.Ok()) return block;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    Shaper shaper(fonts, pixelSize);
    for (std::u32string& text : Paragraphs(utf8)) {
        const BidiParagraph para(std::move(text), rightToLeft);
        // Each candidate line is shaped whole, since joined letters and kerning keep word widths
        // from simply adding up. An empty paragraph comes back as one empty span and so keeps its
        // line.
        const auto spans = WrapLines(para.Text(), static_cast<float>(wrapWidth), [&](size_t b, size_t e) {
            return static_cast<float>(shaper.Line(para.VisualRuns(b, e)).width);
        });
        for (const LineSpan& s : spans) block.lines.push_back(shaper.Line(para.VisualRuns(s.begin, s.end)));
    }
    block.line = fonts.Line(pixelSize);
    for (const LaidLine& l : block.lines) block.width = std::max(block.width, l.width);
    block.width = std::max(block.width, 1);
    // The skip counts between baselines and the last line adds its full height: three lines with a
    // skip of 25 and a height of 24 take 2 * 25 + 24 = 74. There is at least one line here, so the
    // subtraction cannot wrap around.
    block.height = block.line.lineSkip * static_cast<int>(block.lines.size() - 1) + block.line.Height();
    for (LaidLine& l : block.lines)
        l.left = align == LineAlign::Left     ? 0
                 : align == LineAlign::Center ? (block.width - l.width) / 2
                                              : block.width - l.width;
    return block;
}

// Measures the text as one line, without splitting at newlines or wrapping. Empty text gives 0
// here, whereas a laid-out block is at least 1 pixel wide.
int LineWidth(FontSet& fonts, std::string_view utf8, int pixelSize, bool rightToLeft) {
    if (!fonts.Ok()) return 0;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    Shaper shaper(fonts, pixelSize);
    const BidiParagraph para(utf8::Decode(utf8), rightToLeft);
    return shaper.Line(para.VisualRuns()).width;
}

}  // namespace sg::type
