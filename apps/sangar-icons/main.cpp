// Writes the page's home-screen icons into a folder: the game's emblem (the window's icon) at
// the sizes a web app manifest names, and a square one that a phone may cut to its own shape.
// The browser build runs it at build time, so the icons are always this code's picture.
#include <stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/Emblem.h"

namespace {

bool Write(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
    if (!stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "sangar-icons: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sangar-icons DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // A phone's mask keeps at least the middle 80% of the side; the disc stays inside it.
    constexpr float kMaskSafe = 0.78f;
    bool ok = true;
    for (int size : {192, 512})
        ok = Write(dir + "/icon-" + std::to_string(size) + ".png", size, sg::desktop::DrawEmblem(size)) && ok;
    ok = Write(dir + "/icon-maskable-512.png", 512, sg::desktop::DrawEmblemOnSquare(512, kMaskSafe)) && ok;
    return ok ? 0 : 1;
}
