#pragma once
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

// What a modal panel leaves on the screen for a moment as it closes: its dimmer and its card's
// plate, fading and shrinking away in kCloseSeconds of game time. The panel itself is closed at
// once (the game goes on as the player pressed); the echo takes no presses and then goes.
class PanelEcho : public sg::Component {
    SG_COMPONENT(PanelEcho)
  public:
    static constexpr float kCloseSeconds = 0.15f;
    static constexpr float kCloseScale = 0.92f;  // the plate's size as it goes

    sg::ObjectRef dimmer, card;  // the echo's own pictures
    sg::Color dimmerColor, cardColor;

    float Progress() const { return elapsed_ / kCloseSeconds; }
    void Update() override;

    // Leaves the echo of `panel` (a full-canvas dimmer) and `card` (its plate; may be null).
    static void Leave(const sg::GameObject& panel, const sg::GameObject* card);

  private:
    float elapsed_ = 0;
};
