/*
 * Turns a text and its layout settings into a GL texture, rasterising only when no slot has the
 * same key. The list holds the slots in order of use and the map points into it, so both change
 * together, along with the pixel total. A dropped texture only moves to a queue that Collect
 * empties later, so quads already batched with it can still be drawn.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>

namespace sg::desktop {

TextCache::~TextCache() {
    Collect();
    for (Slot& s : lru_) glDeleteTextures(1, &s.entry.texture);
}

void TextCache::Collect() {
    if (!evicted_.empty()) glDeleteTextures(static_cast<GLsizei>(evicted_.size()), evicted_.data());
    evicted_.clear();
}

void TextCache::EvictTo(size_t entries, size_t pixels) {
    while (!lru_.empty() && (lru_.size() > entries || pixels_ > pixels)) {
        Slot& s = lru_.back();
        pixels_ -= static_cast<size_t>(s.entry.width) * s.entry.height;
        evicted_.push_back(s.entry.texture);
        // The map entry goes first, because the erase still reads the key held in the list slot.
        entries_.erase(s.key);
        lru_.pop_back();
    }
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize, bool rightToLeft, int wrapWidth,
                                       LineAlign align) {
    if (text.empty() || !raster_.Ok()) return nullptr;
    std::string key;
    key.reserve(text.size() + 24);
    // Size 24, left to right, wrap 300 and an align value of 1 give "24l3001|Hi" for the text
    // "Hi".
    key += std::to_string(pixelSize);
    key += rightToLeft ? 'r' : 'l';
    key += std::to_string(wrapWidth);
    key += static_cast<char>('0' + static_cast<int>(align));
    key += '|';
    key += text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Splicing moves the node itself, so the iterator kept in the map stays valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        return &it->second->entry;
    }

    const TextImage img = raster_.Render(text, pixelSize, rightToLeft, wrapWidth, align);
    if (img.width <= 0 || img.height <= 0) return nullptr;
    Entry e;
    e.width = img.width;
    e.height = img.height;
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // White, with the coverage as alpha, rows bottom-first as the quad's texture coordinates
    // expect. (A one-channel texture with a swizzle would be smaller, but WebGL2 has no RGBA
    // swizzle: there it drew every text as red glyphs on black.)
    std::vector<uint8_t> rgba(img.alpha.size() * 4, 255);
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* row = &img.alpha[static_cast<size_t>(img.height - 1 - y) * img.width];
        uint8_t* out = &rgba[static_cast<size_t>(y) * img.width * 4];
        for (int x = 0; x < img.width; ++x) out[x * 4 + 3] = row[x];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++made_;

    const size_t px = static_cast<size_t>(e.width) * e.height;
    // Room is made before the insert, so the new entry cannot evict itself. A text larger than the
    // whole pixel budget asks for 0 pixels, which empties the cache, and it then goes in alone.
    EvictTo(kMaxEntries - 1, kMaxPixels > px ? kMaxPixels - px : 0);
    lru_.push_front({key, e});
    entries_[key] = lru_.begin();
    pixels_ += px;
    return &lru_.front().entry;
}

}  // namespace sg::desktop
