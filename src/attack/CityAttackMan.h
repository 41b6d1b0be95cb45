#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"

// The campaign list's groups of positions: shows the group that the player has reached, tints
// the backgrounds of the groups already passed and scrolls the list to the group shown.
class CityAttackMan : public sg::Component {
    SG_COMPONENT(CityAttackMan)
  public:
    std::vector<int> levelIdReset;           // campaign thresholds; the first three are used
    std::vector<sg::ObjectRef> gg_cityItem;  // the four groups, in campaign order
    sg::ObjectRef scrollItems;               // the list's scrolling content
    sg::Color color;                         // for the backgrounds of passed groups

    // Where the list's content stands with group 1, 2 or 3 in view.
    static constexpr float kScrollToGroup[3] = {1600, 3800, 5600};

    void Start() override;
};
