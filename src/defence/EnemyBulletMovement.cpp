/*
 * Flies an aircraft's bullet to its target and takes health from the gun on arrival.
 * EnemyHealth::ShootAtPlayer creates it and calls SetTarget, which must happen before the first
 * Fly, because an unarmed bullet destroys itself there. Start limits its life in case it never
 * arrives.
 */
#include "defence/EnemyBulletMovement.h"

#include "defence/Homing.h"
#include "defence/PlayerGunController.h"
#include "defence/defence_data.h"
#include "platform/core/Time.h"

namespace data = defencedata;

SG_REGISTER(EnemyBulletMovement) {
    r.Field("target", &EnemyBulletMovement::target);
    r.Field("speed", &EnemyBulletMovement::speed);
    r.Field("rotateSpeed", &EnemyBulletMovement::rotateSpeed);
    r.Field("isMoving", &EnemyBulletMovement::isMoving);
}

void EnemyBulletMovement::SetTarget(sg::GameObject* aim, float withSpeed) {
    target = aim;
    speed = withSpeed;
    isMoving = true;
}

void EnemyBulletMovement::Start() {
    sg::Destroy(&gameObject(), data::kEnemyBulletLife);
}

void EnemyBulletMovement::Update() {
    Fly(sg::Time::deltaTime);
}

void EnemyBulletMovement::Fly(float dt) {
    sg::GameObject* aim = target.Get();
    if (!isMoving || !aim) {
        sg::Destroy(&gameObject());
        return;
    }
    sg::GameObject& me = gameObject();
    if (!HomeOn(me, *aim, speed, rotateSpeed, dt, data::kEnemyBulletReach)) return;
    // A target without the "Player" tag or without a PlayerGunController takes no damage, but the
    // bullet is used up all the same.
    if (aim->tag == "Player")
        if (auto* gun = aim->GetComponent<PlayerGunController>()) gun->TakeHit(data::kEnemyBulletDamage);
    isMoving = false;
    sg::Destroy(&me);
}
