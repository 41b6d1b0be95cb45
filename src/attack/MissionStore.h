#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace kit {
class ScoreSender;
}

// What a mission (AttackGameMan) and its map's jets ask of the store that sent the player in
// (StoreForAttackMan): to speak through the map's message popup, and the score sender.
class MissionStore : public sg::Component {
  public:
    virtual void MassagingGp(int idMass) = 0;
    virtual void MassagingGpString(const std::string& mass) = 0;
    // The score sender, when the scene has one.
    virtual kit::ScoreSender* Sender() const = 0;
};
