#pragma once

struct SDL_Surface;

namespace sg::desktop {

// The game's emblem (Emblem.h) as a surface for SDL_SetWindowIcon; the caller frees it. Null if SDL cannot
// make one.
SDL_Surface* MakeWindowIcon(int size = 64);

}  // namespace sg::desktop
