#pragma once
#include "platform/core/Engine.h"

namespace city {

// What a raid enemy (Enemy) tells the group that flies it (EventMan).
class RaidGroup : public sg::Component {
  public:
    // One of the group's enemies is down.
    virtual void EnemyDown() = 0;
};

}  // namespace city
