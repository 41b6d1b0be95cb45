// A screen taller than wide: the game asks to be turned, in the interface's language, holds its
// time and its taps under the cover, and goes on where it was once turned back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/TurnPhone.h"

using namespace sg;

namespace {

class TurnPhoneTest : public sgtest::EngineFixture {
  protected:
    // A sideways scene with one button that counts its clicks.
    void StartGame() {
        StartScene([this](Scene& s) {
            GameObject& canvas = ui::Canvas(s, "Canvas");
            Button& b = ui::ButtonWithLabel(canvas, "Play", "Play", {0, 0}, {300, 120}, Color::White(), 30,
                                            Color::Black(), false);
            b.onClickFn.push_back([this] { ++clicks_; });
        });
    }
    void TapPlay() {
        HeadlessInput::PointerDown(UI::ScreenPointOf(*scene().FindPath("/Canvas/Play")));
        Step();
        HeadlessInput::PointerUp();
        Step();
    }
    GameObject* Cover() { return scene().FindPath(std::string("/") + kit::kTurnPhoneName); }
    int clicks_ = 0;
};

TEST_F(TurnPhoneTest, UprightTheGameAsksToBeTurnedAndWaitsUnderTheCover) {
    struct Case {
        const char* lang;
        int width, height;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"fa", 390, 844, "گوشی را بچرخانید"},
        {"en", 390, 844, "Turn your phone"},
        {"ar", 360, 780, "أدِر هاتفك"},
        {"en", 719, 720, "Turn your phone"},  // a window a pixel taller than wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
        NewInstall();
        clicks_ = 0;
        Settings::Override("lang", c.lang);
        Screen::SetSize(1280, 720);
        StartGame();
        EXPECT_EQ(Cover(), nullptr);  // sideways, no scene carries the cover

        Screen::SetSize(c.width, c.height);
        Step();
        ASSERT_NE(Cover(), nullptr);
        EXPECT_TRUE(Cover()->ActiveInHierarchy());
        EXPECT_EQ(scene()
                      .FindPath(std::string("/") + kit::kTurnPhoneName + "/Cover/Title")
                      ->GetComponent<Text>()
                      ->text,
                  c.title);
        // The cover itself is laid out for the upright screen; nothing of the game shows through.
        std::string found;
        LayoutAuditOptions persian;
        persian.nativeDigits = true;
        for (const LayoutFinding& f : AuditLayout(scene(), persian)) found += "\n" + f.Line();
        EXPECT_EQ(found, "");
        // The game waits: no game time passes and a tap on the game is held.
        const double before = Time::time;
        Run(2);
        EXPECT_EQ(Time::time, before);
        TapPlay();
        EXPECT_EQ(clicks_, 0);

        // Turned back: the cover goes, the game goes on where it was.
        Screen::SetSize(c.height * 2, c.height);
        Step();
        EXPECT_FALSE(Cover()->ActiveInHierarchy());
        EXPECT_FALSE(Engine::Paused());
        Run(1);
        EXPECT_GT(Time::time, before + 0.9);
        TapPlay();
        EXPECT_EQ(clicks_, 1);
    }
}

// The game held for another reason (a window without the focus) stays held when the phone is
// turned back; the cover frees only its own hold.
TEST_F(TurnPhoneTest, TurningBackFreesOnlyTheCoversOwnHold) {
    Screen::SetSize(1280, 720);
    StartGame();
    Engine::SetPaused(true);
    Screen::SetSize(390, 844);
    Step();
    Screen::SetSize(1280, 720);
    Step();
    EXPECT_TRUE(Engine::Paused());
    Engine::SetPaused(false);
}

}  // namespace
