/*
 * Turns the emblem's pixels into an SDL surface of 32-bit RGBA, with sizes under 8 raised to 8.
 */
#include "platform/sdl/WindowIcon.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/Emblem.h"

namespace sg::desktop {

SDL_Surface* MakeWindowIcon(int size) {
    const std::vector<uint8_t> px = DrawEmblem(size);
    size = std::max(size, 8);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Rows are copied one at a time because SDL may pad them, making pitch larger than size * 4.
    for (int y = 0; y < size; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    &px[static_cast<size_t>(y) * size * 4], static_cast<size_t>(size) * 4);
    return s;
}

}  // namespace sg::desktop
