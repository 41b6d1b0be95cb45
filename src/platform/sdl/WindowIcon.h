#pragma once
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace sg::desktop {

// The game's emblem, drawn in code: a brass eight-pointed star on a dark green disc with a brass
// ring, the colours of the game's panels and main buttons. RGBA bytes, `size` x `size`, rows from
// the top.
std::vector<uint8_t> DrawEmblem(int size);
// The emblem as a surface for SDL_SetWindowIcon; the caller frees it. Null if SDL cannot make one.
SDL_Surface* MakeWindowIcon(int size = 64);

}  // namespace sg::desktop
