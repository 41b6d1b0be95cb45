/*
 * Turns drags into a smoothed gun rotation and keeps the mission's outcome. Drag moves only the
 * target angles, and Update then eases the current ones toward them. TakeHit lowers the health and
 * can end in ShowLoose, which like ShowWin does nothing once an outcome is set.
 */
#include "defence/PlayerGunController.h"

#include <algorithm>

#include "defence/defence_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(PlayerGunController) {
    r.Field("health", &PlayerGunController::health);
    r.Field("sensitivity", &PlayerGunController::sensitivity);
    r.Field("smoothSpeed", &PlayerGunController::smoothSpeed);
    r.Field("targetRotation", &PlayerGunController::targetRotation);
    r.Field("gg_eff_fire", &PlayerGunController::gg_eff_fire);
    r.Field("txt_kills", &PlayerGunController::txt_kills);
    r.Field("img_health", &PlayerGunController::img_health);
    r.Field("gg_win", &PlayerGunController::gg_win);
    r.Field("gg_loose", &PlayerGunController::gg_loose);
    r.Static("EnemyKills", &PlayerGunController::EnemyKills);
    r.Op("HideDelay", &PlayerGunController::HideDelay);
    r.Op("HideEffFire", &PlayerGunController::HideEffFire);
}

// The aim holds yaw in x and pitch in y, the reverse of the Euler angles, hence the swap here and
// in Update. Target and current start equal, so the gun does not swing by itself at first.
void PlayerGunController::Start() {
    const sg::Vec3 e = gameObject().LocalEulerAngles();
    startRotation = e;
    targetRotation = currentRotation = {e.y, e.x};
}

void PlayerGunController::Drag(sg::Vec2 delta) {
    // At sensitivity 2, a drag of 3 units right adds 6 degrees, but from a yaw of 8 it stops at
    // the limit of 10.
    targetRotation.x = std::clamp(targetRotation.x + delta.x * sensitivity, minRotation.x, maxRotation.x);
    targetRotation.y = std::clamp(targetRotation.y - delta.y * sensitivity, minRotation.y, maxRotation.y);
}

void PlayerGunController::Update() {
    const sg::Vec2 moved = drag_.Read(scene());
    if (moved.x != 0 || moved.y != 0) Drag(moved * defencedata::kDragUnit);
    // At smoothSpeed 5, a 0.02 s frame closes a tenth of the gap. The cap at 1 keeps a long frame
    // from overshooting the target.
    const float share = std::min(1.0f, std::max(0.0f, sg::Time::deltaTime * smoothSpeed));
    currentRotation = currentRotation + (targetRotation - currentRotation) * share;
    gameObject().SetLocalEulerAngles({currentRotation.y, currentRotation.x, 0});
}

void PlayerGunController::OnDisable() {
    drag_.Cancel();  // a press under way when the manual gun took over is not the aim's
}

void PlayerGunController::TakeHit(float damage) {
    health -= damage;
    kit::SetFill(img_health, std::clamp(health / defencedata::kGunHealth, 0.0f, 1.0f));
    // Hiding the effect before showing it makes it start afresh when it is still visible from the
    // last hit.
    kit::Show(gg_eff_fire, false);
    kit::Show(gg_eff_fire, true);
    HideDelay();
    // The limit is 1, not 0, so a remaining 0.5 already loses.
    if (health < 1) ShowLoose();
}

void PlayerGunController::ShowLoose() {
    if (Decided()) return;  // a bullet landing after the win changes nothing
    outcome_ = Outcome::Lost;
    sg::Log::Write("you loose");
    kit::Show(gg_loose, true);
    // TakeHit has just scheduled the hiding of the fire, which must now stay lit.
    CancelInvoke(&PlayerGunController::HideEffFire);
    kit::Show(gg_eff_fire, true);
    sg::Time::timeScale = defencedata::kOutcomeTimeScale;
}

bool PlayerGunController::ShowWin() {
    if (Decided()) return false;
    outcome_ = Outcome::Won;
    sg::Log::Write("you win");
    kit::Show(gg_win, true);
    sg::Time::timeScale = defencedata::kOutcomeTimeScale;
    return true;
}

void PlayerGunController::HideDelay() {
    Invoke(&PlayerGunController::HideEffFire, defencedata::kFireEffectSeconds);
}

void PlayerGunController::HideEffFire() {
    if (outcome_ == Outcome::Lost) return;  // the burning gun stays alight behind the loss panel
    kit::Show(gg_eff_fire, false);
}
