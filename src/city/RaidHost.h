#pragma once
#include "platform/core/Engine.h"

namespace city {

// What a raid group (EventMan) asks of the city whose raid it is (MapMan): the raid's end with
// its result card, and the card's closing.
class RaidHost : public sg::Component {
  public:
    // The raid is over: the view comes back, a lost raid costs a building, and `card` (the win or
    // the lost card) holds the city until its button closes it.
    virtual void RaidEnded(bool won, const sg::ObjectRef& card) = 0;
    // The result card's button: `paid` when the win's gold was just added, for the top bar.
    virtual void RaidCardClosed(const sg::ObjectRef& card, bool paid) = 0;
};

}  // namespace city
