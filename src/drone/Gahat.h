#pragma once
#include "platform/core/Engine.h"

// Keeps the screen in one orientation: portrait when `Number` is 1, else landscape.
class Gahat : public sg::Component {
    SG_COMPONENT(Gahat)
  public:
    int Number = 0;

    void Update() override;
};
