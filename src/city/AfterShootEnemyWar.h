#pragma once
#include "platform/core/Engine.h"

// On a raid enemy's destroyed look: a few seconds after the enemy is shot down, the wreck is
// cleared away with its unit and the unit's holder in the group.
class AfterShootEnemyWar : public sg::Component {
    SG_COMPONENT(AfterShootEnemyWar)
  public:
    static constexpr float kClearAfter = 3.0f;

    void OnEnable() override;
    void OnDisable() override;
    // Hides the unit (one level up) and its holder (three levels up). A holder that is missing,
    // or that is the raid group or holds it, stays: hiding it would end the raid unseen.
    void HideMe();
};
