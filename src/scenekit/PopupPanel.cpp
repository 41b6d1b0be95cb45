/*
 * Finds the button that shuts a panel and the panel drawn in front. Close and DismissButton both
 * start from the assigned closeButton if it is shown, then search the shown buttons by name; Close
 * presses what it finds, DismissButton only returns it. Topmost walks the active objects of the
 * scene. Nothing is cached, so a button or panel added or hidden later counts at the next call.
 */
#include "scenekit/PopupPanel.h"

#include <functional>
#include <tuple>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

SG_REGISTER(PopupPanel) {
    r.Field("closeButton", &PopupPanel::closeButton);
}

namespace {

// Depth first in child order: a match deep inside an earlier child wins over a later direct child.
// A hidden child takes its whole subtree out of the search.
sg::Button* ShownButtonNamed(sg::GameObject& root, std::string_view name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        sg::GameObject* c = root.GetChild(i);
        if (!c->activeSelf()) continue;
        if (c->name == name)
            if (auto* b = c->GetComponent<sg::Button>()) return b;
        if (sg::Button* b = ShownButtonNamed(*c, name)) return b;
    }
    return nullptr;
}

}  // namespace

void PopupPanel::OnEnable() {
    if (whenOpened) whenOpened(scene());
}

sg::Button* PopupPanel::DismissButton() const {
    sg::Button* button = closeButton ? closeButton->GetComponent<sg::Button>() : nullptr;
    if (!button || !button->gameObject().ActiveInHierarchy())
        button = ShownButtonNamed(gameObject(), "Close");
    if (!button) button = ShownButtonNamed(gameObject(), "Back");
    if (!button) button = ShownButtonNamed(gameObject(), "Exit");
    return button;
}

bool PopupPanel::Close() {
    // Unlike DismissButton, this never falls back to "Exit": a panel with only that button gives
    // false and nothing is pressed.
    sg::Button* button = closeButton ? closeButton->GetComponent<sg::Button>() : nullptr;
    if (!button || !button->gameObject().ActiveInHierarchy())
        button = ShownButtonNamed(gameObject(), "Close");
    if (!button) button = ShownButtonNamed(gameObject(), "Back");
    return button && button->interactable && button->Click();
}

PopupPanel* PopupPanel::Topmost(sg::Scene& scene) {
    // Draw order: canvases by their sorting order, and within one, the scene's order of objects
    // (a later one is drawn over an earlier one).
    PopupPanel* best = nullptr;
    std::tuple<int, int> bestKey{0, -1};
    int order = 0;
    std::function<void(sg::GameObject&, int)> walk = [&](sg::GameObject& o, int canvasOrder) {
        if (!o.activeSelf()) return;
        if (auto* c = o.GetComponent<sg::Canvas>()) canvasOrder = c->sortingOrder;
        ++order;
        if (auto* p = o.GetComponent<PopupPanel>(); p && p->enabled()) {
            // Canvas order is compared first, so {10, 3} beats {0, 50}. On equal canvas order the
            // later object wins, which puts a nested panel above the one holding it.
            const std::tuple<int, int> key{canvasOrder, order};
            if (!best || key > bestKey) {
                best = p;
                bestKey = key;
            }
        }
        for (int i = 0; i < o.ChildCount(); ++i) walk(*o.GetChild(i), canvasOrder);
    };
    for (const auto& root : scene.Roots()) walk(*root, 0);
    return best;
}

namespace kit {
PopupPanel& Closable(sg::GameObject& panel, sg::GameObject* close) {
    auto* p = panel.AddComponent<PopupPanel>();
    if (close) p->closeButton = close;
    return *p;
}
}  // namespace kit
