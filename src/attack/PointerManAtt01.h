#pragma once
#include "platform/core/Engine.h"

// The timing bar's moving marker. The bar's timeline calls GreenEnter and GreenExit as the marker
// crosses the green zone and EndTimer when it reaches the end, which also hides the bar.
class PointerManAtt01 : public sg::Component {
    SG_COMPONENT(PointerManAtt01)
  public:
    // Scene-wide: the marker is in the green zone; the bar ran out.
    static inline bool IsGreen = false;
    static inline bool IsEndTimer = false;

    // Where the marker stands along the bar: its x runs from travelFrom to travelTo (reference
    // pixels in the bar) as the bar's timeline runs from 0 to its length.
    float travelFrom = 0, travelTo = 0;

    void OnEnable() override;
    void LateUpdate() override;
    void GreenEnter();
    void GreenExit();
    void EndTimer();
};
