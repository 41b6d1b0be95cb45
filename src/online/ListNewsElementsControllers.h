#pragma once
#include "platform/core/Engine.h"

// The parts of one row of the operations list, filled by ListNewsController.
class ListNewsElementsControllers : public sg::Component {
    SG_COMPONENT(ListNewsElementsControllers)
  public:
    sg::ObjectRef task_title, task_mabda, task_maghsad, task_date;
    sg::ObjectRef Lock;      // the cover of a row not yet open
    sg::ObjectRef img_flag;  // the row's flag picture
    sg::ObjectRef qu;        // the row's button
};
