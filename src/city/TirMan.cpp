/*
 * Flies the city gun's single reusable shot. Fire places and shows it, Update moves it, and
 * ResetShot puts it away after a hit, a "nothit" object, the flight limit or a missing camera.
 * isShoot marks the flight, and the fire button is off for as long as it is set.
 */
#include "city/TirMan.h"

#include "city/Enemy.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

SG_REGISTER(TirMan) {
    r.Op("ResetShot", &TirMan::ResetShot);
    r.Field("btn_shoot", &TirMan::btn_shoot);
    r.Field("cam", &TirMan::cam);
    r.Field("FirstPos", &TirMan::FirstPos);
    r.Field("isShoot", &TirMan::isShoot);
    r.Field("drone_hit", &TirMan::drone_hit);
    r.Field("speed", &TirMan::speed);
    r.Field("flightTime", &TirMan::flightTime);
}

namespace {

void SetButtonOn(const sg::ObjectRef& button, bool on) {
    if (sg::Button* b = button ? button->GetComponent<sg::Button>() : nullptr) b->interactable = on;
}

}  // namespace

bool TirMan::Fire() {
    if (isShoot) return false;  // one shot in the air at a time
    // Placed before it is shown, so the shot does not appear where the last one ended.
    gameObject().localPosition = FirstPos;
    isShoot = true;
    flightTime = 0;
    gameObject().SetActive(true);
    SetButtonOn(btn_shoot, false);
    return true;
}

void TirMan::ResetShot() {
    gameObject().localPosition = FirstPos;
    isShoot = false;
    flightTime = 0;
    SetButtonOn(btn_shoot, true);
    gameObject().SetActive(false);
}

void TirMan::Update() {
    if (!isShoot) return;
    if (!cam) {
        sg::Log::Write("city gun: no camera to aim along; the shot is called back");
        ResetShot();
        return;
    }
    // The direction is read again each frame, so turning the camera bends the flight. At speed 50,
    // a 0.02 s frame moves it 1 unit.
    gameObject().Translate(cam->Forward() * (sg::Time::deltaTime * speed));
    flightTime += sg::Time::deltaTime;
    if (flightTime >= kFlightLimit) ResetShot();
}

void TirMan::OnTriggerEnter(sg::Collider& other) {
    if (!isShoot) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == "enemy") {
        if (Enemy* enemy = other.gameObject().GetComponent<Enemy>())
            enemy->TakeHit(drone_hit);
        else
            sg::Log::Write("city gun: " + other.gameObject().Path() + " is tagged enemy but has no Enemy");
        // Clears isShoot, so a second contact is ignored and one shot hits at most one enemy.
        ResetShot();
    } else if (tag == "nothit") {
        ResetShot();
    }
    // Anything else (buildings, the ground) is flown through.
}
