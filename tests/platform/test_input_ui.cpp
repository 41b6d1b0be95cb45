// The input model and the UI: pointer and touch state per frame, the anchor layout, which element
// takes a press, clicks, drags, scrolling, sliders and world taps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/device/Screen.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRect.h"

using namespace sg;

namespace {

// The far end of bound operations, and a world object's mouse callbacks.
class InputUiTarget : public Component {
    // SG_REGISTER below gives its operations the names that button and slider bindings call them
    // by. A binding to a name that is not registered, such as "Explode", fails when it runs.
    SG_COMPONENT(InputUiTarget)
  public:
    // Adds up the arguments rather than counting calls, so one number shows both that a binding
    // ran and that its text argument was parsed: two clicks bound to "Add" with "3" give 6.
    int total = 0;
    // Keeps every value in order, so a missing or an extra slider notification shows up as a
    // different list.
    std::vector<float> levels;
    std::vector<std::string> events;
    void Add(int n) { total += n; }
    void SetLevel(float v) { levels.push_back(v); }
    void OnMouseDown() override { events.push_back("MouseDown"); }
    void OnMouseUp() override { events.push_back("MouseUp"); }
};
SG_REGISTER(InputUiTarget) {
    r.Op("Add", &InputUiTarget::Add);
    r.Op("SetLevel", &InputUiTarget::SetLevel);
    r.Field("total", &InputUiTarget::total);
}

// Records the pointer and drag events it gets.
class InputUiDragProbe : public Component, public PointerHandler, public DragHandler {
    SG_COMPONENT(InputUiDragProbe)
  public:
    std::vector<std::string> events;
    PointerEventData last;
    void OnPointerDown(const PointerEventData& e) override { Note("PointerDown", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("PointerUp", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e); }
    // The movement goes into the event's text, for example "Drag(15,0)", so comparing the event
    // list checks order and distances together.
    void OnDrag(const PointerEventData& e) override { Note("Drag" + FieldCodec<Vec2>::ToText(e.delta), e); }
    void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e); }
    // Each handler ends here. `last` is overwritten by each event, so after a gesture it holds the
    // data of the final one, while `events` keeps the whole order.
    void Note(std::string what, const PointerEventData& e) {
        events.push_back(std::move(what));
        last = e;
    }
};
// Nothing is registered by name: the probe is reached through the handler interfaces it
// implements, not through bindings.
SG_REGISTER(InputUiDragProbe) {}

// Expected rects come from scaled layout sums, so they are compared with a tolerance in pixels
// rather than exactly. A failure is reported at these lines, which is why looping callers set a
// SCOPED_TRACE naming the case.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

