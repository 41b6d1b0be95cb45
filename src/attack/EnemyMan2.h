#pragma once
#include <vector>

#include "attack/MissileTarget.h"
#include "platform/core/Engine.h"

class TargetMission;

// One enemy building as a target, on the building's child 5 with its trigger tagged "Enemy01".
// Its damage state steps from armoured (negative) through intact (0) and damaged (1) to
// destroyed (2) as missiles hit it; a destroyed target is final: its trigger goes off, so it can
// neither be aimed at nor hit, nor reset by fire.
class EnemyMan2 : public MissileTarget {
    SG_COMPONENT(EnemyMan2)
  public:
    sg::Ref<TargetMission> manmanman;  // the mission of its map
    int enemyState = 0;
    // The look object, which holds the building's three looks and its two hit effects.
    sg::ObjectRef gg_Parent;
    std::vector<sg::ObjectRef> looks;  // 0 intact, 1 damaged, 2 destroyed
    sg::ObjectRef heavyHit, lightHit;  // the effects a heavy or a light warhead plays
    sg::ObjectRef Tir;                 // the selected type's missile
    sg::ObjectRef gg_foreHide, tiri;
    sg::ObjectRef gg_resourcePrize;   // the money gift over a resource building
    sg::ObjectRef gg_resourceNumber;  // the gift's floating number
    bool isResBuilding = false;

    void Start() override;
    void OnTriggerEnter(sg::Collider& other) override;
    bool Fallen() const override { return enemyState >= 2; }

    void BuildingSelected();
    void ChekingForLostData();
    void HideEff();
    void HideBomb();
    void GerResource(int money);
    void HideRes();

    // The state an earlier lost attempt left, with its look; a restored ruin is final as well.
    void Restore(int state);

  private:
    void ShowLook(int look);  // 0 intact, 1 damaged, 2 destroyed
    void SetTrigger(bool on);
    void RestartEffect(const sg::ObjectRef& effect);
    std::vector<sg::ObjectRef> landed_;  // missiles to park when their HideBomb falls due
};
