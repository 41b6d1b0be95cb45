#pragma once
#include <cstdint>
#include <vector>

#include "platform/sdl/GlProgram.h"

namespace sg::desktop {

// The picture every particle is drawn with: a white dot whose alpha falls smoothly from the
// middle to nothing at the rim, so overlapping particles blend into soft smoke and glow. It is
// made in code, as the sprites are.
class ParticleSprite {
  public:
    static constexpr int kSize = 64;  // pixels across

    // RGBA rows of a size x size dot, straight alpha (white everywhere, alpha carries the shape).
    static std::vector<uint8_t> Pixels(int size = kSize);

    // Makes the texture (with mipmaps, so far-off particles stay smooth) in the current context.
    ParticleSprite();
    ~ParticleSprite();
    ParticleSprite(const ParticleSprite&) = delete;
    ParticleSprite& operator=(const ParticleSprite&) = delete;

    GLuint Texture() const { return texture_; }

  private:
    GLuint texture_ = 0;
};

}  // namespace sg::desktop
