#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sg::desktop {

// A picture of the frame being drawn: RGBA, top row first (the order picture files keep).
struct FramePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The pixel at x, y in engine pixels (origin bottom-left), as 0xRRGGBBAA.
    uint32_t AtEnginePixel(int x, int y) const;
};

// Reads width x height pixels of the back buffer of the current GL context from x, y (the bottom
// left; the game's corner inside any bars). Call before the buffers are swapped: after a
// swap the back buffer's content is undefined.
FramePixels ReadFrame(int width, int height, int x = 0, int y = 0);
// Writes a PNG file; false with a log line when it cannot.
bool WritePng(const std::string& path, const FramePixels& pixels);

}  // namespace sg::desktop
