// The message popup keeps clear of the buttons of the panel in front, the one that closes it
// above all, and takes no presses itself.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SceneStyle.h"

using namespace sg;

namespace {

struct ButtonAt {
    const char* name;
    float y;  // on the 720-high screen, from its middle
};

class MessagePlaceTest : public sgtest::EngineFixture {
  protected:
    // A canvas with the message popup (its own place near the bottom) and, unless `buttons` is
    // empty, an open panel whose card spans the screen's height with these buttons on it.
    void Build(std::vector<ButtonAt> buttons) {
        StartScene([this, buttons](Scene& s) {
            GameObject& canvas = ui::Canvas(s, "Canvas");
            if (!buttons.empty()) {
                GameObject* card = nullptr;
                GameObject& panel = kit::Popup(canvas, "Panel", {900, 700}, card);
                for (const ButtonAt& b : buttons)
                    ui::ButtonWithLabel(*card, b.name, b.name, {0, b.y}, {300, 70}, style::kAccent, 20,
                                        style::kText, false)
                        .onClickFn.push_back([this] { ++presses_; });
                panel.SetActive(true);
            }
            popup_ = &kit::MessagePopup(canvas);
        });
    }
    // Where the message shows: -1 its own place at the bottom, 1 the top.
    int Shows() {
        ShowTextMessage(popup_, "not enough money");
        const float y = popup_->GetComponent<UIRect>()->ScreenRect().Center().y;
        return y < 360 ? -1 : 1;
    }
    GameObject* popup_ = nullptr;
    int presses_ = 0;
};

TEST_F(MessagePlaceTest, TheMessageShowsWhereItCoversNoButtonOfThePanelInFront) {
    struct Case {
        const char* name;
        std::vector<ButtonAt> buttons;
        int shows;
    } cases[] = {
        {"no panel", {}, -1},
        {"a panel with nothing under the message", {{"Close", 0}}, -1},
        {"the panel's Close under the message", {{"Close", -270}}, 1},
        {"Close below, another button above", {{"Close", -270}, {"Buy", 270}}, 1},
        {"Close above, another button below", {{"Buy", -270}, {"Close", 270}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.buttons);
        EXPECT_EQ(Shows(), c.shows);
        // Shown again with the panel gone, it goes back to its own place.
        if (GameObject* panel = scene().FindPath("/Canvas/Panel")) panel->SetActive(false);
        EXPECT_EQ(Shows(), -1);
    }
}

TEST_F(MessagePlaceTest, APressWhereTheMessageShowsReachesWhatIsUnderIt) {
    Build({{"Close", -270}, {"Buy", 204}});
    ShowTextMessage(popup_, "not enough money");  // at the top, over the Buy button's row
    const Rect buy = scene().FindPath("/Canvas/Panel/Card/Buy")->GetComponent<UIRect>()->ScreenRect();
    const Rect message = popup_->GetComponent<UIRect>()->ScreenRect();
    ASSERT_TRUE(message.Contains(buy.Center()));
    HeadlessInput::PointerDown(buy.Center());
    Step();
    HeadlessInput::PointerUp();
    Step();
    EXPECT_EQ(presses_, 1);
}

}  // namespace
