#pragma once
#include <string>

namespace sg::desktop {
class DesktopApp;
}

// A scripted first session in the real window: the menu, the city's opening, the first building
// bought and built, the first word level won, the city it pays into and the headquarters. Each
// step is a few lines of the runner's commands, played in fixed frames of 1/60 s; after each one
// the frame is drawn and written to DIR as a PNG. Prints one line a step (money, glory and the
// word level reached) and returns the exit status: 0 when every step went as written.
//
// It plays on a new save folder, DIR/saves, on a fixed clock and seed, so the player's own saves
// are never touched and every run draws the same pictures.
int RunDemo(sg::desktop::DesktopApp& app, const std::string& dir);

// Plays the runner script in SCRIPT_FILE in the real window, on the demo's new save folder, fixed
// clock and seed; each line "shot NAME.png" writes the frame drawn at that point to DIR. The
// runner's output goes to stdout. Returns 0 when every line went as written and every picture
// was written. For looking at scenes that the first session does not reach.
int RunTour(sg::desktop::DesktopApp& app, const std::string& dir, const std::string& scriptFile);

// Where the demo keeps its save folder, given its DIR (main sets it before anything is read).
std::string DemoSaveFolder(const std::string& dir);
