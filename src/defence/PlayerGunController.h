#pragma once
#include "platform/core/Engine.h"
#include "platform/ui/WorldDrag.h"

// The anti-aircraft gun: turned by dragging within its limits, smoothed toward the aim. A press on
// the interface (a button, a panel) never turns it, and a tap without movement leaves the aim
// where it was. It holds
// the gun's health and the mission's outcome: the first of win and loss latches, the other is
// ignored, so both panels can never show.
class PlayerGunController : public sg::Component {
    SG_COMPONENT(PlayerGunController)
  public:
    // Aircraft shot down in the running mission (raised by the gun's bullets, cleared by the
    // exits and at every mission start).
    static inline int EnemyKills = 0;

    float health = 100.0f;
    float sensitivity = 2.0f;  // degrees per drag unit
    float smoothSpeed = 5.0f;
    sg::Vec2 minRotation{-20, -60};  // yaw, pitch, degrees
    sg::Vec2 maxRotation{10, 20};
    sg::Vec2 targetRotation, currentRotation;
    sg::Vec3 startRotation;
    sg::ObjectRef gg_eff_fire, txt_kills, img_health, gg_win, gg_loose;

    enum class Outcome { None, Won, Lost };
    Outcome outcome() const { return outcome_; }
    bool Decided() const { return outcome_ != Outcome::None; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Turns the aim by a drag of `delta` drag units (x right, y up), within the limits.
    void Drag(sg::Vec2 delta);
    // An enemy bullet reached the gun: its health drops, the fire flares; the gun's end shows
    // the loss panel unless the mission is already decided.
    void TakeHit(float damage);
    // Shows the win panel once, unless the mission was already lost. True when it did.
    bool ShowWin();
    // Shows the loss panel once, unless the mission was already won.
    void ShowLoose();
    void HideDelay();
    void HideEffFire();

  private:
    Outcome outcome_ = Outcome::None;
    sg::WorldDrag drag_;
};
