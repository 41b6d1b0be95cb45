#pragma once
#include "platform/core/Engine.h"

// Sends cars down the road for as long as the scene lives: a first-lane car, a second later a
// second-lane car (a child of the spawner), and so on.
class Carswap : public sg::Component {
    SG_COMPONENT(Carswap)
  public:
    sg::Template Car1, Car2;
    sg::Vec3 car1Position;  // where the first template stands
    sg::Quat car1Rotation;
    sg::Vec3 car2Position;  // world place of the second template
    float gap = 1;

    void Start() override;
    int made() const { return made_; }

  private:
    sg::Sequence Spawn();
    int made_ = 0;
};
