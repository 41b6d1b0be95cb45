/*
 * Works out which part of the drawable the game occupies and keeps it as one shared state for the
 * process. GameArea::Follow stores the size and its box together, and the other GameArea methods
 * read them, so Follow must run after each size change.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/base/ProcessState.h"

namespace sg::desktop {
namespace {

constexpr double kSquarest = 4.0 / 3.0;
constexpr double kWidest = 19.5 / 9.0;

struct Area {
    PixelBox box{0, 0, 1280, 720};
    int width = 1280, height = 720;
};

// A function-local static exists from its first use, whatever order other files' globals start in.
Area& A() {
    static Area area;
    return area;
}

const bool kReset = [] {
    RegisterProcessReset([] { A() = Area{}; });
    return true;
}();

}  // namespace

PixelBox LetterboxFor(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Must come before the aspect tests, or an upright screen would count as too square and get
    // bars.
    if (height > width) return {0, 0, width, height};
    const double aspect = static_cast<double>(width) / height;
    if (aspect > kWidest) {
        // A 2400x1000 drawable gives w = 2167 and x = 116, leaving 117 pixels on the right.
        const int w = std::min(width, static_cast<int>(std::lround(height * kWidest)));
        return {(width - w) / 2, 0, w, height};
    }
    if (aspect < kSquarest) {
        const int h = std::min(height, static_cast<int>(std::lround(width / kSquarest)));
        return {0, (height - h) / 2, width, h};
    }
    return {0, 0, width, height};
}

void GameArea::Follow(int width, int height) {
    A().width = std::max(width, 1);
    A().height = std::max(height, 1);
    A().box = LetterboxFor(width, height);
}

// The reference is to the shared state, so a later Follow changes what it shows.
const PixelBox& GameArea::Box() {
    return A().box;
}

int GameArea::DrawableWidth() {
    return A().width;
}

int GameArea::DrawableHeight() {
    return A().height;
}

bool GameArea::Bars() {
    return !(A().box == PixelBox{0, 0, A().width, A().height});
}

}  // namespace sg::desktop
