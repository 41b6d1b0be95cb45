/*
 * Aims and fires the automatic gun through the centre of the screen. Update casts a ray from the
 * camera each frame, sets the zoom by what it meets and, when the cooldown has passed, launches a
 * homing bullet at that object. Start must first choose the bullet from the saved tool number. A
 * shot also swaps the pointer's sprite until ResetPointer puts it back.
 */
#include "defence/EnemyShooter.h"

#include <cmath>

#include "defence/BulletMovement.h"
#include "defence/defence_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/media/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

namespace data = defencedata;

SG_REGISTER(EnemyShooter) {
    r.Field("shootDistance", &EnemyShooter::shootDistance);
    r.Field("fireCooldown", &EnemyShooter::fireCooldown);
    r.Field("bulletNumber", &EnemyShooter::bulletNumber);
    r.Field("bulletSpeed", &EnemyShooter::bulletSpeed);
    r.Field("lastFireTime", &EnemyShooter::lastFireTime);
    r.Field("shots", &EnemyShooter::shots);
    r.Op("ResetPointer", &EnemyShooter::ResetPointer);
}

// Falls back to tool 0 for a missing, empty or out-of-range value: with 4 tools, a saved 3 is kept
// while 4 or -1 gives 0.
int EnemyShooter::ToolFor(const std::optional<std::string>& saved, int toolCount) {
    if (!saved || saved->empty()) return 0;  // the tools panel was never opened: the first tool
    const int tool = SavedNumbers::ReadInt(saved, "DefToolNumber", 0);
    if (tool < 0 || tool >= toolCount) {
        sg::Log::Write("DefToolNumber out of range, first tool " + std::to_string(tool));
        return 0;
    }
    return tool;
}

void EnemyShooter::Start() {
    SaveAndLoad::LoadDefToolNumber();
    bulletNumber = ToolFor(SaveAndLoad::DefToolNumber, static_cast<int>(gg_bullets.size()));
}

void EnemyShooter::Update() {
    if (!cam) return;
    // Rounded down to a whole pixel: a width of 1081 gives 540, not 540.5.
    const sg::Vec2 centre{std::floor(sg::Screen::Width() / 2.0f), std::floor(sg::Screen::Height() / 2.0f)};
    sg::RaycastHit hit;
    // shootDistance limits the ray, so an object farther away is neither zoomed on nor shot at.
    if (!sg::Physics::Raycast(cam->ScreenPointToRay(centre), hit, shootDistance) || !hit.gameObject) return;
    const std::string& tag = hit.gameObject->tag;
    // Both aircraft and tap targets bring the zoom. An enemy bullet, tagged "E_Tir", can be shot
    // but leaves the view at rest.
    const bool onPlane = tag == "Enemy" || tag == "Enemy01";
    cam->fieldOfView = onPlane ? data::kAimFov : data::kRestFov;
    const float now = static_cast<float>(sg::Time::time);
    if (now <= lastFireTime + fireCooldown) return;
    lastFireTime = now;
    if (!onPlane && tag != "E_Tir") return;
    // Repeats the range check because bulletNumber is a registered field that can change after
    // Start, and an empty gg_bullets still gives tool 0.
    if (bulletNumber < 0 || bulletNumber >= static_cast<int>(gg_bullets.size())) return;
    sg::GameObject* shot =
        scene().Instantiate(gg_bullets[bulletNumber], cam->gameObject().Position(), {}, nullptr, "GunBullet");
    auto* mover = shot ? shot->GetComponent<BulletMovement>() : nullptr;
    if (!mover) return;
    // The bullet follows this object from now on, wherever the camera turns. Without this call it
    // would spend itself on its first update.
    mover->SetTarget(hit.gameObject, bulletSpeed);
    ++shots;
    if (auto* img = gg_pointer ? gg_pointer->GetComponent<sg::Image>() : nullptr) img->sprite = sp2;
    Invoke(&EnemyShooter::ResetPointer, data::kFlashSeconds);
}

void EnemyShooter::ResetPointer() {
    if (auto* img = gg_pointer ? gg_pointer->GetComponent<sg::Image>() : nullptr) img->sprite = sp1;
}
