#pragma once
#include "platform/core/Engine.h"

namespace sg {
class AudioSource;
}
class AttackGameMan;

// The enemy missile that strikes back at the player's base, launched again and again from its
// launch point. A tap while it flies spends one interceptor and sends it back; an impact loses
// the mission a few seconds later. Once the mission is over it hides for good.
class GonbadAhaninMan : public sg::Component {
    SG_COMPONENT(GonbadAhaninMan)
  public:
    sg::ObjectRef FirstPos;   // the launch point
    sg::ObjectRef Target;     // the object tagged "PlayerTarget"
    sg::ObjectRef explosion;  // the burst on the player's base that an impact plays
    float timer = 30;         // seconds between launches
    float speed = 0.3f;       // closing rate
    bool GoOk = false;        // in flight
    sg::ObjectRef gg_audio;   // the flight sound object, shown while flying
    sg::Ref<sg::AudioSource> exp_audio;
    sg::ObjectRef txt_def_missle;
    sg::Ref<AttackGameMan> man;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(sg::Collider& other) override;
    void OnMouseDown() override;

    void GiveFreeInterceptor();
    void Fire();
    void Exploading();
    void Intercept();
    void HideExplosion();
    void LooseAfterImpact();
    // The missile's own step for a frame of `dt` seconds (Update calls it with the frame time).
    void Fly(float dt);

  private:
    void ShowCount();  // the interceptors held, in the interface language's digits
    void BackToStart();
    void HideForGood();
    bool gone_ = false;
};
