// An icon put before a button's label stands where the reading starts, clear of the label, takes
// no presses, and stays when the label's text is written again (as the text manager does).
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/IconLabel.h"
#include "scenekit/Icons.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"

using namespace sg;

namespace {

class IconLabelTest : public sgtest::EngineFixture {};

TEST_F(IconLabelTest, TheIconLeadsInReadingOrderAndKeepsClearOfTheLabel) {
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        Button* button = nullptr;
        int presses = 0;
        StartScene([&](Scene& s) {
            GameObject& canvas = ui::Canvas(s, "Canvas");
            kit::Layout layout;
            layout.rtl = rtl;
            button =
                &layout.Press(canvas, "Back", "Back", {0, 0}, {220, 84}, style::kSecondary, 26, nullptr, {});
            button->onClickFn.push_back([&] { ++presses; });
            kit::IconBefore(*button, icons::Back(rtl), layout);
        });
        GameObject* icon = button->gameObject().FindChild("Icon");
        ASSERT_NE(icon, nullptr);
        const Rect whole = button->gameObject().GetComponent<UIRect>()->ScreenRect();
        const Rect glyph = icon->GetComponent<UIRect>()->ScreenRect();
        const Rect label = kit::LabelOf(*button).gameObject().GetComponent<UIRect>()->ScreenRect();
        // Where lines begin: the icon on that side of the label, neither sharing any width.
        if (rtl)
            EXPECT_GE(glyph.Min().x, label.Max().x);
        else
            EXPECT_LE(glyph.Max().x, label.Min().x);
        for (const Rect& r : {glyph, label}) {
            EXPECT_GE(r.Min().x, whole.Min().x);
            EXPECT_LE(r.Max().x, whole.Max().x);
        }
        EXPECT_EQ(icon->GetComponent<Text>()->text, std::string(icons::Back(rtl)));

        // A press on the icon is the button's.
        HeadlessInput::PointerDown(glyph.Center());
        Step();
        HeadlessInput::PointerUp();
        Step();
        EXPECT_EQ(presses, 1);

        // The label written again in another language keeps the icon.
        kit::SetText(&kit::LabelOf(*button).gameObject(), "بازگشت");
        EXPECT_EQ(icon->GetComponent<Text>()->text, std::string(icons::Back(rtl)));
        EXPECT_TRUE(icon->activeSelf());
    }
}

}  // namespace
