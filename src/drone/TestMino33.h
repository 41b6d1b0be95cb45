#pragma once
#include "platform/core/Engine.h"

// Loads a scene by build index for a button (an index outside the scene table is refused with a
// log line by the scene table itself).
class TestMino33 : public sg::Component {
    SG_COMPONENT(TestMino33)
  public:
    sg::ObjectRef gg_loading;

    void Tst(int a);
};
