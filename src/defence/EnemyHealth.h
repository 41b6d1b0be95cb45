#pragma once
#include <cstdint>
#include <vector>

#include "defence/defence_data.h"
#include "platform/core/Engine.h"

enum class EnemyType : std::int32_t { Straight = 0, Zigzag = 1, Shooter = 2, Kamikaze = 3, Defensive = 4 };

// A defence aircraft: its behaviour, its health and its shots at the gun. A stationary jet
// (typeJet 1) never moves and fires on its own timer. Aircraft that fly at the gun hold at their
// park distance from it, in sight and in reach of the gun. Once shot down it neither moves nor
// fires.
class EnemyHealth : public sg::Component {
    SG_COMPONENT(EnemyHealth)
  public:
    int typeJet = 0;
    sg::ObjectRef img_prog;
    float Blood = 100.0f;
    float startBlood = 100.0f;  // the health it entered with: the bar shows Blood against it
    EnemyType enemyType = EnemyType::Straight;
    sg::ObjectRef player;
    float moveSpeed = 5.0f;
    float zigzagDistance = 3.0f;
    float zigzagSpeed = 3.0f;
    sg::Template bullet;  // none: it never fires
    float shootCooldown = 2.0f;
    float kamikazeSpeedMultiplier = 2.0f;
    float attackDistance = 3.0f;
    float parkDistance = defencedata::kParkDistance;  // where one flying at the gun holds
    float EnemyBulletSpeed = 20.0f;
    float nextShootTime = 0.0f;
    bool isKamikazeCharging = false;
    bool isDown = false;  // shot down: falling, harmless
    // Its looks (a wave shows one of them), the effect a hit plays, and the explosion of its fall.
    std::vector<sg::ObjectRef> looks;
    sg::ObjectRef hitEffect, explosion;

    // Sets the health it enters with (the wave's).
    void SetBlood(float blood);

    void Start() override;
    void Update() override;
    // One frame's flight of `dt` seconds at game time `t`.
    void Fly(float dt, double t);

    void ShootAtPlayer();
    void SetProgUi();
    void ChargeKamikaze();
    // Shot down: stops every timer and its flight for good.
    void StopFighting();
};
