#pragma once
#include "platform/core/Engine.h"

namespace sg {
class NavMeshAgent;
}

// A pursuer on the navigation mesh: every `updateRate` seconds it picks the nearest "Atish2"
// object within `detectRange`, and every frame it drives toward it, stopping within
// `attackDistance`. A quarry removed from the scene counts as none.
class Atish : public sg::Component {
    SG_COMPONENT(Atish)
  public:
    float detectRange = 15;
    float attackDistance = 2;
    float updateRate = 0.2f;
    sg::Ref<sg::NavMeshAgent> agent;
    sg::ObjectRef targetEnemy;

    void Start() override;
    void Update() override;
    void FindClosestEnemy();
};
