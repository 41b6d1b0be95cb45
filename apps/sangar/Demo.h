#pragma once
#include <string>

namespace sg::desktop {
class DesktopApp;
}

// A scripted first session in the real window: the menu, the city's opening, the first building
// bought and built, the first word level won and the city it pays into. Each step is a few lines
// of the runner's commands, played in fixed frames of 1/60 s; after each one the frame is drawn
// and written to DIR as a PNG. Prints one line a step (money, glory and the word level reached)
// and returns the exit status: 0 when every step went as written.
//
// It plays on a new save folder, DIR/saves, on a fixed clock and seed, so the player's own saves
// are never touched and every run draws the same pictures.
int RunDemo(sg::desktop::DesktopApp& app, const std::string& dir);

// Where the demo keeps its save folder, given its DIR (main sets it before anything is read).
std::string DemoSaveFolder(const std::string& dir);
