#pragma once
#include "platform/core/Engine.h"

namespace sg {
class Animator;
}

// Plays one of two animations on a prop by number: 2 "animMino4", 1 "AnimMino3", others none.
class Minocod : public sg::Component {
    SG_COMPONENT(Minocod)
  public:
    int Minonumber = 0;
    sg::Ref<sg::Animator> animator;

    void Update() override;
};
