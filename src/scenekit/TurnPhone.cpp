#include "scenekit/TurnPhone.h"

#include "platform/base/ProcessState.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/SceneStyle.h"

namespace kit {
namespace {

using namespace sg;

// Above every panel of every scene, the loading panel included.
constexpr int kCoverOrder = 10000;

const style::Words kTitle{"گوشی را بچرخانید", "Turn your phone", "أدِر هاتفك"};
const style::Words kBody{
    "سنگر روی صفحهٔ افقی بازی می‌شود. بازی همین‌جا منتظر "
    "می‌ماند.",
    "Sangar is played with the phone sideways. The game waits right here.",
    "تُلعب اللعبة والهاتف أفقي. اللعبة تنتظرك هنا."};

// Whether the game is held because of the cover (not for another reason, such as a lost focus).
bool g_held = false;

const bool kReset = [] {
    RegisterProcessReset([] { g_held = false; });
    return true;
}();

// A text across the cover's width, `height` tall, with its centre `y` above the screen's middle.
Text& Line(GameObject& parent, const char* name, const std::string& text, float y, float height, int size) {
    Text& t = ui::Label(parent, name, text, {0, y}, {0, height}, size, style::kText, style::RightToLeft());
    UIRect* r = t.gameObject().GetComponent<UIRect>();
    r->anchorMin = {0, 0.5f};
    r->anchorMax = {1, 0.5f};
    r->sizeDelta = {-48, height};  // a margin of 24 on each side
    return t;
}

GameObject& Build(Scene& scene) {
    GameObject& canvas = ui::Canvas(scene, kTurnPhoneName, kCoverOrder);
    // Opaque, so nothing of the sideways layout shows through; it takes every tap.
    GameObject& cover = ui::Backdrop(canvas, "Cover", style::kBackground).gameObject();
    // A phone on its side and the turn that gets it there.
    ui::Picture(cover, "Phone", {0, 200}, {190, 110}, style::kSecondary, "rounded");
    ui::Picture(cover, "PhoneScreen", {0, 200}, {160, 84}, style::kInset, "rounded");
    ui::Label(cover, "Turn", "\u21BB", {0, 200}, {100, 100}, 72, style::kAccent, false);
    Line(cover, "Title", style::Say(kTitle), 30, 120, 44);
    Line(cover, "Text", style::Say(kBody), -130, 170, style::kBodySize);
    return canvas;
}

// The frame hook: the cover follows the screen's shape before the scene takes its input.
const bool kInstalled = [] {
    Engine::AddHook(FrameHooks{{}, [] { FollowScreenShape(); }, {}});
    return true;
}();

}  // namespace

bool ScreenUpright() {
    return Screen::Height() > Screen::Width();
}

void FollowScreenShape() {
    Scene* scene = Engine::CurrentScene();
    const bool upright = ScreenUpright();
    if (scene) {
        GameObject* cover = nullptr;
        for (const auto& root : scene->Roots())
            if (root->name == kTurnPhoneName) cover = root.get();
        if (!cover && upright) cover = &Build(*scene);
        if (cover && cover->activeSelf() != upright) cover->SetActive(upright);
    }
    // Held while upright, whoever else frees the game meanwhile; freed only by the cover's own hold.
    if (upright && !Engine::Paused()) {
        Engine::SetPaused(true);
        g_held = true;
    } else if (!upright && g_held) {
        g_held = false;
        Engine::SetPaused(false);
    }
}

}  // namespace kit
