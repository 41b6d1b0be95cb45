#pragma once
#include "platform/core/Engine.h"

// What a target (EnemyMan2) asks of the mission whose map it stands on (AttackGameMan).
class TargetMission : public sg::Component {
  public:
    // Spends one missile of the selected type; false when none is left (nothing is spent).
    virtual bool SpendSelected() = 0;
    // Whether the missiles spent end the mission: 1 won, -1 lost, 0 not yet.
    virtual int CheckingForEndGame() = 0;
    // A target was hit: the destroyed targets are counted again.
    virtual void SetProgressGame() = 0;
};
