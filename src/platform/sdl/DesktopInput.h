#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <utility>

#include "platform/core/Math.h"

namespace sg::desktop {

// Turns SDL mouse and finger events into the engine's raw input, through the same calls the
// scripted runner makes (HeadlessInput). The left mouse button is the primary pointer and, while
// it is held, also touch 0, so touch-driven game code works with a mouse. Real fingers become
// touches numbered from the lowest free id, in the order they go down. The mouse events SDL makes
// up from fingers (and the reverse) are ignored, so nothing counts twice.
//
// Keys: Esc (and a phone's back key) is the player's "back" and F11 switches fullscreen, both as
// wishes to the AppShell that the game and the window follow.
//
// SDL counts window points from the top-left; the engine counts drawable pixels from the
// bottom-left (the two differ in size on high-density screens) of the game's part of the window
// (GameArea: inside any black bars). A press or a touch that begins on a bar presses nothing.
class DesktopInput {
  public:
    void SetSizes(int windowW, int windowH, int drawableW, int drawableH);
    void Handle(const SDL_Event& e);
    // Ends a press that would otherwise never end (the window lost the focus mid-drag).
    void ReleaseAll();

    // A window point (mouse) or a normalised 0..1 position (finger) in engine pixels.
    Vec2 FromWindowPoint(float x, float y) const;
    Vec2 FromNormalised(float x, float y) const;
    // Whether an engine pixel is on the game, not on a bar.
    static bool OnGame(Vec2 px);

    bool MouseHeld() const { return mouseHeld_; }
    int FingersDown() const { return static_cast<int>(fingers_.size()); }

  private:
    int LowestFreeId() const;

    int windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
    bool mouseHeld_ = false;
    bool mouseIsTouch_ = false;  // the held mouse is touch 0
    Vec2 mouse_;
    std::map<std::pair<int64_t, int64_t>, std::pair<int, Vec2>>
        fingers_;  // (device, finger) -> (id, last px)
};

}  // namespace sg::desktop
