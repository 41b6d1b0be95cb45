#pragma once
#include "platform/core/Engine.h"

class AttackGameMan;

// A wall that no enemy may reach: a target tagged "Enemy01" entering it loses the mission.
class Divar : public sg::Component {
    SG_COMPONENT(Divar)
  public:
    sg::Ref<AttackGameMan> man;

    void OnTriggerEnter(sg::Collider& other) override;
};
