#pragma once
#include <vector>

#include "platform/core/Engine.h"

// A decoy jet: it only fills the sky, flying one of the looped paths in one of two looks, both
// picked at random when it is created.
class EnemyTinyMan : public sg::Component {
    SG_COMPONENT(EnemyTinyMan)
  public:
    std::vector<sg::ObjectRef> looks;  // its two looks, one shown
    int look = -1;                     // the look shown
    int go = 0;                        // the flight path

    void Start() override;
};
