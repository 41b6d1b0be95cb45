#pragma once

namespace sg::desktop {

// A box of pixels, from the bottom left.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelBox&) const = default;
};

// The game is laid out for screens from 4:3 to 19.5:9 held sideways. The part of a drawable of
// width x height pixels that the game takes: the whole of it within those shapes; a wider one
// gets black bars at the sides and a squarer one bars above and below, the game centred between
// them. A drawable taller than wide is a phone held upright and is taken whole (the game covers
// it with "turn your phone").
PixelBox LetterboxFor(int width, int height);

// The game's part of the window now: the engine's Screen is its size, every draw is placed at its
// corner and the pointer is measured from it.
class GameArea {
  public:
    // Follows a drawable of width x height pixels.
    static void Follow(int width, int height);
    static const PixelBox& Box();
    static int DrawableWidth();
    static int DrawableHeight();
    // Whether bars show (the game does not take the whole drawable).
    static bool Bars();
};

}  // namespace sg::desktop
