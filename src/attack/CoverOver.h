#pragma once
#include <vector>

#include "platform/core/Engine.h"

// A cover laid over part of a panel (a launch line not yet bought, over its missile's card): what
// it covers hides while the cover shows and comes back when it goes, so nothing under it shows
// through or takes a press.
class CoverOver : public sg::Component {
    SG_COMPONENT(CoverOver)
  public:
    std::vector<sg::ObjectRef> covered;

    void OnEnable() override;
    void OnDisable() override;
};
