/*
 * Paints the emblem pixel by pixel from distances to its shapes, with no image file involved. Each
 * shape's distance becomes a coverage from 0 to 1, which blends its colour over the ones beneath.
 * DrawEmblem leaves the area outside the disc transparent, and DrawEmblemOnSquare composites that
 * result onto opaque green.
 */
#include "platform/sdl/Emblem.h"

#include <algorithm>
#include <cmath>

namespace sg::desktop {
namespace {

struct Rgb {
    float r, g, b;
};
constexpr Rgb kGreen{0.16f, 0.20f, 0.18f};
constexpr Rgb kBrass{0.85f, 0.62f, 0.20f};
constexpr Rgb kLight{0.98f, 0.86f, 0.35f};

// Coverage of a shape edge at signed distance d (pixels, negative inside): a one-pixel soft edge.
float Cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Signed distance-like value of an eight-pointed star of outer radius ro and inner radius ri.
float StarEdge(float x, float y, float ro, float ri) {
    const float r = std::sqrt(x * x + y * y);
    const float a = std::atan2(y, x);
    const float sector = static_cast<float>(M_PI) / 4;                // eight points
    float t = std::fmod(std::fabs(a) + sector / 2, sector) / sector;  // 0..1 across a point
    t = std::fabs(t - 0.5f) * 2;                                      // 0 at a tip, 1 between tips
    const float edge = ro + (ri - ro) * t;
    return r - edge;
}

}  // namespace

std::vector<uint8_t> DrawEmblem(int size) {
    // Smaller requests still yield an 8x8 picture, so the buffer can be larger than the caller's
    // size implies.
    size = std::max(size, 8);
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    // The radius stops one pixel short of the border to leave room for the soft rim. At size 64, R
    // is 31 and the star's tips reach about 22.
    const float c = size / 2.0f, R = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - c, dy = c - (y + 0.5f);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float disc = Cover(r - R);
            // The disc minus a smaller disc leaves a band from 0.86 R to R.
            const float ring = Cover(r - R) * (1 - Cover(r - R * 0.86f));
            const float star = Cover(StarEdge(dx, dy, R * 0.72f, R * 0.36f));
            const float core = Cover(r - R * 0.16f);
            Rgb col = kGreen;
            auto over = [&](Rgb top, float a) {
                col = {col.r + (top.r - col.r) * a, col.g + (top.g - col.g) * a, col.b + (top.b - col.b) * a};
            };
            // Order matters: the light core must come after the star, which would otherwise cover
            // it.
            over(kBrass, ring);
            over(kBrass, star);
            over(kLight, core);
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(std::lround(col.r * 255));
            p[1] = static_cast<uint8_t>(std::lround(col.g * 255));
            p[2] = static_cast<uint8_t>(std::lround(col.b * 255));
            // Colour is not multiplied by alpha, so whoever blends this picture has to apply it,
            // as DrawEmblemOnSquare does.
            p[3] = static_cast<uint8_t>(std::lround(disc * 255));
        }
    return px;
}

std::vector<uint8_t> DrawEmblemOnSquare(int size, float fill) {
    size = std::max(size, 8);
    // The lower limit matches DrawEmblem's own minimum, so the disc buffer really is inner x inner
    // and the indexing below stays in bounds.
    const int inner = std::clamp(static_cast<int>(std::lround(size * fill)), 8, size);
    const std::vector<uint8_t> disc = DrawEmblem(inner);
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const uint8_t green[3] = {static_cast<uint8_t>(std::lround(kGreen.r * 255)),
                              static_cast<uint8_t>(std::lround(kGreen.g * 255)),
                              static_cast<uint8_t>(std::lround(kGreen.b * 255))};
    // An odd leftover pixel goes to the right and bottom: size 100 with fill 0.75 gives inner 75,
    // 12 pixels before it and 13 after.
    const int at = (size - inner) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            const int ex = x - at, ey = y - at;
            const bool on = ex >= 0 && ey >= 0 && ex < inner && ey < inner;
            const uint8_t* e = on ? &disc[(static_cast<size_t>(ey) * inner + ex) * 4] : nullptr;
            const float a = e ? e[3] / 255.0f : 0;
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(std::lround((e ? e[k] : 0) * a + green[k] * (1 - a)));
            p[3] = 255;
        }
    return px;
}

}  // namespace sg::desktop
