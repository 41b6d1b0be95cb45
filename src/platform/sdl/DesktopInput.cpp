/*
 * Translates SDL events into HeadlessInput pointer and touch calls, converting positions to game
 * pixels on the way. A press or touch must begin on the game to be recorded; from then on its
 * moves and release are passed on wherever they happen, so a drag may run over a bar. Conversion
 * combines the sizes from SetSizes with the shared GameArea box, so both must describe the same
 * drawable before events are handled.
 */
#include "platform/sdl/DesktopInput.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>

#include "platform/device/AppShell.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/sdl/Letterbox.h"
#include "platform/ui/TextInput.h"

namespace sg::desktop {

// Sizes are kept at 1 or more because FromWindowPoint divides by the window's.
void DesktopInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
    windowW_ = std::max(windowW, 1);
    windowH_ = std::max(windowH, 1);
    drawableW_ = std::max(drawableW, 1);
    drawableH_ = std::max(drawableH, 1);
}

// Scales to drawable pixels before taking off the game's corner, because the GameArea box is in
// drawable pixels. With a 1280x720 window, a 2560x1440 drawable and no bars, the point (0, 0)
// becomes (1, 1439).
Vec2 DesktopInput::FromWindowPoint(float x, float y) const {
    const float sx = static_cast<float>(drawableW_) / windowW_,
                sy = static_cast<float>(drawableH_) / windowH_;
    // The centre of the pixel under the point, from the game's corner inside any bars.
    const PixelBox& game = GameArea::Box();
    return {(x + 0.5f) * sx - game.x, drawableH_ - (y + 0.5f) * sy - game.y};
}

Vec2 DesktopInput::FromNormalised(float x, float y) const {
    const PixelBox& game = GameArea::Box();
    return {Clamp01(x) * drawableW_ - game.x, (1.0f - Clamp01(y)) * drawableH_ - game.y};
}

// Both far edges count as inside: a finger at normalised x = 1 lands exactly on game.w when there
// are no bars.
bool DesktopInput::OnGame(Vec2 px) {
    const PixelBox& game = GameArea::Box();
    return px.x >= 0 && px.y >= 0 && px.x <= game.w && px.y <= game.h;
}

// Tries ids upwards from 0 and rescans the fingers for each, so gaps are reused: with 0 and 2
// taken it returns 1. The mouse reserves 0 while it acts as a touch.
int DesktopInput::LowestFreeId() const {
    for (int id = 0;; ++id) {
        bool used = mouseIsTouch_ && id == 0;
        for (const auto& [key, f] : fingers_) used = used || f.first == id;
        if (!used) return id;
    }
}

void DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_TEXTINPUT:
            // Typed text (with the system's keyboard layout and input method) goes to the field
            // that has the focus, if any.
            TextInput::Type(e.text.text);
            return;
        case SDL_KEYDOWN:
            // Handled before the repeat check below, which would otherwise swallow the repeats.
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                TextInput::Backspace();  // a held Backspace keeps erasing
                return;
            }
            if (e.key.repeat) return;  // a held key asks once
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) AppShell::RequestBack();
            if (e.key.keysym.sym == SDLK_F11) AppShell::SetFullscreen(!AppShell::Fullscreen());
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseHeld_)
                return;
            if (!OnGame(FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y))))
                return;
            mouse_ = FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseHeld_ = true;
            HeadlessInput::PointerDown(mouse_);
            // If a finger already has id 0, the mouse stays a plain pointer for this press and
            // sends no touch events, even if that finger lifts meanwhile.
            mouseIsTouch_ = LowestFreeId() == 0;
            if (mouseIsTouch_) HeadlessInput::TouchEvent(0, TouchPhase::Began, mouse_);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse_ = FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            HeadlessInput::PointerMove(mouse_);
            if (mouseIsTouch_) HeadlessInput::TouchEvent(0, TouchPhase::Moved, mouse_);
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
                return;
            mouse_ = FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The pointer moves to the release point first, so that PointerUp happens there and
            // not at the last motion event.
            HeadlessInput::PointerMove(mouse_);
            HeadlessInput::PointerUp();
            if (mouseIsTouch_) HeadlessInput::TouchEvent(0, TouchPhase::Ended, mouse_);
            mouseHeld_ = mouseIsTouch_ = false;
            return;
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const std::pair<int64_t, int64_t> key{e.tfinger.touchId, e.tfinger.fingerId};
            if (fingers_.count(key)) return;
            const Vec2 px = FromNormalised(e.tfinger.x, e.tfinger.y);
            // A finger that starts on a bar gets no entry, so the lookup below drops its later
            // motion and lift.
            if (!OnGame(px)) return;
            const int id = LowestFreeId();
            fingers_[key] = {id, px};
            HeadlessInput::TouchEvent(id, TouchPhase::Began, px);
            return;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const auto it = fingers_.find({e.tfinger.touchId, e.tfinger.fingerId});
            if (it == fingers_.end()) return;
            const Vec2 px = FromNormalised(e.tfinger.x, e.tfinger.y);
            const bool up = e.type == SDL_FINGERUP;
            // The id is read before the entry is erased; erasing it frees the id for the next
            // finger.
            HeadlessInput::TouchEvent(it->second.first, up ? TouchPhase::Ended : TouchPhase::Moved, px);
            if (up)
                fingers_.erase(it);
            else
                it->second.second = px;
            return;
        }
        default:
            return;
    }
}

// Touches are cancelled at their last known positions, as no event supplies a new one. With the
// state cleared, a late button-up or finger lift finds nothing to end and is ignored.
void DesktopInput::ReleaseAll() {
    if (mouseHeld_) {
        HeadlessInput::PointerUp();
        if (mouseIsTouch_) HeadlessInput::TouchEvent(0, TouchPhase::Canceled, mouse_);
    }
    mouseHeld_ = mouseIsTouch_ = false;
    for (const auto& [key, f] : fingers_) HeadlessInput::TouchEvent(f.first, TouchPhase::Canceled, f.second);
    fingers_.clear();
}

}  // namespace sg::desktop