void ExpectVec(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

// Press, MoveTo and Release each queue one event and run one frame, so a test reads as a
// frame-by-frame gesture. Positions are screen pixels with the origin at the bottom left and y
// upward, while layout offsets and sizes are reference units.
class InputUiTest : public sgtest::EngineFixture {
  protected:
    // A canvas that reads left to right unless told otherwise, whatever the game's language.
    static GameObject& AddCanvas(Scene& s, std::string name = "Canvas", int sortingOrder = 0,
                                 bool rightToLeft = false) {
        GameObject& o = s.CreateObject(std::move(name));
        auto* canvas = o.AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->rightToLeft = rightToLeft;
        o.AddComponent<UIRect>();
        return o;
    }
    // An element with an Image, centred `offset` reference units from its parent's centre.
    static GameObject& AddElement(GameObject& parent, std::string name, Vec2 offset, Vec2 size) {
        GameObject& o = parent.AddChild(std::move(name));
        UIRect* r = o.AddComponent<UIRect>();
        // The anchors and pivot keep their defaults, which is what makes the offset count from the
        // parent's centre. A caller that changes them afterwards also changes what this offset is
        // measured from.
        r->anchoredPosition = offset;
        r->sizeDelta = size;
        // The Image is what lets the element take presses. A bare UIRect lets them through to
        // whatever lies behind it, as the layout box cases below check.
        o.AddComponent<Image>();
        return o;
    }

    void Press(Vec2 px) {
        HeadlessInput::PointerDown(px);
        Step();
    }
    void MoveTo(Vec2 px) {
        HeadlessInput::PointerMove(px);
        Step();
    }
    // The up event carries no position, so the pointer lifts wherever the last down or move left
    // it.
    void Release() {
        HeadlessInput::PointerUp();
        Step();
    }
    // Both events are queued before any frame runs. The input model shows them as a down frame and
    // an up frame, so one frame alone would leave the up waiting and the click undelivered.
    void Tap(Vec2 px) {
        HeadlessInput::PointerDown(px);
        HeadlessInput::PointerUp();
        Frames(2);
    }
    GameObject& Obj(std::string_view path) {
        GameObject* o = scene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

// --- Input model

TEST_F(InputUiTest, PointerEdgesLastOneFrameAndQueuedEventsSpreadOverFrames) {
    Screen::SetSize(2560, 1440);  // half a reference pixel per screen pixel
    StartScene([](Scene&) {});
    // One row per frame. A null `queue` adds nothing, so that frame shows only what earlier rows
    // left waiting. `position` is in screen pixels and `delta` in reference units, half as large
    // at this screen size.
    struct Frame {
        std::function<void()> queue;
        bool down, held, up;
        Vec2 position, delta;
    };
    const Frame frames[] = {
        {[] {
             // The pointer starts at the origin, so moving 100 screen pixels each way is a delta
             // of 50 reference units.
             HeadlessInput::PointerMove({100, 100});
         },
         false,
         false,
         false,
         {100, 100},
         {50, 50}},
        // A tap queued at once: the down frame, then the up frame.
        {[] {
             HeadlessInput::PointerDown({100, 100});
             HeadlessInput::PointerUp();
         },
         true,
         true,
         false,
         {100, 100},
         {0, 0}},
        {nullptr, false, false, true, {100, 100}, {0, 0}},
        {nullptr, false, false, false, {100, 100}, {0, 0}},
        // A move queued after a down waits with it for the next frame, so the down frame sees
        // the press position, and no movement: the jump from where the last press lifted is
        // not a drag.
        {[] {
             HeadlessInput::PointerDown({200, 100});
             HeadlessInput::PointerMove({300, 100});
             // The move and the up stay queued behind the down and then land together in the next
             // frame. That frame shows the lift at x 300 with a delta of (300 - 200) / 2 = 50.
             HeadlessInput::PointerUp();
         },
         true,
         true,
         false,
         {200, 100},
         {0, 0}},
        {nullptr, false, false, true, {300, 100}, {50, 0}},
    };
    int i = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(i++));
        // Calling an empty std::function throws, so rows without events have to be skipped here.
        if (f.queue) f.queue();
        Step();
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
        EXPECT_FALSE(Input::GetMouseButton(1));
        ExpectVec(Input::mousePosition(), f.position);
        ExpectVec(Input::mouseDelta(), f.delta);
        EXPECT_EQ(Input::touchCount(), 0);  // the mouse never makes touches
    }
    // Every queued event must have been used up by the rows above; a leftover would mean that some
    // frame took fewer events than expected.
    EXPECT_EQ(Input::PendingEvents(), 0);
}

// A new press, by the mouse or by the first finger, lands where it comes down with no movement
// on its first frame, wherever the last one lifted or the mouse hovered; the frames after it
// carry the drag.
TEST_F(InputUiTest, APressLandsWithoutAJump) {
    StartScene([](Scene&) {});
    struct Case {
        const char* name;
        std::function<void()> before;  // leaves the pointer somewhere else, up
        std::function<void()> press;   // at (600, 300)
        std::function<void()> drag;    // to (630, 290)
    } cases[] = {
        {"mouse after a lift elsewhere",
         [] {
             // Down and up are queued together, and the Frames(3) after `before` gives them a
             // frame each plus one idle frame, so the case's own press starts with the pointer up.
             HeadlessInput::PointerDown({100, 100});
             HeadlessInput::PointerUp();
         },
         [] {
             HeadlessInput::PointerDown({600, 300});
         },
         [] {
             HeadlessInput::PointerMove({630, 290});
         }},
        {"mouse hovering to the press in its frame",
         [] {
             HeadlessInput::PointerMove({900, 650});
         },
         [] {
             // The hover and the press fall in the same frame. Neither the jump from (900, 650)
             // nor the one from (700, 500) may show up as movement of the press.
             HeadlessInput::PointerMove({700, 500});
             HeadlessInput::PointerDown({600, 300});
         },
         [] {
             HeadlessInput::PointerMove({630, 290});
         }},
        {"finger after a lift elsewhere",
         [] {
             HeadlessInput::TouchEvent(0, TouchPhase::Began, {1200, 700});
             HeadlessInput::TouchEvent(0, TouchPhase::Ended, {1200, 700});
         },
         [] {
             HeadlessInput::TouchEvent(0, TouchPhase::Began, {600, 300});
         },
         [] {
             HeadlessInput::TouchEvent(0, TouchPhase::Moved, {630, 290});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        Frames(3);
        c.press();
        Step();
        ASSERT_TRUE(Input::GetMouseButtonDown(0));
        ExpectVec(Input::mousePosition(), {600, 300});
        ExpectVec(Input::mouseDelta(), {0, 0});
        c.drag();
        Step();
        // Here one screen pixel is one reference unit, so going from (600, 300) to (630, 290)
        // reads as (30, -10).
        ExpectVec(Input::mouseDelta(), {30, -10});
        // The mouse makes no touches, so a touch in the list tells that this case used a finger.
        // The lift must come from the same source as the press, or the next case would start with
        // the pointer still down.
        if (Input::touchCount() > 0) {
            HeadlessInput::TouchEvent(0, TouchPhase::Ended, {630, 290});
        } else {
            HeadlessInput::PointerUp();
        }
        Frames(2);
    }
}

TEST_F(InputUiTest, BadPointerEventsAreLoggedAndIgnored) {
    StartScene([](Scene&) {});
    // Emptied first so that the messages found below can only come from the events queued here.
    Log::Clear();
    HeadlessInput::PointerUp();
    HeadlessInput::TouchEvent(4, TouchPhase::Moved, {10, 10});
    HeadlessInput::PointerMove({std::numeric_limits<float>::quiet_NaN(), 0});
    Step();
    EXPECT_TRUE(Log::Contains("pointer up without a pointer down"));
    EXPECT_TRUE(Log::Contains("touch 4 moved or ended before it began"));
    EXPECT_TRUE(Log::Contains("not a number"));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // Asking for a touch that is not there gives one with finger id -1 and logs it. The log check
    // therefore has to come after this call.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_TRUE(Log::Contains("no touch 0"));
}

// Each row queues its events, runs one frame and compares the whole touch list. The screen is
// twice the reference size, so a finger going from (100, 100) to (140, 120) has a delta of (20,
// 10).
TEST_F(InputUiTest, TouchPhasesAndReferenceDeltas) {
    Screen::SetSize(2560, 1440);
    StartScene([](Scene&) {});
    using P = TouchPhase;
    struct Ev {
        int id;
        P phase;
        Vec2 px;
    };
    struct Frame {
        std::vector<Ev> events;
        // A finger that ended or was canceled is still listed in that frame and is gone in the
        // next one, so code reading the list can see how the touch finished.
        std::vector<Touch> touches;  // expected, in list order
        // Mouse button 0 follows finger 0 in these rows. After finger 0 lifts, finger 1 staying
        // down does not keep the button held, and canceling finger 1 gives no up edge.
        bool down, held, up;
    };
    const Frame frames[] = {
        {{{0, P::Began, {100, 100}}}, {{0, {100, 100}, {0, 0}, P::Began}}, true, true, false},
        {{{0, P::Moved, {140, 120}}}, {{0, {140, 120}, {20, 10}, P::Moved}}, false, true, false},
        {{}, {{0, {140, 120}, {0, 0}, P::Stationary}}, false, true, false},
        {{{1, P::Began, {500, 500}}},
         {{0, {140, 120}, {0, 0}, P::Stationary}, {1, {500, 500}, {0, 0}, P::Began}},
         false,
         true,
         false},
        // Finger 0 lifts: the pointer goes up; finger 1 keeps its own phase.
        {{{0, P::Ended, {150, 120}}, {1, P::Moved, {520, 500}}},
         {{0, {150, 120}, {5, 0}, P::Ended}, {1, {520, 500}, {10, 0}, P::Moved}},
         false,
         false,
         true},
        {{}, {{1, {520, 500}, {0, 0}, P::Stationary}}, false, false, false},
        {{{1, P::Canceled, {520, 500}}}, {{1, {520, 500}, {0, 0}, P::Canceled}}, false, false, false},
        {{}, {}, false, false, false},
        // Down and up of one finger in the same frame still show as two frames.
        {{{0, P::Began, {10, 10}}, {0, P::Ended, {10, 10}}},
         {{0, {10, 10}, {0, 0}, P::Began}},
         true,
         true,
         false},
        {{}, {{0, {10, 10}, {0, 0}, P::Ended}}, false, false, true},
        {{}, {}, false, false, false},
    };
    int i = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(i++));
        for (const Ev& e : f.events) HeadlessInput::TouchEvent(e.id, e.phase, e.px);
        Step();
        // This has to stop the test on a mismatch, because the loop below indexes touches by the
        // expected count.
        ASSERT_EQ(Input::touchCount(), static_cast<int>(f.touches.size()));
        for (size_t k = 0; k < f.touches.size(); ++k) {
            const Touch t = Input::GetTouch(static_cast<int>(k));
            EXPECT_EQ(t.fingerId, f.touches[k].fingerId);
            EXPECT_EQ(t.phase, f.touches[k].phase);
            ExpectVec(t.position, f.touches[k].position);
            ExpectVec(t.deltaPosition, f.touches[k].deltaPosition);
        }
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
    }
}

// --- Layout

TEST_F(InputUiTest, UIRectLayoutAtTwoScreenSizes) {
    struct Case {
        const char* name;
        // The anchors mark a span of the parent, and sizeDelta is added to that span. The pivot
        // point lands at the anchors plus anchoredPosition. For the top right corner at 1280x720
        // the pivot is at (1270, 700), and a 100x50 rect with its pivot at its own top right then
        // starts at (1170, 650).
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Scaling grows the rect around the pivot: a 100-wide element centred at x 640 with scale
        // 2 spans 540 to 740, not 590 to 790.
        float scale;                   // the element's localScale
        // Shows that anchors refer to the direct parent. The panel's lower left corner is at (540,
        // 260) on a 1280x720 screen, so an offset of (10, 10) from it gives (550, 270).
        bool inPanel;                  // under a 400x200 panel 100 units right of the canvas centre
        // The second size has another aspect ratio, so a rect that is merely stretched with the
        // screen would fail. The scale comes from the height, 1080 / 720 = 1.5, and anchors then
        // work on the narrower canvas: the top right corner case has its pivot at (950, 700)
        // units, its left edge at 850 units and so at 1275 pixels.
        Rect at1280x720, at1440x1080;  // screen pixels
    };
    const Vec2 mid{0.5f, 0.5f};
    const Case cases[] = {
        {"centred", mid, mid, mid, {0, 0}, {200, 100}, 1, false, {540, 310, 200, 100}, {570, 465, 300, 150}},
        {"top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         1,
         false,
         {1170, 650, 100, 50},
         {1275, 975, 150, 75}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         mid,
         {0, 0},
         {-40, -20},
         1,
         false,
         {20, 10, 1240, 700},
         {30, 15, 1380, 1050}},
        {"bottom bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {0, 80},
         1,
         false,
         {0, 30, 1280, 80},
         {0, 45, 1440, 120}},
        {"scaled about its pivot",
         mid,
         mid,
         mid,
         {0, 0},
         {100, 100},
         2,
         false,
         {540, 260, 200, 200},
         {570, 390, 300, 300}},
        {"corner of a panel",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {50, 50},
         1,
         true,
         {550, 270, 50, 50},
         {585, 405, 75, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartScene([&](Scene& s) {
            GameObject& canvas = AddCanvas(s);
            GameObject* parent = &canvas;
            if (c.inPanel) parent = &AddElement(canvas, "Panel", {100, 0}, {400, 200});
            GameObject& o = parent->AddChild("Element");
            UIRect* r = o.AddComponent<UIRect>();
            r->anchorMin = c.anchorMin;
            r->anchorMax = c.anchorMax;
            r->pivot = c.pivot;
            r->anchoredPosition = c.anchoredPosition;
            r->sizeDelta = c.sizeDelta;
            o.localScale = {c.scale, c.scale, 1};
        });
        const UIRect* r = Obj(c.inPanel ? "/Canvas/Panel/Element" : "/Canvas/Element").GetComponent<UIRect>();
        // No frame runs between a size change and the ScreenRect call after it, so the rect has to
        // follow the new size at once instead of waiting for a layout pass.
        Screen::SetSize(1280, 720);
        ExpectRect(r->ScreenRect(), c.at1280x720);
        Screen::SetSize(1440, 1080);  // scale 1.5, a 960x720 canvas
        ExpectRect(r->ScreenRect(), c.at1440x1080);
        const Rect at = r->ScreenRect();
        EXPECT_TRUE(r->Contains(at.Center()));
        // One pixel left of the rect's edge must count as outside, which keeps neighbouring
        // elements from sharing presses.
        EXPECT_FALSE(r->Contains({at.x - 1, at.y}));
    }
}

// Asks the raycast directly, without sending input. What decides is the canvas sorting order
// first, then the place in the hierarchy: a later sibling lies over an earlier one and a child
// over its parent.
TEST_F(InputUiTest, TopmostElementTakesThePress) {
    StartScene([](Scene& s) {
        // Made first, but its higher sorting order puts it above the main canvas.
        GameObject& popups = AddCanvas(s, "Popups", 1);
        AddElement(popups, "Popup", {300, 0}, {100, 100});
        GameObject& canvas = AddCanvas(s);
        AddElement(canvas, "Back", {0, 0}, {400, 400});
        AddElement(canvas, "Front", {100, 0}, {100, 100});  // a later sibling, over Back
        GameObject& parent = AddElement(canvas, "Parent", {-300, 0}, {200, 200});
        AddElement(parent, "Child", {0, 0}, {50, 50});  // a child, over its parent
        // Over Back's right edge, and under Popup, which sorts higher.
        AddElement(canvas, "Late", {250, 0}, {200, 100});
        // A layout box without anything to show does not block.
        GameObject& box = canvas.AddChild("Box");
        // It covers the whole screen and comes after the elements above, so if it blocked, each
        // press on the main canvas would find it. Even the press at (100, 100), which lies on
        // nothing else, has to return null.
        box.AddComponent<UIRect>()->sizeDelta = {1280, 720};
        GameObject& ghost = AddElement(canvas, "Ghost", {-300, 100}, {200, 100});
        // The Image stays enabled, but the raycast skips the element. At (340, 450) the ghost and
        // Parent overlap, and Parent is the one found.
        ghost.GetComponent<UIRect>()->raycastTarget = false;
    });
    // The canvas centre is (640, 360) in pixels, so an element's offset is added to that. Front
    // spans x 690 to 790, which makes (740, 360) hit it and (600, 360) hit only Back.
    const struct {
        Vec2 px;
        const char* want;
    } cases[] = {
        {{600, 360}, "/Canvas/Back"},   {{740, 360}, "/Canvas/Front"},  {{340, 360}, "/Canvas/Parent/Child"},
        {{340, 300}, "/Canvas/Parent"}, {{340, 450}, "/Canvas/Parent"},  // under the ghost
        {{940, 360}, "/Popups/Popup"},  {{820, 360}, "/Canvas/Late"},   {{100, 100}, nullptr},
    };
    EventSystem& es = scene().System<EventSystem>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want ? c.want : "nothing");
        GameObject* hit = es.RaycastUI(c.px);
        if (c.want)
            EXPECT_EQ(ObjectPath(hit), c.want);
        else
            EXPECT_EQ(hit, nullptr);
    }
}

// --- Buttons

TEST_F(InputUiTest, ButtonClicksOnReleaseInsideOnly) {
    const Vec2 inside{640, 360}, outside{100, 100};
    struct Case {
        const char* name;
        std::function<void(GameObject&)> before;  // before the press
        std::function<void(GameObject&)> during;  // while pressed
        std::vector<Vec2> path;                   // press point, then moves; released at the last
        int clicks;
    };
    const Case cases[] = {
        {"released inside", nullptr, nullptr, {inside}, 1},
        {"released outside", nullptr, nullptr, {inside, outside}, 0},
        {"left and came back", nullptr, nullptr, {inside, outside, inside}, 1},
        {"pressed outside", nullptr, nullptr, {outside, inside}, 0},
        {"not interactable",
         [](GameObject& b) { b.GetComponent<Button>()->interactable = false; },
         nullptr,
         {inside},
         0},
        {"hidden before the press", [](GameObject& b) { b.SetActive(false); }, nullptr, {inside}, 0},
        {"hidden while pressed", nullptr, [](GameObject& b) { b.SetActive(false); }, {inside}, 0},
        {"button disabled",
         [](GameObject& b) { b.GetComponent<Button>()->SetEnabled(false); },
         nullptr,
         {inside},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each case counts from zero. The button's function holds a
        // reference to it.
        int fnCalls = 0;
        StartScene([&](Scene& s) {
            InputUiTarget* target = s.CreateObject("Target").AddComponent<InputUiTarget>();
            GameObject& canvas = AddCanvas(s);
            GameObject& play = AddElement(canvas, "Play", {0, 0}, {200, 100});
            Button* b = play.AddComponent<Button>();
            // Arguments are bound as text and parsed when the button runs the operation, so each
            // click adds 3 to the target's total.
            b->AddOnClick(target, "Add", {"3"});
            b->onClickFn.push_back([&] { ++fnCalls; });
            // The label covers the button, so every press lands on it and goes up to the button.
            GameObject& label = play.AddChild("Label");
            label.AddComponent<UIRect>()->Stretch();
            label.AddComponent<Text>()->text = "بازی";
        });
        GameObject& play = Obj("/Canvas/Play");
        if (c.before) c.before(play);
        Press(c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i) MoveTo(c.path[i]);
        // Runs after all the moves and before the lift, so the button changes while the press is
        // still on it.
        if (c.during) c.during(play);
        Release();
        Step();
        EXPECT_EQ(fnCalls, c.clicks);
        // The named binding and the C++ function must run equally often, so the total is three for
        // each expected click.
        EXPECT_EQ(Obj("/Target").GetComponent<InputUiTarget>()->total, 3 * c.clicks);
    }
}

// Calls Click directly, without a pointer. The result says whether the button accepted the click,
// not whether its bindings worked: with three broken bindings it is still true.
TEST_F(InputUiTest, ScriptedClicksAndBrokenBindings) {
    StartScene([](Scene& s) {
        s.CreateObject("Target").AddComponent<InputUiTarget>();
        s.CreateObject("Doomed").AddComponent<InputUiTarget>();
        GameObject& canvas = AddCanvas(s);
        AddElement(canvas, "Play", {0, 0}, {200, 100}).AddComponent<Button>();
    });
    auto* target = Obj("/Target").GetComponent<InputUiTarget>();
    Button* b = Obj("/Canvas/Play").GetComponent<Button>();
    // The four bindings run in the order they are added: one whose target will be gone, one with
    // an unknown operation, one with an argument that is not a number, and a good one last, so the
    // good one is reached only if no failure stops the run.
    b->AddOnClick(Obj("/Doomed").GetComponent<InputUiTarget>(), "Add", {"1"});
    b->AddOnClick(target, "Explode");
    b->AddOnClick(target, "Add", {"many"});
    b->AddOnClick(target, "Add", {"2"});
    Destroy(&Obj("/Doomed"));
    // A frame runs before the click, so that by then the first binding's target is gone.
    Step();
    // The messages checked below must come from the click itself.
    Log::Clear();

    EXPECT_TRUE(b->Click());
    EXPECT_EQ(target->total, 2);  // the good binding still runs after the broken ones
    EXPECT_TRUE(Log::Contains("button /Canvas/Play onClick: the target of Add is gone"));
    EXPECT_TRUE(Log::Contains("InputUiTarget.Explode() on /Target failed"));
    EXPECT_TRUE(Log::Contains("InputUiTarget.Add(many) on /Target failed"));

    b->interactable = false;
    EXPECT_FALSE(b->Click());
    EXPECT_TRUE(Log::Contains("is not interactable"));
    b->interactable = true;
    b->gameObject().SetActive(false);
    EXPECT_FALSE(b->Click());
    EXPECT_TRUE(Log::Contains("is not shown"));
    // Neither refused click ran a binding, so the total is still the 2 from the accepted one.
    EXPECT_EQ(target->total, 2);
}

// --- Drags

class InputUiDragTest : public InputUiTest {
  protected:
    // At 2560x1440 a 200x100 element in the middle spans 1080..1480 x 620..820 screen pixels.
    void SetUp() override {
        InputUiTest::SetUp();
        // At twice the reference size a value left in screen pixels shows up as wrong by a factor
        // of two. It is set before the scene starts, and all positions in these tests assume it.
        Screen::SetSize(2560, 1440);
        StartScene([this](Scene& s) {
            GameObject& canvas = AddCanvas(s);
            GameObject& handle = AddElement(canvas, "Handle", {0, 0}, {200, 100});
            handle.AddComponent<Button>()->onClickFn.push_back([this] { ++clicks; });
            handle.AddComponent<InputUiDragProbe>();
        });
        probe = Obj("/Canvas/Handle").GetComponent<InputUiDragProbe>();
    }
    using Events = std::vector<std::string>;
    // Owned by the scene. Hiding its object keeps it alive, so tests can still read the events
    // after SetActive(false).
    InputUiDragProbe* probe = nullptr;
    // gtest builds a new fixture object for each test, so this starts at zero without being reset
    // in SetUp.
    int clicks = 0;
};

TEST_F(InputUiDragTest, BeginMoveEndAndNoClick) {
    Press({1280, 720});
    MoveTo({1290, 720});  // 5 reference pixels: not a drag yet
    EXPECT_EQ(probe->events, (Events{"PointerDown"}));
    MoveTo({1320, 720});  // 20 from the press: the drag begins with this frame's movement
    MoveTo({1340, 720});
    Step();  // no movement, no drag event
    Release();
    // The 10 screen pixels moved before the drag began are not handed over later: the first Drag
    // holds only its own frame's 30 pixels, 15 units. PointerUp comes before EndDrag, and a press
    // that became a drag does not click.
    EXPECT_EQ(probe->events,
              (Events{"PointerDown", "BeginDrag", "Drag(15,0)", "Drag(10,0)", "PointerUp", "EndDrag"}));
    // Event positions are in screen pixels, unlike the deltas, and the press position stays where
    // the pointer came down.
    ExpectVec(probe->last.pressPosition, {1280, 720});
    ExpectVec(probe->last.position, {1340, 720});
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputUiDragTest, SmallMovementIsStillAClick) {
    Press({1280, 720});
    MoveTo({1290, 725});  // about 11 screen pixels, under 6 reference pixels
    Release();
    EXPECT_EQ(probe->events, (Events{"PointerDown", "PointerUp"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputUiDragTest, HiddenMidDragGetsItsEndAtOnce) {
    Press({1280, 720});
    MoveTo({1340, 720});
    probe->gameObject().SetActive(false);
    // Hiding only changes the object. It is during the next frame that the press is dropped, and
    // the handler gets its PointerUp and EndDrag even though its object is no longer active.
    Step();
    EXPECT_EQ(probe->events, (Events{"PointerDown", "BeginDrag", "Drag(30,0)", "PointerUp", "EndDrag"}));
    // The pointer is still held. Showing the handle again must not revive the old press, so the
    // move and the lift that follow bring no events and no click.
    probe->gameObject().SetActive(true);
    MoveTo({1400, 720});
    Release();
    EXPECT_EQ(probe->events.size(), 5u);  // nothing after the end
    EXPECT_EQ(clicks, 0);
}

// A second finger presses the UI on its own while the first is held elsewhere: the thumb on a
// stick works whether or not the other finger came down first.
TEST_F(InputUiDragTest, OtherFingersPressTheUiOnTheirOwn) {
    using Phase = TouchPhase;
    // A local struct named plain Step would hide the fixture's Step(), and the Step() calls in
    // this test would then only create an unused object.
    struct Step_ {
        Phase phase;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step_> finger1;  // one frame each, while finger 0 holds the empty corner
        bool hideMidway;             // the handle is hidden after the second step
        Events events;
        int clicks;
    };
    const Case cases[] = {
        {"a tap clicks",
         {{Phase::Began, {1280, 720}}, {Phase::Ended, {1285, 720}}},
         false,
         {"PointerDown", "PointerUp"},
         1},
        {"a drag drags and clicks nothing",
         {{Phase::Began, {1280, 720}},
          {Phase::Moved, {1320, 720}},
          {Phase::Moved, {1340, 720}},
          {Phase::Ended, {1340, 720}}},
         false,
         {"PointerDown", "BeginDrag", "Drag(20,0)", "Drag(10,0)", "PointerUp", "EndDrag"},
         0},
        {"a canceled touch clicks nothing",
         {{Phase::Began, {1280, 720}}, {Phase::Canceled, {1280, 720}}},
         false,
         {"PointerDown", "PointerUp"},
         0},
        {"begun off the element",
         {{Phase::Began, {200, 200}}, {Phase::Moved, {1280, 720}}, {Phase::Ended, {1280, 720}}},
         false,
         {},
         0},
        {"hidden mid-drag",
         {{Phase::Began, {1280, 720}},
          {Phase::Moved, {1340, 720}},
          {Phase::Moved, {1400, 720}},
          {Phase::Ended, {1400, 720}}},
         true,
         {"PointerDown", "BeginDrag", "Drag(30,0)", "PointerUp", "EndDrag"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in the one scene made by SetUp, so the record and the click count have to
        // be reset by hand.
        probe->events.clear();
        clicks = 0;
        // The handle starts at x 1080, so finger 0 comes down on nothing. It becomes the pointer,
        // which leaves finger 1 as the additional touch.
        HeadlessInput::TouchEvent(0, Phase::Began, {100, 100});
        Step();
        for (size_t i = 0; i < c.finger1.size(); ++i) {
            HeadlessInput::TouchEvent(1, c.finger1[i].phase, c.finger1[i].at);
            // Finger 0 moves 10 pixels up in each frame as well. If the two touches were mixed up,
            // this would show as a vertical part in the handle's deltas, which must stay like
            // Drag(20,0).
            HeadlessInput::TouchEvent(0, Phase::Moved, {100, 110 + 10.0f * i});
            Step();
            // Hidden after the frame of the second step, when the drag has already begun. The
            // third step's frame then brings the end, and the later move and lift add nothing.
            if (c.hideMidway && i == 1) probe->gameObject().SetActive(false);
        }
        HeadlessInput::TouchEvent(0, Phase::Ended, {100, 150});
        // The first frame reports the lift and the second removes the touch, so the next case can
        // begin with finger 0 again.
        Frames(2);
        // Undoes the hiding for the next case; it changes nothing where the handle stayed visible.
        probe->gameObject().SetActive(true);
        EXPECT_EQ(probe->events, c.events);
        EXPECT_EQ(clicks, c.clicks);
        // The first finger, off the UI, pressed nothing of it all along.
        EXPECT_FALSE(scene().System<EventSystem>().pressOnUI());
    }
}

// --- World taps

TEST_F(InputUiTest, WorldTapsGoToTheSameObjectUnlessUiIsOnTop) {
    // Image and LayoutBox build the same panel and differ only in whether its Image is enabled, so
    // the different results come from that alone.
    enum class Cover { None, Image, LayoutBox };
    struct Case {
        const char* name;
        Cover cover;       // a UI element in front of the crate
        Vec2 pressOffset;  // from the crate on screen; released at the crate plus releaseOffset
        Vec2 releaseOffset;
        std::vector<std::string> events;
    };
    // Both callbacks go to the object that was pressed. The up reaches the crate even when the
    // pointer lifts far away, and a press that began elsewhere gives the crate neither, even if it
    // is released over it.
    const std::vector<std::string> tap{"MouseDown", "MouseUp"};
    const Case cases[] = {
        {"tap", Cover::None, {0, 0}, {0, 0}, tap},
        {"released elsewhere", Cover::None, {0, 0}, {-500, -300}, tap},
        {"pressed elsewhere", Cover::None, {-500, -300}, {0, 0}, {}},
        {"image in front", Cover::Image, {0, 0}, {0, 0}, {}},
        {"empty layout box in front", Cover::LayoutBox, {0, 0}, {0, 0}, tap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartScene([&](Scene& s) {
            GameObject& cam = s.CreateObject("Camera");
            cam.tag = "MainCamera";
            cam.AddComponent<Camera>();
            GameObject& crate = s.CreateObject("Crate");
            // Straight ahead of the camera, so the crate appears at the middle of the screen,
            // (640, 360), just where the panel's centre is.
            crate.localPosition = {0, 0, 10};
            crate.AddComponent<BoxCollider>()->size = {2, 2, 2};
            crate.AddComponent<InputUiTarget>();
            // Without a canvas there is no UI at all in the scene, only the crate and the camera.
            if (c.cover == Cover::None) return;
            GameObject& canvas = AddCanvas(s);
            GameObject& panel = AddElement(canvas, "Panel", {0, 0}, {300, 300});
            // With its Image disabled the panel still has a rect over the crate but nothing to
            // show, so the tap passes through.
            if (c.cover == Cover::LayoutBox) panel.GetComponent<Image>()->SetEnabled(false);
        });
        GameObject& crate = Obj("/Crate");
        const Vec2 at = UI::ScreenPointOf(crate);
        ExpectVec(at, {640, 360});
        // The negative offset puts the pointer at (140, 60), off the crate and also outside the
        // 300x300 panel.
        Press(at + c.pressOffset);
        MoveTo(at + c.releaseOffset);
        Release();
        EXPECT_EQ(crate.GetComponent<InputUiTarget>()->events, c.events);
    }
}

// --- Scrolling

TEST_F(InputUiTest, ScrollDragsClampAndClipTaps) {
    // A 200x100 viewport (y 310..410 on screen) over a 300-high list of three 100-high items.
    int clicked[2] = {0, 0};
    StartScene([&](Scene& s) {
        GameObject& canvas = AddCanvas(s);
        GameObject& list = AddElement(canvas, "List", {0, 0}, {200, 100});
        list.AddComponent<ScrollContent>();
        GameObject& items = list.AddChild("Items");
        UIRect* r = items.AddComponent<UIRect>();
        // The strip hangs from the viewport's top edge and is as wide as the viewport. Its pivot
        // is on that edge too, so a positive y in anchoredPosition moves it up and equals the
        // scroll offset.
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        r->pivot = {0.5f, 1};
        r->sizeDelta = {0, 300};
        // Only two items exist, and the third slot stays empty. The strip is still 300 high, so
        // the offset can go up to 300 - 100 = 200.
        for (int i = 0; i < 2; ++i) {
            GameObject& item = AddElement(items, "Item" + std::to_string(i), {0, -100.0f * i}, {200, 100});
            UIRect* ir = item.GetComponent<UIRect>();
            // With the anchors and pivot moved to the top, the offset given above counts down from
            // the strip's top edge: Item0 starts at 0 and Item1 at -100.
            ir->anchorMin = ir->anchorMax = {0.5f, 1};
            ir->pivot = {0.5f, 1};
            item.AddComponent<Button>()->onClickFn.push_back([&clicked, i] { ++clicked[i]; });
        }
    });
    auto* scroll = Obj("/Canvas/List").GetComponent<ScrollContent>();

    // At offset 0 Item1 lies at y 210 to 310, so the tap does hit its rect. Only the viewport's
    // clipping keeps it from clicking.
    Tap({640, 260});  // Item1 is below the viewport: clipped, no click
    EXPECT_EQ(clicked[1], 0);

    Press({640, 360});  // on Item0
    MoveTo({640, 390});
    // The list follows the pointer one to one: 30 pixels up is an offset of 30.
    ExpectVec(scroll->offset(), {0, 30});
    MoveTo({640, 700});  // far past the end of the list
    Release();
    // The pointer has moved 340 up in all, but the offset stops at 200, where the strip's lower
    // end meets the viewport's.
    ExpectVec(scroll->offset(), {0, 200});
    ExpectVec(Obj("/Canvas/List/Items").GetComponent<UIRect>()->anchoredPosition, {0, 200});
    EXPECT_EQ(clicked[0], 0);  // the drag scrolled instead of clicking

    scroll->SetOffset({0, -50});
    ExpectVec(scroll->offset(), {0, 0});
    scroll->SetOffset({0, 100});  // Item1 now fills the viewport
    // The offset of 100 lifts Item1 from y 210..310 to 310..410, so a tap in the middle of the
    // viewport now clicks it.
    Tap({640, 360});
    EXPECT_EQ(clicked[1], 1);
}

// --- Sliders and images

TEST_F(InputUiTest, SliderClampsRoundsAndNotifies) {
    StartScene([](Scene& s) {
        s.CreateObject("Target").AddComponent<InputUiTarget>();
        GameObject& canvas = AddCanvas(s);
        Slider* sl = AddElement(canvas, "Volume", {0, 0}, {200, 20}).AddComponent<Slider>();
        sl->maxValue = 10;
    });
    auto* target = Obj("/Target").GetComponent<InputUiTarget>();
    Slider* sl = Obj("/Canvas/Volume").GetComponent<Slider>();
    // The binding brings no arguments of its own; the slider's new value is what SetLevel
    // receives.
    sl->onValueChanged.push_back({Ref<Component>(target), "SetLevel", {}});

    // Each result differs from the one before, so every row must notify exactly once. Turning
    // wholeNumbers on while the value is 4.4 must not add a call of its own.
    const struct {
        bool whole;
        float in, out;
    } cases[] = {{false, 15, 10}, {false, -3, 0}, {false, 4.4f, 4.4f}, {true, 2.4f, 2}, {true, 12, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        sl->wholeNumbers = c.whole;
        sl->SetValue(c.in);
        EXPECT_FLOAT_EQ(sl->value(), c.out);
    }
    // The target gets the clamped and rounded values, not the ones passed in: 15 arrives as 10 and
    // 2.4 as 2.
    EXPECT_EQ(target->levels, (std::vector<float>{10, 0, 4.4f, 2, 10}));

    sl->SetValue(10);  // no change, no call
    sl->SetValueWithoutNotify(2);
    EXPECT_EQ(target->levels.size(), 5u);
    sl->maxValue = 1;  // the value stays inside a range that shrinks
    EXPECT_FLOAT_EQ(sl->value(), 1);
    sl->maxValue = 10;
    // Has to be off again before the presses below, or 2.5 and 7.5 would be rounded.
    sl->wholeNumbers = false;

    // The track spans x 540..740 on screen.
    Press({590, 360});
    // A press moves the value straight to the pointer: (590 - 540) / 200 is a quarter of the
    // track, and a quarter of 0..10 is 2.5.
    EXPECT_FLOAT_EQ(sl->value(), 2.5f);
    MoveTo({690, 360});
    EXPECT_FLOAT_EQ(sl->value(), 7.5f);
    // Past the track's right end at 740. The slider keeps the press although the pointer has left
    // it, and the value stops at the maximum.
    MoveTo({900, 360});
    Release();
    EXPECT_FLOAT_EQ(sl->value(), 10);

    // Reaches the value as text through the type's registered fields, a different way in from
    // SetValue that has to keep the same range.
    const FieldInfo* f = Slider::StaticType().FindField("value");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->set(sl, "-4"));  // set by name is clamped too
    EXPECT_EQ(f->get(sl), "0");
}

TEST_F(InputUiTest, TheCanvasReadingDirectionDecidesWhereFillsSlidersAndListsStart) {
    // A 200-wide track at x 540..740 on screen; a press at 590 is a quarter of the way from the left.
    struct Case {
        bool rtl;
        // Start and StartToEnd depend on the canvas, so they swap sides when it reads right to
        // left. Left, Right and the other named directions do not.
        FillOrigin origin;
        SliderDirection direction;
        bool fillsFromRight;
        SliderDirection shown;
        // On the default range of 0 to 1, x 590 is 0.25 from the left and so 0.75 when the slider
        // runs from the right. A vertical slider looks at y instead: 360 is the middle of the
        // 20-high track, which gives 0.5.
        float pressed;  // the slider's value after a press at x 590
    };
    const Case cases[] = {
        {false, FillOrigin::Start, SliderDirection::StartToEnd, false, SliderDirection::LeftToRight, 0.25f},
        {true, FillOrigin::Start, SliderDirection::StartToEnd, true, SliderDirection::RightToLeft, 0.75f},
        // A named side stays that side in either direction.
        {true, FillOrigin::Left, SliderDirection::LeftToRight, false, SliderDirection::LeftToRight, 0.25f},
        {false, FillOrigin::Right, SliderDirection::RightToLeft, true, SliderDirection::RightToLeft, 0.75f},
        {true, FillOrigin::Right, SliderDirection::BottomToTop, true, SliderDirection::BottomToTop, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rtl ? "right to left, " : "left to right, ") + "origin " +
                     std::to_string(static_cast<int>(c.origin)) + ", direction " +
                     std::to_string(static_cast<int>(c.direction)));
        StartScene([&](Scene& s) {
            GameObject& canvas = AddCanvas(s, "Canvas", 0, c.rtl);
            // Placed 100 units above the track, so the press at y 360 reaches only the slider.
            AddElement(canvas, "Bar", {0, 100}, {200, 20}).GetComponent<Image>()->fillOrigin = c.origin;
            AddElement(canvas, "Track", {0, 0}, {200, 20}).AddComponent<Slider>()->direction = c.direction;
        });
        const Image* bar = Obj("/Canvas/Bar").GetComponent<Image>();
        Slider* slider = Obj("/Canvas/Track").GetComponent<Slider>();
        EXPECT_EQ(bar->FillsFromRight(), c.fillsFromRight);
        EXPECT_EQ(slider->ShownDirection(), c.shown);
        Press({590, 360});
        Release();
        EXPECT_FLOAT_EQ(slider->value(), c.pressed);
    }

    // Only a horizontal fill has a side to start from.
    StartScene([](Scene& s) { AddElement(AddCanvas(s, "Canvas", 0, true), "Ring", {0, 0}, {50, 50}); });
    Image* ring = Obj("/Canvas/Ring").GetComponent<Image>();
    // The canvas reads right to left and the origin is left at its default, so it is the radial
    // method that makes the answer false.
    ring->fillMethod = FillMethod::Radial360;
    EXPECT_FALSE(ring->FillsFromRight());
}

TEST_F(InputUiTest, AHorizontalListOpensAtItsStartEnd) {
    // A 200-wide viewport over a 600-wide row laid out from its left edge.
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        StartScene([&](Scene& s) {
            GameObject& list = AddElement(AddCanvas(s, "Canvas", 0, rtl), "List", {0, 0}, {200, 100});
            auto* scroll = list.AddComponent<ScrollContent>();
            scroll->horizontal = true;
            scroll->vertical = false;
            UIRect* r = list.AddChild("Row").AddComponent<UIRect>();
            // Anchored to the viewport's left edge in both cases, so without scrolling the row's
            // left end would show either way. Opening at the right end needs the row moved by 600
            // - 200 = 400 to the left.
            r->anchorMin = r->anchorMax = {0, 0.5f};
            r->pivot = {0, 0.5f};
            r->sizeDelta = {600, 100};
        });
        const Rect row = Obj("/Canvas/List/Row").GetComponent<UIRect>()->ScreenRect();
        const Rect view = Obj("/Canvas/List").GetComponent<UIRect>()->ScreenRect();
        if (rtl) {
            // The viewport ends at x 740, so the 600-wide row has to start at 140 and run out of
            // view on the left.
            EXPECT_NEAR(row.x + row.width, view.x + view.width, 1e-3f);  // its right end shows
        } else {
            EXPECT_NEAR(row.x, view.x, 1e-3f);
        }
    }
}

TEST_F(InputUiTest, AButtonIsPressedWhileAPressThatWouldClickItLasts) {
    StartScene([](Scene& s) {
        GameObject& canvas = AddCanvas(s);
        GameObject& button = AddElement(canvas, "Button", {0, 0}, {200, 100});
        button.AddComponent<Button>();
        // It has an Image, so it takes the raycast itself, and the button only learns of the press
        // through its child. It covers y 340 to 380, which puts both (640, 360) and (640, 362) on
        // it.
        AddElement(button, "Label", {0, 0}, {100, 40});  // presses on it belong to the button
        AddElement(canvas, "List", {0, 200}, {200, 100}).AddComponent<Button>();
    });
    const Button* button = Obj("/Canvas/Button").GetComponent<Button>();
    const Button* other = Obj("/Canvas/List").GetComponent<Button>();
    // Hides the fixture's Step() inside this test, so frames are run here only through Press,
    // MoveTo and Release.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool pressed;
    };
    // The rows form one continuous gesture and depend on their order. At (640, 500) the pointer is
    // between the two buttons, above the first one's top edge at 410 and below the second one's
    // bottom edge at 510.
    const Step steps[] = {
        {"before any press", [] {}, false},
        {"pressed on its label",
         [&] {
             Press({640, 360});
         },
         true},
        {"the pointer leaves it",
         [&] {
             MoveTo({640, 500});
         },
         false},
        {"the pointer comes back",
         [&] {
             MoveTo({640, 362});
         },
         true},
        {"released", [&] { Release(); }, false},
        {"another button pressed",
         [&] {
             Press({640, 560});
         },
         false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.act();
        EXPECT_EQ(button->IsPressed(), st.pressed);
    }
    // Proves that the last press did land on a button, so the first one reading false is not just
    // a press that missed.
    EXPECT_TRUE(other->IsPressed());
    // Lifts the pointer so that the test does not end with a press still held.
    Release();
}

TEST_F(InputUiTest, FillAmountIsClamped) {
    StartScene([](Scene& s) { AddElement(AddCanvas(s), "Bar", {0, 0}, {200, 20}); });
    Image* img = Obj("/Canvas/Bar").GetComponent<Image>();
    // The order matters for the last row: the amount is already 1 when the NaN comes, and it must
    // still read 1 afterwards instead of turning into NaN.
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        img->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.out);
    }
    EXPECT_TRUE(Log::Contains("fill amount is not a number"));
    const FieldInfo* f = Image::StaticType().FindField("fillAmount");
    ASSERT_NE(f, nullptr);
    // Setting the field by name has to clamp as well: the text "7" is stored as 1 and reads back
    // as "1".
    EXPECT_TRUE(f->set(img, "7"));
    EXPECT_EQ(f->get(img), "1");
}

}  // namespace
