#pragma once
#include <vector>

#include "platform/core/Engine.h"

class Enemy;

// The raid's pointer: an arrow by the gun that turns, on the ground plane, toward the first raid
// enemy still flying, so the player knows where to pan the view.
class EventHelper : public sg::Component {
    SG_COMPONENT(EventHelper)
  public:
    std::vector<sg::Ref<Enemy>> targetObj;  // the enemies of the running raid, in order
    sg::ObjectRef target;                   // the unit of the enemy pointed at
    sg::Vec3 TargetRot;                     // kept for the scene; the pointer does not read it
    sg::Vec3 MyTarget;                      // the point looked at: the target at the pointer's height

    void Update() override;
};
