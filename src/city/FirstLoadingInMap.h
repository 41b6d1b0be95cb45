#pragma once
#include <vector>

#include "platform/core/Engine.h"

// Shows its objects when the scene starts: content that is built hidden and is there from the
// first frame of play.
class FirstLoadingInMap : public sg::Component {
    SG_COMPONENT(FirstLoadingInMap)
  public:
    std::vector<sg::ObjectRef> objs;

    void Start() override;
};
