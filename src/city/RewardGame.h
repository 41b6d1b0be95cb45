#pragma once
#include "platform/core/Engine.h"

namespace city {

// The colour reward game (RewardMan) as the city manager and the game's own items see it: the
// city resets it each time the player goes in, and a lit item reports a tap on it.
class RewardGame : public sg::Component {
  public:
    // A new game: full time, nothing won, the main item dark.
    virtual void ResetGame() = 0;
    // The lit item was tapped: a hit when it is lit in the main item's colour.
    virtual void LitItemTapped() = 0;
};

}  // namespace city
