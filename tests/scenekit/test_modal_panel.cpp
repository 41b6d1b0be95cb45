// A panel in front: its dimmer holds the presses meant for what is behind it and shows it held;
// it opens with a short motion; and a row of tabs shows which one is open.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/Layout.h"
#include "scenekit/ModalPanel.h"
#include "scenekit/PanelEcho.h"
#include "scenekit/SceneKit.h"
#include "scenekit/TabRow.h"

using namespace sg;

namespace {

class ModalPanelTest : public sgtest::EngineFixture {
  protected:
    // A button behind a hidden popup whose card has an "Ok" button; both count their clicks.
    void Build() {
        StartScene([this](Scene& s) {
            GameObject& canvas = ui::Canvas(s, "Canvas");
            ui::Picture(canvas, "Behind", {-400, 0}, {200, 120}, style::kSecondary)
                .gameObject()
                .AddComponent<Button>()
                ->onClickFn.push_back([this] { ++behind; });
            GameObject* card = nullptr;
            kit::Popup(canvas, "Panel", {500, 300}, card);
            ui::Picture(*card, "Ok", {0, -80}, {160, 90}, style::kAccent)
                .gameObject()
                .AddComponent<Button>()
                ->onClickFn.push_back([this] { ++ok; });
        });
    }
    GameObject& Panel() { return *scene().FindPath("/Canvas/Panel"); }
    ModalPanel& Modal() { return *Panel().GetComponent<ModalPanel>(); }
    GameObject& Card() { return *scene().FindPath("/Canvas/Panel/Card"); }
    void Tap(Vec2 px) {
        HeadlessInput::PointerDown(px);
        HeadlessInput::PointerUp();
        Frames(2);
    }
    int behind = 0, ok = 0;
};

TEST_F(ModalPanelTest, TheDimmerHoldsPressesAndShowsThemHeld) {
    Build();
    Tap({240, 360});  // on the button behind, no panel yet
    EXPECT_EQ(behind, 1);
    Panel().SetActive(true);
    Run(1);
    const Vec2 rest = Card().GetComponent<UIRect>()->anchoredPosition;

    struct Case {
        const char* what;
        Vec2 at;
        int behind, ok, held;
        bool shakes;
    };
    const Case cases[] = {
        {"on the button behind the panel", {240, 360}, 1, 0, 1, true},
        {"on the dimmer where nothing is behind", {1200, 650}, 1, 0, 2, true},
        {"on the card's own button", {640, 280}, 1, 1, 2, false},
        {"on the card away from its buttons", {500, 450}, 1, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(c.at);
        EXPECT_EQ(behind, c.behind);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(Modal().heldPresses, c.held);
        EXPECT_EQ(Modal().Shaking(), c.shakes);
        Run(ModalPanel::kShakeSeconds + 0.05);
        // A shake ends where the card stood.
        EXPECT_FALSE(Modal().Shaking());
        EXPECT_EQ(Card().GetComponent<UIRect>()->anchoredPosition, rest);
    }

    // Mid-shake the card is off its place.
    Tap({1200, 650});
    Run(ModalPanel::kShakeSeconds / 4);
    EXPECT_NE(Card().GetComponent<UIRect>()->anchoredPosition.x, rest.x);
}

TEST_F(ModalPanelTest, ThePanelOpensWithAShortMotionEachTimeItShows) {
    Build();
    const Color dimmer = Panel().GetComponent<Image>()->color;
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        Panel().SetActive(true);
        Step();
        EXPECT_LT(Modal().openProgress(), 1);
        EXPECT_LT(Card().localScale.x, 1);
        EXPECT_LT(Panel().GetComponent<Image>()->color.a, dimmer.a);
        Run(ModalPanel::kOpenSeconds + 0.05);
        EXPECT_FLOAT_EQ(Modal().openProgress(), 1);
        EXPECT_FLOAT_EQ(Card().localScale.x, 1);
        EXPECT_FLOAT_EQ(Panel().GetComponent<Image>()->color.a, dimmer.a);
        // Hidden mid-motion the next time, it is left at rest.
        Panel().SetActive(false);
        Panel().SetActive(true);
        Step();
        Panel().SetActive(false);
        EXPECT_FLOAT_EQ(Card().localScale.x, 1);
    }
    static_assert(ModalPanel::kOpenSeconds <= 0.25f, "a panel opens in a quarter second at most");
}

TEST_F(ModalPanelTest, AClosedPanelIsGoneAtOnceAndItsEchoFadesAway) {
    Build();
    Panel().SetActive(true);
    Run(1);
    Panel().SetActive(false);
    EXPECT_FALSE(Panel().activeSelf());  // closed at once: the game goes on as the player pressed
    GameObject* echo = scene().FindPath("/PanelClosing");
    ASSERT_NE(echo, nullptr);
    const Image& dim = *echo->FindChild("Dimmer")->GetComponent<Image>();
    const Image& plate = *echo->FindChild("Card")->GetComponent<Image>();
    EXPECT_EQ(plate.gameObject().GetComponent<UIRect>()->ScreenRect(),
              Card().GetComponent<UIRect>()->ScreenRect());
    Tap({240, 360});  // the echo holds nothing: the button behind takes the tap
    EXPECT_EQ(behind, 1);
    EXPECT_LT(dim.color.a, Panel().GetComponent<Image>()->color.a);
    EXPECT_LT(plate.gameObject().localScale.x, 1);
    Run(PanelEcho::kCloseSeconds);
    EXPECT_EQ(scene().FindPath("/PanelClosing"), nullptr);

    // A panel that goes with the whole canvas leaves nothing behind.
    Panel().SetActive(true);
    Run(1);
    scene().FindPath("/Canvas")->SetActive(false);
    EXPECT_EQ(scene().FindPath("/PanelClosing"), nullptr);
    static_assert(PanelEcho::kCloseSeconds <= 0.25f, "a panel closes in a quarter second at most");
}

TEST_F(ModalPanelTest, ATabRowShowsTheOpenTab) {
    StartScene([](Scene& s) {
        GameObject& canvas = ui::Canvas(s, "Canvas");
        const kit::Layout u{false};
        std::vector<GameObject*> tabs;
        for (const char* name : {"First", "Second", "Third"})
            tabs.push_back(&u.Press(canvas, name, name, {0, 0}, {100, 90}, style::kSecondary, 26, nullptr, {})
                                .gameObject());
        kit::Tabs(canvas, tabs);
    });
    const auto colour = [this](const char* name) {
        return scene().FindPath(std::string("/Canvas/") + name)->GetComponent<Image>()->color;
    };
    const struct {
        const char* press;  // nothing: as the scene starts
        Color first, second, third;
    } steps[] = {
        {nullptr, style::kAccent, style::kSecondary, style::kSecondary},
        {"Third", style::kSecondary, style::kSecondary, style::kAccent},
        {"First", style::kAccent, style::kSecondary, style::kSecondary},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.press ? st.press : "start");
        if (st.press) {
            ASSERT_TRUE(
                scene().FindPath(std::string("/Canvas/") + st.press)->GetComponent<Button>()->Click());
        }
        EXPECT_EQ(colour("First"), st.first);
        EXPECT_EQ(colour("Second"), st.second);
        EXPECT_EQ(colour("Third"), st.third);
    }
}

}  // namespace
