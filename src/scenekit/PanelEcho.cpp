#include "scenekit/PanelEcho.h"

#include <algorithm>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"

SG_REGISTER(PanelEcho) {
    r.Getter("progress", &PanelEcho::Progress);
}

namespace {

int CanvasOrderOf(const sg::GameObject& o) {
    for (const sg::GameObject* g = &o; g; g = g->Parent())
        if (const auto* c = g->GetComponent<sg::Canvas>()) return c->sortingOrder;
    return 0;
}

// A picture standing where `source` is drawn now, taking no presses.
sg::Image* CopyOf(sg::GameObject& root, const char* name, const sg::GameObject& source) {
    const auto* img = source.GetComponent<sg::Image>();
    const auto* rect = source.GetComponent<sg::UIRect>();
    if (!img || !rect) return nullptr;
    const float sf = sg::Canvas::ScaleFactor();
    const sg::Rect r = rect->ScreenRect();
    sg::Image& copy = sg::ui::Picture(root, name, {(r.x + r.width / 2) / sf, (r.y + r.height / 2) / sf},
                                      {r.width / sf, r.height / sf}, img->color, img->sprite, {0, 0});
    copy.gameObject().GetComponent<sg::UIRect>()->raycastTarget = false;
    return &copy;
}

}  // namespace

void PanelEcho::Leave(const sg::GameObject& panel, const sg::GameObject* card) {
    sg::Scene& scene = panel.GetScene();
    // Nothing to see when the scene is going, or the panel went with what holds it.
    if (scene.TearingDown() || panel.IsDestroyed()) return;
    const sg::GameObject* holder = panel.Parent();
    if (!holder || !holder->ActiveInHierarchy()) return;
    // A canvas of its own at the panel's order, drawn after it, so the echo stands where the
    // panel stood without joining what the panel's canvas holds.
    sg::GameObject& root = scene.CreateObject(panel.name + "Closing");
    root.AddComponent<sg::Canvas>()->sortingOrder = CanvasOrderOf(panel);
    root.AddComponent<sg::UIRect>();
    auto* echo = root.AddComponent<PanelEcho>();
    if (sg::Image* d = CopyOf(root, "Dimmer", panel)) {
        echo->dimmer = &d->gameObject();
        echo->dimmerColor = d->color;
    }
    if (card && card->activeSelf())
        if (sg::Image* c = CopyOf(root, "Card", *card)) {
            echo->card = &c->gameObject();
            echo->cardColor = c->color;
        }
    scene.Destroy(&root, kCloseSeconds);
}

void PanelEcho::Update() {
    elapsed_ = std::min(kCloseSeconds, elapsed_ + sg::Time::deltaTime);
    const float t = Progress();
    const float fade = (1 - t) * (1 - t);  // quick to go, then gone
    if (auto* d = dimmer ? dimmer->GetComponent<sg::Image>() : nullptr) d->color.a = dimmerColor.a * fade;
    if (sg::GameObject* c = card.Get()) {
        if (auto* img = c->GetComponent<sg::Image>()) img->color.a = cardColor.a * fade;
        const float k = 1 - (1 - kCloseScale) * t;
        c->localScale = {k, k, 1};
    }
}
