/*
 * Flies one of the gun's bullets to its target and settles what the hit does. SetTarget arms the
 * bullet, then Update passes the frame time to Fly, which homes until HomeOn reports the target
 * reached, calls Hit and ends in Spend. Hit and Fall are static and work only on what they are
 * given, so a shot can be settled without a BulletMovement of its own. Kills go into the shared
 * PlayerGunController::EnemyKills, which the mission compares with its wave's count.
 */
#include "defence/BulletMovement.h"

#include "defence/EnemyHealth.h"
#include "defence/Homing.h"
#include "defence/PlayerGunController.h"
#include "defence/defence_data.h"
#include "platform/core/Time.h"
#include "platform/media/Animator.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenekit/SceneUi.h"

namespace data = defencedata;

SG_REGISTER(BulletMovement) {
    r.Field("target", &BulletMovement::target);
    r.Field("speed", &BulletMovement::speed);
    r.Field("rotateSpeed", &BulletMovement::rotateSpeed);
    r.Field("isMoving", &BulletMovement::isMoving);
    r.Field("blood_mines", &BulletMovement::blood_mines);
    r.Field("burst", &BulletMovement::burst);
}

void BulletMovement::SetTarget(sg::GameObject* aim, float withSpeed) {
    target = aim;
    speed = withSpeed;
    isMoving = true;
}

// Caps the life of a bullet that never reaches anything.
void BulletMovement::Start() {
    sg::Destroy(&gameObject(), data::kPlayerBulletLife);
}

void BulletMovement::Update() {
    Fly(sg::Time::deltaTime);
}

// A kinematic body ignores gravity, so both flags have to change before the object can drop.
void BulletMovement::Fall(sg::GameObject& obj) {
    if (auto* box = obj.GetComponent<sg::BoxCollider>()) box->SetEnabled(false);
    if (auto* anim = obj.GetComponent<sg::Animator>()) anim->SetEnabled(false);
    if (auto* body = obj.GetComponent<sg::Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    if (auto* plane = obj.GetComponent<EnemyHealth>()) kit::Show(plane->explosion, true);
    sg::Destroy(&obj, data::kFallLife);
}

// Runs once, guarded by spent_. The bullet stops and vanishes at once, but its object stays for
// kPlayerBulletFade before it is destroyed.
void BulletMovement::Spend() {
    if (spent_) return;
    spent_ = true;
    isMoving = false;
    if (auto* capsule = gameObject().GetComponent<sg::CapsuleCollider>()) capsule->SetEnabled(false);
    if (auto* mesh = gameObject().GetComponent<sg::MeshRenderer>()) mesh->SetEnabled(false);
    sg::Destroy(&gameObject(), data::kPlayerBulletFade);
    SetEnabled(false);
}

void BulletMovement::Fly(float dt) {
    sg::GameObject* aim = target.Get();
    // A bullet that was never armed, or whose target is gone, is spent without hitting anything.
    if (!isMoving || !aim) {
        Spend();
        return;
    }
    sg::GameObject& me = gameObject();
    if (!HomeOn(me, *aim, speed, rotateSpeed, dt, data::kPlayerBulletReach)) return;
    Hit(*aim, blood_mines, burst);
    Spend();
}

void BulletMovement::Hit(sg::GameObject& aim, float damage, const sg::ObjectRef& burst) {
    if (aim.tag == "Enemy") {
        auto* plane = aim.GetComponent<EnemyHealth>();
        // An aircraft already under kFallingBlood takes no more damage, so it can't be counted as
        // a second kill from there.
        if (plane && plane->Blood >= data::kFallingBlood) {
            plane->Blood -= damage;
            if (sg::GameObject* hit = plane->hitEffect.Get()) {
                hit->SetActive(false);
                hit->SetActive(true);  // shown again, it plays again
            }
            plane->SetProgUi();
            // Anything under 1 is a kill: 25.5 health hit for 25 leaves 0.5, and the aircraft
            // falls.
            if (plane->Blood < 1) {
                plane->Blood = data::kShotDownBlood;
                PlayerGunController::EnemyKills += 1;
                plane->StopFighting();
                Fall(aim);
            }
        }
    } else if (aim.tag == "E_Tir") {
        sg::Destroy(&aim);
        kit::Show(burst, true);
    } else if (aim.tag == "Enemy01") {
        Fall(aim);
    }
}
