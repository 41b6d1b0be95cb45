#pragma once
#include "platform/core/Engine.h"

// An explosion that hides itself at the end of its animation.
class HideExplodeOfEnemy : public sg::Component {
    SG_COMPONENT(HideExplodeOfEnemy)
  public:
    void HideMe();
};
