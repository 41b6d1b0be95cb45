#pragma once
#include <vector>

#include "platform/core/Engine.h"

// The tap-target spawner: every so often another pair of enemies shows up over the city, one of
// each list at the same index. Entry 0 is never shown by the spawner (the scene may show it at
// the start); after the last entry the calls do nothing.
class EnemyEasy_Man : public sg::Component {
    SG_COMPONENT(EnemyEasy_Man)
  public:
    static constexpr float kFirstAfter = 20.0f;  // seconds after the city starts
    static constexpr float kEvery = 100.0f;      // seconds between two pairs

    // Two lists of the same length, hidden at first.
    std::vector<sg::ObjectRef> gg_EnemiesT1, gg_EnemiesT2;
    int counter = 0;

    void Start() override;
    void ShowEnemies();
};
