#pragma once
#include "city/RewardGame.h"
#include "platform/core/Engine.h"

// One item of the colour reward game: a tap on it is a hit when it is the lit item and it is lit
// in the main item's colour. Anything else (a dark item, a lit item of another colour) is
// ignored and costs nothing.
class RewardOnClick : public sg::Component {
    SG_COMPONENT(RewardOnClick)
  public:
    sg::Ref<city::RewardGame> man;
    int IsActive = 0;  // 1 while this item is the lit one

    void OnMouseDown() override;
    // The tap itself, for the runner and for buttons.
    void Tapped();
};
