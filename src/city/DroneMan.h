#pragma once
#include "platform/core/Engine.h"

// The city gun's control: the fire button sends off the projectile.
class DroneMan : public sg::Component {
    SG_COMPONENT(DroneMan)
  public:
    sg::ObjectRef btn_shoot;  // the fire button
    sg::ObjectRef gg_tir;     // the projectile, with its TirMan

    void ShootFromDrone();
};
