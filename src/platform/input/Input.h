#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace sg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen during this frame. A finger that lifts is listed one last
// time with phase Ended (or Canceled) and is gone the frame after.
struct Touch {
    int fingerId = -1;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // movement since last frame, in reference pixels (720 high); 0 when it began
    TouchPhase phase = TouchPhase::Began;
};

// The process-wide pointer and touch state the game polls. Backends (the headless injection, the
// desktop window) queue raw events; they take effect at the start of the next frame, so values
// stay the same for the whole frame and the Down/Up edges last exactly one frame.
//
// The primary pointer is mouse button 0 or, when no mouse button is held, the touch with finger
// id 0: a touch game and a mouse game read the same GetMouseButton*/mousePosition values. The
// mouse never adds touches.
class Input {
  public:
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vec2 mousePosition();                 // screen pixels, origin bottom-left
    // Movement of the primary pointer since last frame, in reference pixels: screen pixels times
    // kReferenceHeight / Screen::Height(), so drag speeds do not depend on the screen density.
    // It is zero on the frame the pointer goes down: a press starts where it lands, and the jump
    // from where the last press lifted is not a movement.
    static Vec2 mouseDelta();

    static int touchCount();
    // Touches in the order the fingers went down. Out of range: a log line and a Touch with
    // fingerId -1.
    static Touch GetTouch(int index);

    // Reference pixels per screen pixel (720 / Screen::Height()).
    static float ReferenceScale();
    static constexpr float kReferenceHeight = 720.0f;

    // --- For input backends. Use HeadlessInput (headless/HeadlessInput.h) rather than this.
    struct Event {
        enum class Kind { PointerDown, PointerMove, PointerUp, Touch };
        Kind kind = Kind::PointerMove;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
    };
    static void Queue(const Event& event);
    // Events still waiting (a press change holds back later events of the same pointer).
    static int PendingEvents();
};

}  // namespace sg
