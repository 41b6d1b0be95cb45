#pragma once
#include <vector>

#include "platform/core/Engine.h"

// A reward strip's row: its title, then the items that are shown, side by side in reading order
// and centred, with the strip as wide as what it shows. It arranges itself each time it is shown,
// so an item hidden for this entry (the glory of a player who has none) leaves no gap.
class RewardStrip : public sg::Component {
    SG_COMPONENT(RewardStrip)
  public:
    sg::ObjectRef title;
    std::vector<sg::ObjectRef> items;  // in reading order
    float titleWidth = 170;
    float itemWidth = 200;
    float margin = 10;         // at either end of the strip
    bool rightToLeft = false;  // lines begin at the right

    void OnEnable() override;
    void LateUpdate() override;  // an item shown or hidden while the strip shows
    void Arrange();
};
