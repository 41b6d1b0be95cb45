#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/device/Screen.h"

namespace sg {
namespace {

// Who holds the primary pointer down.
enum class PointerSource { None, Mouse, Touch };

struct InputState {
    PointerSource holder = PointerSource::None;
    bool down = false;  // edges of this frame
    bool up = false;
    Vec2 position;
    Vec2 delta;  // reference pixels
    std::vector<Touch> touches;
    std::deque<Input::Event> queue;
};

// Built on first use, so code that runs during static initialisation can already reach it.
InputState& S() {
    static InputState s;
    return s;
}

std::string PixelText(Vec2 p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

Touch* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void MovePointer(Vec2 to) {
    auto& s = S();
    // Adds up, because several moves can be applied in one frame. On a screen 1440 high the scale
    // is 0.5, so moves of 10 and then 6 pixels give a delta of 8.
    s.delta = s.delta + (to - s.position) * Input::ReferenceScale();
    s.position = to;
}

// A new press lands where the finger (or the mouse) comes down. The jump from where the last one
// lifted is no movement of the press: the press frame moves nothing, so a tap never swings what
// a drag turns.
void LandPointer(Vec2 at) {
    auto& s = S();
    s.delta = {};
    s.position = at;
}

// The start of a frame: last frame's edges end, lifted fingers leave the list, the rest become
// stationary until an event moves them.
void Roll() {
    auto& s = S();
    s.down = s.up = false;
    s.delta = {};
    // Lifted fingers are dropped here and not when the event is applied, so the game gets a whole
    // frame to see their last phase.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

// Applies one event; true when it changed a press state (a button or finger went down or up).
bool ApplyPointer(const Input::Event& e) {
    auto& s = S();
    using Kind = Input::Event::Kind;
    switch (e.kind) {
        case Kind::PointerDown:
            if (s.holder != PointerSource::None) {
                Log::Write("input: pointer down at " + PixelText(e.position) + " while it is already down");
                if (s.holder == PointerSource::Mouse) MovePointer(e.position);
                return false;
            }
            LandPointer(e.position);
            s.holder = PointerSource::Mouse;
            s.down = true;
            return true;
        case Kind::PointerMove:
            if (s.holder != PointerSource::Touch) MovePointer(e.position);
            return false;
        case Kind::PointerUp:
            if (s.holder != PointerSource::Mouse) {
                Log::Write("input: pointer up without a pointer down");
                return false;
            }
            s.holder = PointerSource::None;
            s.up = true;
            return true;
        case Kind::Touch:
            break;
    }
    return false;
}

bool ApplyTouch(const Input::Event& e) {
    auto& s = S();
    const int id = e.fingerId;
    Touch* t = FindTouch(id);
    const bool drivesPointer = id == 0;
    switch (e.phase) {
        case TouchPhase::Began:
            if (t) {
                Log::Write("input: touch " + std::to_string(id) + " began while it is already down");
                break;  // handled as a move below
            }
            s.touches.push_back(Touch{id, e.position, {}, TouchPhase::Began});
            if (drivesPointer && s.holder == PointerSource::None) {
                LandPointer(e.position);
                s.holder = PointerSource::Touch;
                s.down = true;
            }
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) {
                Log::Write("input: touch " + std::to_string(id) + " moved or ended before it began");
                return false;
            }
            break;
    }
    t->deltaPosition = t->deltaPosition + (e.position - t->position) * Input::ReferenceScale();
    t->position = e.position;
    const bool lifts = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    if (lifts)
        t->phase = e.phase;
    else if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Began)
        t->phase = TouchPhase::Moved;
    if (drivesPointer && s.holder == PointerSource::Touch) {
        MovePointer(e.position);
        if (lifts) {
            s.holder = PointerSource::None;
            s.up = true;
        }
    }
    return lifts;
}

// Applies queued events in order. A pointer (the mouse and finger 0 share the primary pointer)
// changes its press state at most once per frame: a down and an up queued together give a down
// frame and then an up frame. Once a pointer's event is held back, its later events wait too.
void ApplyQueue() {
    auto& s = S();
    // Held events go to a second queue, since putting them back into the one being drained would
    // keep this loop from ending.
    std::deque<Input::Event> held;
    std::set<int> blocked;  // pointer keys that wait for the next frame
    while (!s.queue.empty()) {
        Input::Event e = s.queue.front();
        s.queue.pop_front();
        // Fingers other than 0 have their own key, so two fingers can go down in the same frame.
        const int key = e.kind == Input::Event::Kind::Touch ? e.fingerId : 0;
        if (blocked.count(key)) {
            // For a queued down, move, up: the down is applied, the move and the up are held, and
            // the next frame applies both in that order.
            held.push_back(e);
            continue;
        }
        bool changed = e.kind == Input::Event::Kind::Touch ? ApplyTouch(e) : ApplyPointer(e);
        // A refused event, such as an up without a down, changes nothing and so holds nothing
        // back.
        if (changed) blocked.insert(key);
    }
    s.queue = std::move(held);
}

const bool kInstalled = [] {
    Engine::AddHook(FrameHooks{[] {
                                   Roll();
                                   ApplyQueue();
                               },
                               {},
                               {}});
    // Replaces the whole state, so events still in the queue are dropped as well.
    RegisterProcessReset([] { S() = InputState{}; });
    return true;
}();

// Buttons 1 and 2 are valid but read as not pressed, because the getters also require button 0;
// other numbers are logged.
bool ValidButton(int button) {
    if (button >= 0 && button <= 2) return true;
    Log::Write("input: there is no mouse button " + std::to_string(button));
    return false;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && button == 0 && S().down;
}
bool Input::GetMouseButton(int button) {
    // True from the down frame on, for the mouse or finger 0, and already false on the up frame.
    return ValidButton(button) && button == 0 && S().holder != PointerSource::None;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && button == 0 && S().up;
}
Vec2 Input::mousePosition() {
    return S().position;
}
Vec2 Input::mouseDelta() {
    return S().delta;
}

// Includes fingers that lifted this frame, as they leave the list in the next Roll().
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Write("input: no touch " + std::to_string(index) + " (" + std::to_string(t.size()) + " down)");
        return Touch{};
    }
    return t[index];
}

float Input::ReferenceScale() {
    return kReferenceHeight / static_cast<float>(Screen::Height());
}

void Input::Queue(const Event& event) {
    // MovePointer() subtracts the stored position, so a NaN let in would spoil the delta of this
    // move and of the next one.
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
        Log::Write("input: event at a position that is not a number is ignored");
        return;
    }
    S().queue.push_back(event);
}

int Input::PendingEvents() {
    return static_cast<int>(S().queue.size());
}

}  // namespace sg
