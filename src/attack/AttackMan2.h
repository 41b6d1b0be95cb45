#pragma once
#include "platform/core/Engine.h"

// The opening camera shot of a map: the map opens on SubCam, and the playing camera takes over
// when the mission menu opens.
class AttackMan2 : public sg::Component {
    SG_COMPONENT(AttackMan2)
  public:
    sg::ObjectRef MainCam, SubCam;

    void Start() override;
    void EndOpening();
};
