#pragma once
#include "platform/core/Engine.h"

// Hides its own object 0.95 s after it was shown; the count starts again with each showing. For
// short effects such as an explosion.
class ResAnimMan : public sg::Component {
    SG_COMPONENT(ResAnimMan)
  public:
    static constexpr float kShownFor = 0.95f;
    float timer = 0;

    void OnEnable() override;
    void Update() override;
};
