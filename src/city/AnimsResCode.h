#pragma once
#include "platform/core/Engine.h"

// Lets an animation put its own object away: HideObj is called from the clip's end.
class AnimsResCode : public sg::Component {
    SG_COMPONENT(AnimsResCode)
  public:
    void HideObj();
};
