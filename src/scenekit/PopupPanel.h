#pragma once
#include "platform/core/Engine.h"

namespace sg {
class Button;
}

// Marks a panel that opens over the scene (a dimmer with a card, a side bar, a page) as one the
// player's "back" closes. Closing presses the panel's own close button, so the scene's code runs
// as if the player had pressed it (a city panel gives the city its input back). A panel without
// one (a reward to collect, a win to go on from) stays: it waits for the player's choice, and the
// back does nothing else while it is on top.
class PopupPanel : public sg::Component {
    SG_COMPONENT(PopupPanel)
  public:
    // The button that closes the panel; empty: the first shown button named "Close" (or "Back")
    // under the panel.
    sg::ObjectRef closeButton;

    // Opening tells whoever listens (the settings, which put their button away while a panel is
    // in front) at once, in the frame the panel opens.
    void OnEnable() override;
    static inline void (*whenOpened)(sg::Scene& scene) = nullptr;

    bool IsOpen() const { return gameObject().ActiveInHierarchy(); }
    // Presses the close button; false when the panel has none to press.
    bool Close();
    // The shown button that closes the panel (or goes on from it: named "Close", "Back" or
    // "Exit"), or null.
    sg::Button* DismissButton() const;

    // The open panel drawn on top in the scene (highest canvas order, then the last drawn), or
    // null when none is open.
    static PopupPanel* Topmost(sg::Scene& scene);
};

namespace kit {
// Marks `panel` as a popup panel; `close` is its close button (null: found by name).
PopupPanel& Closable(sg::GameObject& panel, sg::GameObject* close = nullptr);
}  // namespace kit
