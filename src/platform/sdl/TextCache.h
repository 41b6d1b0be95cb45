#pragma once
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/GlProgram.h"
#include "platform/sdl/TextRaster.h"

namespace sg::desktop {

// Drawn texts kept as textures, so a label that does not change costs one quad a frame. An entry
// is keyed by what changes its pixels: the text, the pixel size, the base direction, the wrap
// width and the line alignment. Colour is not part of the key: texts are drawn as white coverage
// and tinted when drawn, so the same label in another colour reuses its texture.
//
// The least recently used entries go when there are more than kMaxEntries or their pixels add up
// to more than kMaxPixels (a score that changes every frame does not fill memory): at four bytes
// a pixel, 32 MiB of textures at most, which a phone's browser can spare.
class TextCache {
  public:
    static constexpr size_t kMaxEntries = 384;
    static constexpr size_t kMaxPixels = 8u << 20;

    struct Entry {
        GLuint texture = 0;
        int width = 0, height = 0;
    };

    explicit TextCache(TextRaster& raster) : raster_(raster) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a text (made on first use); null when nothing shows (empty text, no font).
    const Entry* Get(std::string_view text, int pixelSize, bool rightToLeft, int wrapWidth, LineAlign align);

    // Deletes the textures evicted since the last call. Evicting only queues them, because a
    // frame's draw list may still use one; the renderer calls this at the start of a frame.
    void Collect();

    size_t Size() const { return entries_.size(); }
    size_t Pixels() const { return pixels_; }
    // Textures made since start (a cache that works makes few after the first frames).
    size_t Made() const { return made_; }
    TextRaster& Raster() { return raster_; }

  private:
    struct Slot {
        std::string key;
        Entry entry;
    };
    void EvictTo(size_t entries, size_t pixels);

    TextRaster& raster_;
    std::list<Slot> lru_;  // most recently used first
    std::unordered_map<std::string, std::list<Slot>::iterator> entries_;
    std::vector<GLuint> evicted_;
    size_t pixels_ = 0;
    size_t made_ = 0;
};

}  // namespace sg::desktop
