#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sg::desktop {

// The game's pictures. There are no picture files: every sprite name an Image or SpriteRenderer can
// ask for is drawn here by code, once, into one texture (the atlas), so all UI images share one
// texture and draw in few batches. The table of names is in SpriteAtlas.cpp.
//
// Sprites with a border (rounded boxes, panels, bars) keep their corners when stretched: the UI
// draws them as nine pieces, corners at their own size and the edges and middle stretched.
struct SpriteInfo {
    std::string name;
    int width = 0, height = 0;  // pixels
    // Border widths in pixels (left, bottom, right, top) that keep their size when stretched.
    int borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    // Where it sits in the atlas, as texture coordinates (v = 0 at the bottom row).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool HasBorder() const { return borderL + borderB + borderR + borderT > 0; }
};

class SpriteAtlas {
  public:
    static constexpr int kSize = 512;  // the atlas is kSize x kSize RGBA pixels

    // Draws every sprite of the table and packs them. Cheap (a few milliseconds), done once.
    SpriteAtlas();

    // The sprite with this name, or null: unknown names draw as a plain rectangle, and the first
    // time each one is asked for it gets a log line.
    const SpriteInfo* Find(std::string_view name) const;
    // A fully white texel, for plain rectangles drawn from the same texture.
    float WhiteU() const { return whiteU_; }
    float WhiteV() const { return whiteV_; }

    // RGBA rows from the bottom row up (the order glTexImage2D takes), straight alpha.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    const std::vector<SpriteInfo>& Sprites() const { return sprites_; }
    // Every name in the table.
    static std::vector<std::string> Names();

    // The colour of a texel of a sprite, for tests: x, y in the sprite's own pixels from its
    // bottom-left.
    uint32_t TexelRGBA(const SpriteInfo& s, int x, int y) const;

  private:
    std::vector<uint8_t> pixels_;
    std::vector<SpriteInfo> sprites_;
    float whiteU_ = 0, whiteV_ = 0;
    mutable std::vector<std::string> reportedUnknown_;
};

}  // namespace sg::desktop
