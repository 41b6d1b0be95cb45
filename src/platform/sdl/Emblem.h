#pragma once
#include <cstdint>
#include <vector>

namespace sg::desktop {

// The game's emblem, drawn in code: a brass eight-pointed star on a dark green disc with a brass
// ring, the colours of the game's panels and main buttons. RGBA bytes, `size` x `size`, rows from
// the top. The window's icon and the page's home-screen icons are this picture.
std::vector<uint8_t> DrawEmblem(int size);

// The emblem on a full square of its green, `size` x `size`, the disc `fill` of the side across
// (for icons that the phone cuts to its own shape: the star stays inside any of them).
std::vector<uint8_t> DrawEmblemOnSquare(int size, float fill);

}  // namespace sg::desktop
