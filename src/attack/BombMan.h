#pragma once
#include "platform/core/Engine.h"

// A missile's warhead, on its trigger tagged "Tir01": what kind of hit it makes.
class BombMan : public sg::Component {
    SG_COMPONENT(BombMan)
  public:
    int warheadType = 0;      // "Type" by name: 0 heavy, 1 light (Type() names the component kind)
    sg::ObjectRef gg_Parent;  // the missile object
};
