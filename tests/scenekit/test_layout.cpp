// The scene kit's layout: what it mirrors for right-to-left languages, and its shorthands.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/device/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneKit.h"

using namespace sg;

namespace {

// Checks the layout in two steps: first its pure mirroring of numbers, anchors and text
// alignments, then the same rules seen in built scenes. The first tests need no engine and compare
// a left-to-right layout with a right-to-left one. The later ones build a small canvas for each
// direction or language, then find the parts by path and read back their anchors, alignment, ink
// and fill direction. Positions are written once, for left-to-right, and the layout turns them
// round.
TEST(Layout, MirrorsPositionsAndAnchorsOnlyRightToLeft) {
    const kit::Layout ltr{false}, rtl{true};
    EXPECT_EQ(ltr.X(120), 120);
    EXPECT_EQ(rtl.X(120), -120);
    EXPECT_EQ(rtl.P(-30, 40), (Vec2{30, 40}));
    EXPECT_EQ(ltr.Side({0, 0.5f}), (Vec2{0, 0.5f}));
    EXPECT_EQ(rtl.Side({0, 0.5f}), (Vec2{1, 0.5f}));
    // An anchor mirrors as 1 - x, so 0.25 becomes 0.75 while y stays. The quarter matters: a rule
    // that only swapped 0 and 1 would pass the other cases.
    EXPECT_EQ(rtl.Side({0.25f, 1}), (Vec2{0.75f, 1}));
    EXPECT_EQ(rtl.Side({0.5f, 0}), (Vec2{0.5f, 0}));
}

// All nine anchors are listed, so a mirror that changed the row or moved a centred text would show
// up.
TEST(Layout, AlignmentMirrorsLeftAndRightAndKeepsTheRow) {
    struct Case {
        TextAnchor written, rightToLeft;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, TextAnchor::UpperRight},
        {TextAnchor::UpperCenter, TextAnchor::UpperCenter},
        {TextAnchor::UpperRight, TextAnchor::UpperLeft},
        {TextAnchor::MiddleLeft, TextAnchor::MiddleRight},
        {TextAnchor::MiddleCenter, TextAnchor::MiddleCenter},
        {TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
        {TextAnchor::LowerLeft, TextAnchor::LowerRight},
        {TextAnchor::LowerCenter, TextAnchor::LowerCenter},
        {TextAnchor::LowerRight, TextAnchor::LowerLeft},
    };
    const kit::Layout ltr{false}, rtl{true};
    for (const Case& c : cases) {
        // The anchor's number goes into any failure message, since every case fails on the same
        // two lines.
        SCOPED_TRACE(static_cast<int>(c.written));
        EXPECT_EQ(ltr.Align(c.written), c.written);
        EXPECT_EQ(rtl.Align(c.written), c.rightToLeft);
    }
    EXPECT_EQ(ltr.Lead(), TextAnchor::MiddleLeft);
    EXPECT_EQ(rtl.Lead(), TextAnchor::MiddleRight);
}

class LayoutUi : public sgtest::EngineFixture {};

// The labels read in the layout's direction; the ink follows the button's colour; LabelOf finds
// the label.
TEST_F(LayoutUi, PressAndCaptionTakeTheLayoutsDirection) {
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        const kit::Layout u{rightToLeft};
        StartScene([&](Scene& scene) {
            GameObject& canvas = ui::Canvas(scene, "Canvas");
            // The position and the anchor are mirrored separately, and both are needed: 100 in
            // from the left edge becomes -100 from the right edge. With only the anchor turned,
            // the offset would point outwards from the right edge.
            u.Press(canvas, "Main", "go", u.P(100, 0), {200, 60}, style::kAccent, 24, nullptr, {}, {},
                    u.Side({0, 0.5f}));
            // The second button differs in colour, so the two labels can show different inks.
            u.Press(canvas, "Other", "back", {0, -80}, {200, 60}, style::kSecondary, 24, nullptr, {});
            u.Caption(canvas, "Note", "hello", {0, 80}, {300, 40}, 20, style::kText, u.Lead());
        });
        auto* main = scene().FindPath("/Canvas/Main")->GetComponent<Button>();
        auto* other = scene().FindPath("/Canvas/Other")->GetComponent<Button>();
        const Text& mainLabel = kit::LabelOf(*main);
        EXPECT_EQ(mainLabel.text, "go");
        EXPECT_EQ(mainLabel.rightToLeft, rightToLeft);
        EXPECT_EQ(mainLabel.color, style::kDarkText);
        EXPECT_EQ(kit::LabelOf(*other).color, style::kText);
        const UIRect* rect = main->gameObject().GetComponent<UIRect>();
        EXPECT_EQ(rect->anchorMin.x, rightToLeft ? 1 : 0);
        EXPECT_EQ(rect->anchoredPosition.x, rightToLeft ? -100 : 100);
        const Text* note = scene().FindPath("/Canvas/Note")->GetComponent<Text>();
        EXPECT_EQ(note->rightToLeft, rightToLeft);
        EXPECT_EQ(note->alignment, rightToLeft ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    }
}

// A scene built in each language: its bars and sliders run from the right in Persian and Arabic,
// with nothing in the builder saying so.
TEST_F(LayoutUi, BarsAndSlidersRunFromTheRightInTheRightToLeftLanguages) {
    // English stands between the two right-to-left languages, so a direction left over from the
    // scene before would fail a case.
    const struct {
        const char* lang;
        bool fromRight;
    } cases[] = {{"fa", true}, {"en", false}, {"ar", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The language is set before the scene is built, because nothing in the builder passes a
        // direction.
        Settings::Override("lang", c.lang);
        StartScene([](Scene& scene) {
            GameObject& canvas = ui::Canvas(scene, "Canvas");
            kit::FillBar(canvas, "Bar", {0, 100}, {300, 20}, style::kAccent).SetFillAmount(0.3f);
            ui::Box(canvas, "Volume", {0, 0}, {300, 30}).AddComponent<Slider>();
        });
        EXPECT_EQ(scene().FindPath("/Canvas")->GetComponent<Canvas>()->rightToLeft, c.fromRight);
        EXPECT_EQ(scene().FindPath("/Canvas/Bar")->GetComponent<Image>()->FillsFromRight(), c.fromRight);
        // The slider was added without a direction, so the one it shows has to follow the
        // language.
        EXPECT_EQ(scene().FindPath("/Canvas/Volume")->GetComponent<Slider>()->ShownDirection(),
                  c.fromRight ? SliderDirection::RightToLeft : SliderDirection::LeftToRight);
    }
}

}  // namespace
