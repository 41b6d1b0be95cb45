/*
 * Ends a bullet by its lifetime or soon after its first valid contact, leaving the damage to
 * BulletMovement::Hit.
 */
#include "defence/ManualShot.h"

#include "defence/BulletMovement.h"
#include "defence/defence_data.h"
#include "platform/physics/Collider.h"

SG_REGISTER(ManualShot) {
    r.Field("blood_mines", &ManualShot::blood_mines);
    r.Field("burst", &ManualShot::burst);
}

void ManualShot::Start() {
    sg::Destroy(&gameObject(), defencedata::kPlayerBulletLife);
}

void ManualShot::OnTriggerEnter(sg::Collider& other) {
    // The bullet outlives its hit by the fade time, so without this it could damage a second
    // target.
    if (spent_) return;
    sg::GameObject& aim = other.gameObject();
    if (aim.tag != "Enemy" && aim.tag != "E_Tir" && aim.tag != "Enemy01") return;
    spent_ = true;
    BulletMovement::Hit(aim, blood_mines, burst);
    sg::Destroy(&gameObject(), defencedata::kPlayerBulletFade);
}
