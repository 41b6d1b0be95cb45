/*
 * Sends an enemy missile from its launch point to the player's base again and again. Fire places
 * it at FirstPos and sets GoOk, Update moves it while GoOk holds, and Intercept, Exploading or
 * HideForGood ends the flight by clearing GoOk. After an interception the repeating Fire launches
 * it again; an impact leads to the loss after a delay. The interceptor count is a static of
 * AttackRun that the store also changes, so the label has to be refreshed after a change here.
 */
#include "attack/GonbadAhaninMan.h"

#include <algorithm>

#include "attack/AttackGameMan.h"
#include "attack/AttackRun.h"
#include "attack/attack_data.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(GonbadAhaninMan) {
    r.Field("FirstPos", &GonbadAhaninMan::FirstPos);
    r.Field("Target", &GonbadAhaninMan::Target);
    r.Field("explosion", &GonbadAhaninMan::explosion);
    r.Field("timer", &GonbadAhaninMan::timer);
    r.Field("speed", &GonbadAhaninMan::speed);
    r.Field("GoOk", &GonbadAhaninMan::GoOk);
    r.Field("gg_audio", &GonbadAhaninMan::gg_audio);
    r.Field("exp_audio", &GonbadAhaninMan::exp_audio);
    r.Field("txt_def_missle", &GonbadAhaninMan::txt_def_missle);
    r.Field("man", &GonbadAhaninMan::man);
    r.Op("GiveFreeInterceptor", &GonbadAhaninMan::GiveFreeInterceptor);
    r.Op("Fire", &GonbadAhaninMan::Fire);
    r.Op("Exploading", &GonbadAhaninMan::Exploading);
    r.Op("Intercept", &GonbadAhaninMan::Intercept);
    r.Op("HideExplosion", &GonbadAhaninMan::HideExplosion);
    r.Op("LooseAfterImpact", &GonbadAhaninMan::LooseAfterImpact);
}

void GonbadAhaninMan::Start() {
    // The count the player holds shows from the map's first frame, before the free one comes.
    ShowCount();
    Invoke(&GonbadAhaninMan::GiveFreeInterceptor, attackdata::kFreeInterceptorAfter);
    // A timer of 0 or less would launch every frame; such a map launches once.
    if (timer > 0)
        InvokeRepeating(&GonbadAhaninMan::Fire, attackdata::kFirstEnemyLaunch, timer);
    else
        Invoke(&GonbadAhaninMan::Fire, attackdata::kFirstEnemyLaunch);
}

void GonbadAhaninMan::GiveFreeInterceptor() {
    AttackRun::Missle_Defence_Nummber += 1;
    ShowCount();
}

void GonbadAhaninMan::ShowCount() {
    kit::SetText(txt_def_missle, style::Digits(AttackRun::Missle_Defence_Nummber));
}

void GonbadAhaninMan::BackToStart() {
    if (FirstPos) {
        gameObject().SetPosition(FirstPos->Position());
        gameObject().SetRotation(FirstPos->Rotation());
    }
}

void GonbadAhaninMan::Fire() {
    if (gone_) return;
    // Looked up again at each launch; if nothing carries the tag, Fly leaves the missile waiting
    // at its launch point.
    Target = scene().FindWithTag("PlayerTarget");
    // A launch that falls due while the last flight is still under way starts that flight over
    // from here.
    BackToStart();
    GoOk = true;
    kit::Show(gg_audio, true);
}

void GonbadAhaninMan::Update() {
    if (man && man->IsFinished) {
        HideForGood();
        return;
    }
    Fly(sg::Time::deltaTime);
}

void GonbadAhaninMan::Fly(float dt) {
    if (!GoOk || !Target) return;
    const sg::Vec3 here = gameObject().Position(), there = Target->Position();
    // A share of the distance left, not a fixed step: at speed 0.3 a frame of 0.02 s covers 0.006
    // of it, so 0.6 from 100 away, and the missile slows as it nears. The clamp keeps a very long
    // frame from carrying it past the target.
    const float share = std::clamp(dt * speed, 0.0f, 1.0f);
    gameObject().SetPosition(here + (there - here) * share);
    gameObject().SetRotation(sg::RotateTowards(gameObject().Rotation(), Target->Rotation(),
                                               dt * attackdata::kTurnDegreesPerSecond));
}

void GonbadAhaninMan::OnTriggerEnter(sg::Collider& other) {
    // Exploading clears GoOk, so another contact with the base can't start a second loss for the
    // same flight.
    if (other.gameObject().tag == "PlayerTarget" && GoOk) Exploading();
}

void GonbadAhaninMan::Exploading() {
    BackToStart();
    if (sg::GameObject* boom = explosion.Get()) {
        // Off and on again, so a burst still showing from before plays from its start.
        boom->SetActive(false);
        boom->SetActive(true);
        Invoke(&GonbadAhaninMan::HideExplosion, attackdata::kImpactEffectShown);
    }
    GoOk = false;
    kit::Show(gg_audio, false);
    Invoke(&GonbadAhaninMan::LooseAfterImpact, attackdata::kOutcomeDelay);
}

void GonbadAhaninMan::HideExplosion() {
    kit::Show(explosion, false);
}

void GonbadAhaninMan::LooseAfterImpact() {
    if (man) man->ShowLoose();
    // Does nothing if Update has already seen the finished mission and hidden the missile.
    HideForGood();
}

void GonbadAhaninMan::OnMouseDown() {
    Intercept();
}

// Only a missile in flight can be shot down: a tap while it waits, or after its impact, spends
// nothing.
void GonbadAhaninMan::Intercept() {
    // With one interceptor left, a tap in flight brings the count to 0; at the next launch a tap
    // is ignored and the missile flies on. The launch schedule isn't touched here, so the next
    // Fire comes at its usual time.
    if (!GoOk || AttackRun::Missle_Defence_Nummber <= 0) return;
    GoOk = false;
    BackToStart();
    kit::Show(gg_audio, false);
    if (exp_audio) {
        exp_audio->Stop();
        exp_audio->Play();
    }
    AttackRun::Missle_Defence_Nummber -= 1;
    ShowCount();
}

// The launches end with it: delayed calls would go on firing while it is hidden.
void GonbadAhaninMan::HideForGood() {
    if (gone_) return;
    // Fire checks this flag as well, so a launch called directly after the end does nothing.
    gone_ = true;
    GoOk = false;
    CancelInvoke(&GonbadAhaninMan::Fire);
    kit::Show(gg_audio, false);
    gameObject().SetActive(false);
}
