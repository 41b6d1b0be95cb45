/*
 * Keeps the screen's size and orientation in one file-level state that the setters change and the
 * getters read; a process reset returns it to 1280 by 720 in landscape.
 */
#include "platform/device/Screen.h"

#include <algorithm>

#include "platform/base/ProcessState.h"

namespace sg {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    enum Screen::Orientation orientation = Screen::Orientation::Landscape;
};

ScreenState state;

const bool kRegistered = [] {
    RegisterProcessReset([] { state = ScreenState{}; });
    return true;
}();

}  // namespace

int Screen::Width() {
    return state.width;
}
int Screen::Height() {
    return state.height;
}

void Screen::SetSize(int width, int height) {
    // Each side is raised separately: SetSize(0, 600) stores 1 by 600.
    state.width = std::max(width, 1);
    state.height = std::max(height, 1);
}

enum Screen::Orientation Screen::Orientation() {
    return state.orientation;
}
void Screen::SetOrientation(enum Orientation orientation) {
    state.orientation = orientation;
}

}  // namespace sg
