#pragma once
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerEvents.h"

// A panel in front of the scene: a full-canvas dimmer (this object, an Image that takes presses)
// with a card on it. The dimmer holds every press that lands on it, so nothing behind the panel
// is touched, and says so: the card shakes, so the player sees where the panel wants the answer.
// Each time the panel shows it opens with a short motion, counted in game time: the dimmer fades
// in and the card grows to its size. Closed, it is gone at once, and its echo (PanelEcho) fades
// and shrinks away where it stood.
class ModalPanel : public sg::Component, public sg::PointerHandler {
    SG_COMPONENT(ModalPanel)
  public:
    static constexpr float kOpenSeconds = 0.2f;   // the opening motion
    static constexpr float kOpenScale = 0.9f;     // the card's size as the motion begins
    static constexpr float kShakeSeconds = 0.3f;  // the shake of a held press
    static constexpr float kShakeWidth = 14.0f;   // reference units each side, at its widest
    static constexpr int kShakeSwings = 3;        // back-and-forths in one shake

    sg::ObjectRef card;   // what shakes and grows (null: only the dimmer fades)
    int heldPresses = 0;  // presses the dimmer held since the scene began

    // 0 as the panel shows, 1 once its opening motion is over.
    float openProgress() const { return open_; }
    bool Shaking() const { return shake_ < kShakeSeconds; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const sg::PointerEventData& e) override;

  private:
    void Rest();  // reads the look the panel was built with, where every motion ends
    void Pose();  // puts the dimmer and the card where the motions have them now
    bool Moving() const { return open_ < 1 || Shaking(); }
    float open_ = 1;
    float shake_ = kShakeSeconds;
    bool dimmerRested_ = false;
    sg::Color dimmer_;
    const sg::GameObject* restCard_ = nullptr;  // the card whose rest is below
    sg::Vec3 cardScale_;
    sg::Vec2 cardPosition_;
};

namespace kit {
// Makes `dimmer` (a full-canvas Image over the scene) a modal panel with `card` on it.
ModalPanel& Modal(sg::GameObject& dimmer, sg::GameObject* card);
}  // namespace kit
