#include "scenekit/LoadingBar.h"

#include "platform/ui/Image.h"

SG_REGISTER(LoadingBar) {
    r.Field("fill", &LoadingBar::fill);
}

namespace {

void SetFill(const sg::ObjectRef& fill, float amount) {
    if (auto* img = fill ? fill->GetComponent<sg::Image>() : nullptr) img->SetFillAmount(amount);
}

// The bar follows every load from the engine's first report on, headless too (where no frame is
// drawn, so it only keeps the number).
const bool kHooked = [] {
    sg::Engine::AddProgressHook([](float fraction) { LoadingBar::ShowProgress(fraction); });
    return true;
}();

}  // namespace

void LoadingBar::OnEnable() {
    SetFill(fill, 0);
}

void LoadingBar::Update() {
    // A load asked for but not begun yet: the bar shows that the game has heard the press.
    if (sg::Scenes::LoadPending()) SetFill(fill, sg::Scenes::kLoadBegun * 0.5f);
}

void LoadingBar::ShowProgress(float fraction) {
    sg::Scene* scene = sg::Engine::CurrentScene();
    // A finished load has nothing more to show; the new scene's bars wait for the next one.
    if (!scene || scene->Building() || fraction >= 1) return;
    for (LoadingBar* bar : scene->FindComponents<LoadingBar>()) SetFill(bar->fill, fraction);
}
