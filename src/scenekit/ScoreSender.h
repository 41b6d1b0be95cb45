#pragma once
#include "platform/core/Engine.h"

namespace kit {

// The component that uploads the player's league score, where a scene has one (the hub's
// advert panel, AddMan). The city and the missions call it after they raise the score; its own
// registration list still gives the runner and buttons the operation by name.
class ScoreSender : public sg::Component {
  public:
    virtual void UpdateScores() = 0;
};

}  // namespace kit
