#pragma once
#include "platform/core/Engine.h"

// What a player's missile (TirMan02) asks of the target it flies at (EnemyMan2).
class MissileTarget : public sg::Component {
  public:
    // The target is destroyed: a missile arriving now lands in the ruin.
    virtual bool Fallen() const = 0;
};
