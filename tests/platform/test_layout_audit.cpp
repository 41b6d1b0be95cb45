// The layout audit on small scenes: each kind of fault is found where it is, and nothing is
// found where the layout is sound (a label inside its button, a panel in front of a dimmer, a
// list row scrolled out of its viewport).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/device/Screen.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"

namespace {

using namespace sg;

// Builds small interface and world scenes, runs the layout audit on them and compares the keys of
// its findings with an expected list. Most scenes are rows of one table: the loop sets the row's
// screen size, lets its builder fill a scene, then hands the audit the row's options. Keys must
// match in content and order, so a finding too many fails just as a missed one does. A separate
// test pins down how a single finding is worded.
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The text goes into a child named Label, which the stretched label case finds by that name. Sizes
// matter even where a case is about something else: a side under 82 is a finding of its own, so
// such cases use buttons 90 high.
Button& Btn(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
            const std::string& label = "Go") {
    return ui::ButtonWithLabel(parent, name, label, pos, size, kGrey, 24, Color::Black(), false);
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            int fontSize = 24) {
    return ui::Label(parent, name, text, pos, size, fontSize, Color::Black(), false);
}

// Rows are aggregates, so trailing fields left out keep their defaults. A row that changes the
// screen has to write nativeDigits first, as the 4:3 one does.
struct Case {
    const char* what;
    std::function<void(Scene&)> build;
    std::vector<std::string> expected;  // the findings' keys, in the audit's order
    bool nativeDigits = false;
    Vec2 screen{1280, 720};
};

class LayoutAuditTest : public sgtest::EngineFixture {};

TEST_F(LayoutAuditTest, FindsEachKindOfFaultAndNothingInASoundLayout) {
    const std::vector<Case> cases = {
        {"a button under the least tap target",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             // One short side is enough for a finding: 60 is under the least size of 82 although
             // 90 is not. Big, at 120 by 90, passes on both.
             Btn(c, "Small", {-300, 0}, {60, 90});
             Btn(c, "Big", {300, 0}, {120, 90});
         },
         {"small target: /Canvas/Small"}},
        {"two texts drawn over each other; a label inside its button is no pair",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             Label(c, "Money", "Money 1200", {0, 100}, {300, 40});
             // Money's box covers x -150 to 150 and y 80 to 120, Gold's x -110 to 190 and y 90 to
             // 130, so they share an area 260 by 30.
             Label(c, "Gold", "Gold 4", {40, 110}, {300, 40});
             Btn(c, "Play", {0, -200}, {200, 90}, "Play");
         },
         {"overlap: /Canvas/Money and /Canvas/Gold"}},
        {"texts in one box that does not overlap the text beside: a stretched label and an icon",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             Button& b = Btn(c, "Buy", {0, 0}, {300, 90}, "Buy");
             // Stretching makes the label's box fill the whole button, the icon's box included.
             // Comparing boxes alone would report a pair here; the empty result holds only if the
             // extent of the drawn text counts.
             b.gameObject().FindChild("Label")->GetComponent<UIRect>()->Stretch();
             Label(b.gameObject(), "Icon", "+", {-120, 0}, {40, 40});
         },
         {}},
        {"two buttons over each other: one finding, not one more for each label",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             Btn(c, "Port", {0, 0}, {200, 90}, "Port");
             // The buttons cover x -100 to 100 and 0 to 200, so half of each lies under or over
             // the other. Their labels must not add keys of their own to that one fault.
             Btn(c, "Port2", {100, 0}, {200, 90}, "Port");
         },
         {"overlap: /Canvas/Port and /Canvas/Port2"}},
        {"a text over a button: one finding, not one more for the button's label",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             Btn(c, "Glory", {0, 0}, {200, 90}, "Glory");
             // Packs lies over both the button and the button's own label, yet the pair with the
             // button has to stand for both.
             Label(c, "Packs", "My packs", {0, 0}, {200, 40});
         },
         {"overlap: /Canvas/Glory and /Canvas/Packs"}},
        {"a word wider than its box, and lines taller than theirs",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             // A single word has no space to wrap at, so the box's width of 100 is what fails
             // here.
             Label(c, "Wide", "Extraordinarily", {0, 200}, {100, 40});
             // These words can wrap, but the lines they need at width 120 do not fit a height of
             // 30. Fits is the control that must stay unreported.
             Label(c, "Tall", "one two three four five six seven", {0, 0}, {120, 30});
             Label(c, "Fits", "one two", {0, -200}, {300, 40});
         },
         {"text cut: /Canvas/Wide", "text cut: /Canvas/Tall"}},
        {"a control past the right edge of a 4:3 screen that a 16:9 screen shows",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             // The button reaches from x 500 to 620. That is inside the half width of 640 on the
             // default screen, but past the 480 of a 960 by 720 screen at the same scale.
             Btn(c, "Store", {560, 0}, {120, 90});
         },
         {"off screen: /Canvas/Store"},
         false,
         {960, 720}},
        {"Latin digits on a Persian screen; Persian digits are its own",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             // Three groups of Latin digits in one text still give one finding, because a finding
             // is for the object and not for each number.
             Label(c, "Latin", "+200 (200 از 1000)", {0, 200}, {600, 40});
             Label(c, "Persian", "۲۰۰ از ۱۰۰۰", {0, 0}, {600, 40});
         },
         {"latin digits: /Canvas/Latin"},
         true},
        {"the same digits on an English screen",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             Label(c, "Latin", "200 of 1000", {0, 200}, {600, 40});
         },
         {}},
        {"a panel in front of a dimmer that closes it: what is behind is neither a pair nor a target, the "
         "dimmer is neither, the panel's own faults are found",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             Btn(c, "Tiny", {0, 0}, {40, 40});
             Label(c, "Behind", "Under the card", {0, 0}, {300, 40});
             // Added after Tiny and Behind, the dimmer is drawn in front of them and hides their
             // faults. Its own Button covers the screen, so counting it would pair it with the
             // card's contents. Close, 50 by 50 on the card, is still reachable and must be
             // reported.
             ui::Backdrop(c, "Dimmer", {0, 0, 0, 0.6f}).gameObject().AddComponent<Button>();
             GameObject& card = ui::Picture(c, "Card", {0, 0}, {500, 400}, kGrey).gameObject();
             Label(card, "Title", "A panel", {0, 10}, {300, 40});
             Btn(card, "Close", {0, -150}, {50, 50}, "x");
         },
         {"small target: /Canvas/Card/Close"}},
        {"a full-screen picture that lets taps through dims nothing",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             Btn(c, "Tiny", {0, 0}, {40, 40});
             // Without this line the backdrop would take the taps and close off what is behind it,
             // and Tiny would go unreported as in the case above.
             ui::Backdrop(c, "Tint", {0, 0, 0, 0.3f}).gameObject().GetComponent<UIRect>()->raycastTarget =
                 false;
         },
         {"small target: /Canvas/Tiny"}},
        {"a list row scrolled out of its viewport is out of sight, not off the screen",
         [](Scene& s) {
             GameObject& c = ui::Canvas(s, "Canvas");
             GameObject& view = ui::Box(c, "List", {0, 0}, {400, 200});
             view.AddComponent<ScrollContent>();
             // Row0's centre lands at -400 + 450 = 50, inside the viewport's -100 to 100. Row9's
             // lands at -400 - 450 = -850, below both the viewport and the screen, but scrolling
             // can bring it back.
             GameObject& content = ui::Box(view, "Content", {0, -400}, {400, 1000});
             Btn(content, "Row0", {0, 450}, {380, 90}, "first");
             Btn(content, "Row9", {0, -450}, {380, 90}, "last");
         },
         {}},
        {"a world tap target that the camera shows small",
         [](Scene& s) {
             GameObject& cam = s.CreateObject("Camera");
             cam.tag = "MainCamera";
             cam.localPosition = {0, 0, -10};
             cam.AddComponent<Camera>();
             GameObject& keys = s.CreateObject("Keys");
             GameObject& near = keys.AddChild("Near");
             near.localPosition = {-1, 0, -7};
             near.AddComponent<BoxCollider>();
             GameObject& far = keys.AddChild("Far");
             // Near is 3 units in front of the camera and Far is 30, so an equal box appears about
             // a tenth as large and falls under the limit.
             far.localPosition = {2, 0, 20};
             far.AddComponent<BoxCollider>();
         },
         {"small target: /Keys/Far"}},
        {"the same world behind a panel's dimmer",
         [](Scene& s) {
             GameObject& cam = s.CreateObject("Camera");
             cam.tag = "MainCamera";
             cam.localPosition = {0, 0, -10};
             cam.AddComponent<Camera>();
             GameObject& far = s.CreateObject("Keys").AddChild("Far");
             far.localPosition = {2, 0, 20};
             far.AddComponent<BoxCollider>();
             // No Button is added to this dimmer: the backdrop alone is enough to put world
             // targets out of reach.
             ui::Backdrop(ui::Canvas(s, "Canvas"), "Dimmer", {0, 0, 0, 0.6f});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every row, so the 4:3 size does not carry over to the next one, and before the
        // build, so the scene is laid out for it.
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        StartScene(c.build);
        LayoutAuditOptions options;
        options.nativeDigits = c.nativeDigits;
        // Given to all rows alike; a scene with no Keys object simply has nothing to report for
        // it.
        options.worldTargets.push_back({"/Keys", 89});
        std::vector<std::string> keys;
        std::string lines;
        for (const LayoutFinding& f : AuditLayout(scene(), options)) {
            keys.push_back(f.Key());
            lines += "\n  " + f.Line();
        }
        EXPECT_EQ(keys, c.expected) << lines;
    }
}

// A finding's line carries its figures; its key leaves them out, so the same fault keeps its key
// at another size or on another screen.
TEST_F(LayoutAuditTest, TheLineNamesTheFiguresAndTheKeyDoesNot) {
    StartScene([](Scene& s) {
        GameObject& c = ui::Canvas(s, "Canvas");
        Btn(c, "Back", {0, 0}, {60, 60});
    });
    const auto findings = AuditLayout(scene());
    // An assertion that stops the test, because the lines below index the first finding.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Line(), "small target: /Canvas/Back 60x60, under 82");
    EXPECT_EQ(findings[0].Key(), "small target: /Canvas/Back");
}

}  // namespace
