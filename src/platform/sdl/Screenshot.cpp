#include "platform/sdl/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/sdl/GlProgram.h"

namespace sg::desktop {

// Flips y to match the top-first rows: in a picture 600 high, y = 0 reads row 599. Outside the
// picture it gives 0, which no pixel from ReadFrame can equal, as their alpha is 255.
uint32_t FramePixels::AtEnginePixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

FramePixels ReadFrame(int width, int height, int x, int y) {
    FramePixels out;
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL reads from the bottom row up; files and FramePixels keep the top row first.
    out.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row,
                    &out.rgba[static_cast<size_t>(y) * row]);
    // The window has no use for alpha; a picture file should be opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

bool WritePng(const std::string& path, const FramePixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        Log::Write("screenshot: nothing to write to " + path);
        return false;
    }
    // An opaque picture (every frame of the window) is written without its alpha, and every file
    // at the tightest compression: screenshots are kept in the repository.
    stbi_write_png_compression_level = 9;
    bool opaque = true;
    for (size_t i = 3; i < pixels.rgba.size() && opaque; i += 4) opaque = pixels.rgba[i] == 255;
    std::vector<uint8_t> rgb;
    if (opaque) {
        rgb.reserve(pixels.rgba.size() / 4 * 3);
        for (size_t i = 0; i < pixels.rgba.size(); i += 4)
            rgb.insert(rgb.end(), &pixels.rgba[i], &pixels.rgba[i + 3]);
    }
    const int channels = opaque ? 3 : 4;
    const uint8_t* data = opaque ? rgb.data() : pixels.rgba.data();
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, channels, data, pixels.width * channels)) {
        Log::Write("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace sg::desktop
