#include "platform/sdl/TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

#include "platform/base/Log.h"

namespace sg::desktop {
namespace {

constexpr int kMaxBlock = 8192;  // widest and tallest block drawn (textures this size work everywhere)

// Draws one glyph's coverage into the image with its origin at (x, y) in 1/64 pixel from the
// image's top left (y down): the outline moves by the fraction of a pixel, so glyphs sit where
// the layout put them and not at whole pixels.
void DrawGlyph(FT_Face face, unsigned glyph, int x, int y, TextImage& img) {
    // Light hinting fits the outlines to the pixel rows only, so the advances stay the layout's.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    const int px = x >> 6, py = y >> 6;  // whole pixels (arithmetic shift: floor)
    FT_Outline_Translate(&slot->outline, x - px * 64, -(y - py * 64));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    const int left = px + slot->bitmap_left, top = py - slot->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r) {
        const int iy = top + static_cast<int>(r);
        if (iy < 0 || iy >= img.height) continue;
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
            const int ix = left + static_cast<int>(c);
            if (ix < 0 || ix >= img.width) continue;
            uint8_t& dst = img.alpha[static_cast<size_t>(iy) * img.width + ix];
            dst = std::max(dst, row[c]);
        }
    }
}

}  // namespace

TextRaster::TextRaster() : TextRaster(type::FontFiles::Find()) {}

TextRaster::TextRaster(const type::FontFiles& files) : fonts_(files) {}

int TextRaster::LineWidth(std::string_view utf8, int pixelSize, bool rightToLeft) {
    return type::LineWidth(fonts_, utf8, pixelSize, rightToLeft);
}

TextImage TextRaster::Render(std::string_view utf8, int pixelSize, bool rightToLeft, int wrapWidth,
                             LineAlign align) {
    TextImage img;
    const type::TextBlock block = type::LayOut(fonts_, utf8, pixelSize, rightToLeft, wrapWidth, align);
    if (block.lines.empty()) return img;
    img.width = block.width;
    img.height = block.height;
    if (img.width > kMaxBlock || img.height > kMaxBlock) {
        Log::Write("text: a text of " + std::to_string(utf8.size()) + " bytes is too large to draw whole (" +
                   std::to_string(img.width) + "x" + std::to_string(img.height) + " px); it is cut");
        img.width = std::min(img.width, kMaxBlock);
        img.height = std::min(img.height, kMaxBlock);
    }
    img.lines = static_cast<int>(block.lines.size());
    img.lineSkip = block.line.lineSkip;
    img.alpha.assign(static_cast<size_t>(img.width) * img.height, 0);

    const int size = std::clamp(pixelSize, 1, 400);
    for (size_t li = 0; li < block.lines.size(); ++li) {
        const type::LaidLine& line = block.lines[li];
        const int baseline = block.line.lineSkip * static_cast<int>(li) + block.line.ascent;
        if (baseline - block.line.ascent >= img.height) break;
        for (const type::PlacedGlyph& g : line.glyphs) {
            const int x = line.left * 64 + g.x;
            if (x >= img.width * 64) break;
            if (FT_Face face = fonts_.Face(g.face, size))
                DrawGlyph(face, g.glyph, x, baseline * 64 - g.y, img);
        }
    }
    return img;
}

}  // namespace sg::desktop
