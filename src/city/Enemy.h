#pragma once
#include "city/RaidGroup.h"
#include "platform/core/Engine.h"

// A raid enemy, on its model, which carries the hit collider tagged "enemy". The model and its
// destroyed look stand side by side in the unit that the raid shows. The city gun's shots take
// its health.
class Enemy : public sg::Component {
    SG_COMPONENT(Enemy)
  public:
    float blood = 100;             // health left
    float startBlood = 100;        // health at the raid's start: the bar shows blood / startBlood
    sg::ObjectRef img_prog;        // the health bar's fill
    sg::Ref<city::RaidGroup> man;  // the raid group, which counts the kills
    sg::ObjectRef unit;            // what the raid shows and hides: the model and its wreck
    sg::ObjectRef wreck;           // the destroyed look, shown in place of the model once it is down

    // A shot's damage. The hit that takes the health to 0 counts one kill and swaps the model
    // for the destroyed look; a hit on an enemy already down does nothing. True on the kill.
    bool TakeHit(float damage);
    // The bar: health over the starting health, within 0..1.
    void ShowHealth();
};
