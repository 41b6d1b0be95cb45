/*
 * Computes a soft round dot in memory and uploads it once as a texture. Pixels needs no GL
 * context, while the constructor and destructor both do.
 */
#include "platform/sdl/ParticleSprite.h"

#include <algorithm>
#include <cmath>

namespace sg::desktop {

std::vector<uint8_t> ParticleSprite::Pixels(int size) {
    size = std::max(size, 1);
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the middle of the texel to the centre, 1 at the rim.
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            // The clamp matters in the corners, where the squared distance passes 1: squaring a
            // negative value would make them visible again. Halfway to the rim the fall is 1 -
            // 0.25 = 0.75, so alpha is 0.5625 * 255, rounded to 143.
            const float fall = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(fall * fall * 255));
        }
    return px;
}

ParticleSprite::ParticleSprite() {
    const std::vector<uint8_t> px = Pixels();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // Must follow the upload, since the smaller levels are computed from level 0, and the
    // minifying filter below reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

ParticleSprite::~ParticleSprite() {
    if (texture_) glDeleteTextures(1, &texture_);
}

}  // namespace sg::desktop
