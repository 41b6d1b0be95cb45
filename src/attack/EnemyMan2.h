#pragma once
#include <vector>

#include "platform/core/Engine.h"

class AttackGameMan;

// One enemy building as a target, on the building's child 5 with its trigger tagged "Enemy01".
// Its damage state steps from armoured (negative) through intact (0) and damaged (1) to
// destroyed (2) as missiles hit it; a destroyed target is final: its trigger goes off, so it can
// neither be aimed at nor hit, nor reset by fire.
class EnemyMan2 : public sg::Component {
    SG_COMPONENT(EnemyMan2)
  public:
    sg::Ref<AttackGameMan> manmanman;
    int enemyState = 0;
    // The look object: 0 intact, 1 damaged, 2 destroyed, 3 heavy-hit effect, 4 light-hit effect.
    sg::ObjectRef gg_Parent;
    sg::ObjectRef Tir;  // the selected type's missile
    sg::ObjectRef gg_foreHide, tiri;
    sg::ObjectRef gg_resourcePrize;  // its child 0 is the floating number
    bool isResBuilding = false;

    void Start() override;
    void OnTriggerEnter(sg::Collider& other) override;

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
    void RestartEffect(int child);
    std::vector<sg::ObjectRef> landed_;  // missiles to park when their HideBomb falls due
};
