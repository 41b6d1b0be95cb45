#pragma once
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sg {

// The root of a UI tree. UI is laid out on a 1280x720 reference canvas that scales to match the
// screen height: one reference unit is Screen::Height()/720 pixels, and the canvas is
// Screen::Width()/scale units wide (wider screens show more canvas, never a squeezed one).
// Canvases with a higher sortingOrder draw above (and take taps before) lower ones; equal ones
// draw in scene order. Only UI under an active, enabled canvas takes pointer events.
class Canvas : public Component {
    SG_COMPONENT(Canvas)
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    int sortingOrder = 0;
    // Whether this canvas's interface reads right to left. Horizontal fills, sliders and
    // horizontal lists that run from the start of a line then run from the right. A new canvas
    // takes the reading direction of the interface (ReadingRightToLeft).
    bool rightToLeft = ReadingRightToLeft();

    // The interface's reading direction, as the reader the game sets answers it (its interface
    // language); left to right without one. The reader outlives ResetProcessState.
    static bool ReadingRightToLeft();
    static void SetReadingDirection(std::function<bool()> readsRightToLeft);
    // The rightToLeft of the canvas an object is drawn under (false when it is under none).
    static bool RightToLeftAt(const GameObject& obj);

    // Screen pixels per reference unit.
    static float ScaleFactor();
    // The canvas size in reference units.
    static Vec2 Size();
    // The whole canvas in reference units (origin bottom-left).
    static Rect ReferenceRect();

    void Awake() override;  // makes sure the scene has an event system
};

}  // namespace sg
