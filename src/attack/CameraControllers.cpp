/*
 * Moves the battle camera and runs its short timed shows. ZoomTo and ZoomBack only set a goal and
 * a flag; Update then moves the camera a little each frame until it is close enough or StopCam
 * clears the flag. Each show turns its object on at once and queues its later steps with Invoke,
 * so the steps run on their own timers and do not wait for one another.
 */
#include "attack/CameraControllers.h"

#include <algorithm>

#include "attack/EnemyMan2.h"
#include "attack/SoundManEvents.h"
#include "attack/attack_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/media/AudioSource.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(CameraControllers) {
    r.Static("IsGen", &CameraControllers::IsGen);
    r.Field("zoomSpeed", &CameraControllers::zoomSpeed);
    r.Field("targetPosition", &CameraControllers::targetPosition);
    r.Field("isZooming", &CameraControllers::isZooming);
    r.Field("firstPos", &CameraControllers::firstPos);
    r.Field("gg_Prog", &CameraControllers::gg_Prog);
    r.Field("enemySelected", &CameraControllers::enemySelected);
    r.Field("lostObjEff", &CameraControllers::lostObjEff);
    r.Field("lostObjBurst", &CameraControllers::lostObjBurst);
    r.Field("gg_succ", &CameraControllers::gg_succ);
    r.Field("gg_loos", &CameraControllers::gg_loos);
    r.Field("audioMan", &CameraControllers::audioMan);
    r.Op("ZoomTo", &CameraControllers::ZoomTo);
    r.Op("ZoomBack", &CameraControllers::ZoomBack);
    r.Op("StopCam", &CameraControllers::StopCam);
    r.Op("SuccessShow", &CameraControllers::SuccessShow);
    r.Op("LooseShow", &CameraControllers::LooseShow);
    r.Op("AfterLostMisle", &CameraControllers::AfterLostMisle);
    r.Op("PlaySuccessClip", &CameraControllers::PlaySuccessClip);
    r.Op("PlayLostClip", &CameraControllers::PlayLostClip);
    r.Op("HideSucc", &CameraControllers::HideSucc);
    r.Op("HideLoos", &CameraControllers::HideLoos);
    r.Op("ShowLostBurst", &CameraControllers::ShowLostBurst);
    r.Op("HideLostEff", &CameraControllers::HideLostEff);
}

void CameraControllers::Start() {
    // ZoomBack returns to this position, so it is recorded once, before a zoom moves the camera; a
    // repeated Start leaves it alone.
    if (!started_) firstPos = gameObject().Position();
    started_ = true;
}

void CameraControllers::Update() {
    if (!isZooming) return;
    const sg::Vec3 here = gameObject().Position();
    // The share is of the distance still left: 0.02 s at speed 5 covers a tenth of it. A slow
    // frame of 0.3 s would give 1.5, and the clamp lets the camera land on the goal without
    // passing it.
    const float share = std::clamp(sg::Time::deltaTime * zoomSpeed, 0.0f, 1.0f);
    const sg::Vec3 next = here + (targetPosition - here) * share;
    gameObject().SetPosition(next);
    // Steps that shrink with the distance may never reach the goal exactly, so being near enough
    // ends the zoom.
    if (sg::Distance(next, targetPosition) < attackdata::kZoomDoneDistance) isZooming = false;
}

void CameraControllers::ZoomTo(sg::Vec3 p) {
    targetPosition = p + attackdata::kZoomOffset;
    isZooming = true;
}

void CameraControllers::ZoomBack() {
    targetPosition = firstPos;
    isZooming = true;
}

void CameraControllers::StopCam() {
    isZooming = false;
}

namespace {
void PlayRandom(SoundManEvents* sounds, const std::vector<std::string>& clips) {
    if (!sounds) return;
    // Must come before the pick: with no clips the upper bound would be -1 and there would be no
    // valid index.
    if (clips.empty()) {
        sg::Log::Write("no clips for this show; it stays silent");
        return;
    }
    PlayEventClip(sounds, clips[sg::Random::Int(0, static_cast<int>(clips.size()) - 1)]);
}
}  // namespace

void CameraControllers::SuccessShow() {
    kit::Show(gg_succ, true);
    Invoke(&CameraControllers::PlaySuccessClip, attackdata::kBannerSoundAfter);
    Invoke(&CameraControllers::HideSucc, attackdata::kBannerShown);
}

void CameraControllers::LooseShow() {
    kit::Show(gg_loos, true);
    Invoke(&CameraControllers::PlayLostClip, attackdata::kBannerSoundAfter);
    Invoke(&CameraControllers::HideLoos, attackdata::kBannerShown);
}

void CameraControllers::PlaySuccessClip() {
    // The test is needed here as well as in PlayRandom, because the clip list is read through
    // audioMan before that call is made.
    if (audioMan) PlayRandom(audioMan.Get(), audioMan->fire_missle_success_sounds);
}

void CameraControllers::PlayLostClip() {
    if (audioMan) PlayRandom(audioMan.Get(), audioMan->fire_missle_lost_sounds);
}

void CameraControllers::HideSucc() {
    kit::Show(gg_succ, false);
}

void CameraControllers::HideLoos() {
    kit::Show(gg_loos, false);
}

void CameraControllers::AfterLostMisle() {
    kit::Show(lostObjEff, true);
    Invoke(&CameraControllers::ShowLostBurst, attackdata::kBurstAfter);
    Invoke(&CameraControllers::HideLostEff, attackdata::kMissEffectShown);
}

void CameraControllers::ShowLostBurst() {
    // The effect's sound is looked up through lostObjEff, so a missing object ends the step. The
    // sound stops as the burst appears.
    if (!lostObjEff) return;
    kit::Show(lostObjBurst, true);
    if (auto* sound = lostObjEff->GetComponent<sg::AudioSource>()) sound->Stop();
}

void CameraControllers::HideLostEff() {
    if (!lostObjEff) return;
    // The burst is hidden by itself, not just along with its parent, so the next miss starts
    // without it until ShowLostBurst.
    kit::Show(lostObjBurst, false);
    kit::Show(lostObjEff, false);
}
