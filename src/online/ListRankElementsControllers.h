#pragma once
#include "platform/core/Engine.h"

// The parts of one leaderboard row, filled by ListRanksController.
class ListRankElementsControllers : public sg::Component {
    SG_COMPONENT(ListRankElementsControllers)
  public:
    sg::ObjectRef task_name, task_pos, task_score;
    sg::ObjectRef img_reward;  // left as the row template has it
};
