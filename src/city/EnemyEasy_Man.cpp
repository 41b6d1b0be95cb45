/*
 * Reveals hidden enemies in pairs on a repeating timer, using one counter as the index into both
 * lists.
 */
#include "city/EnemyEasy_Man.h"

#include <string>

#include "platform/base/Log.h"
#include "scenekit/SceneUi.h"

SG_REGISTER(EnemyEasy_Man) {
    r.Field("gg_EnemiesT1", &EnemyEasy_Man::gg_EnemiesT1);
    r.Field("gg_EnemiesT2", &EnemyEasy_Man::gg_EnemiesT2);
    r.Field("counter", &EnemyEasy_Man::counter);
    r.Op("ShowEnemies", &EnemyEasy_Man::ShowEnemies);
}

void EnemyEasy_Man::Start() {
    if (gg_EnemiesT1.size() != gg_EnemiesT2.size())
        sg::Log::Write("tap targets: lists of " + std::to_string(gg_EnemiesT1.size()) + " and " +
                       std::to_string(gg_EnemiesT2.size()) +
                       " enemies; the shorter one ends its pairs early");
    InvokeRepeating(&EnemyEasy_Man::ShowEnemies, kFirstAfter, kEvery);
}

void EnemyEasy_Man::ShowEnemies() {
    // Raised before it is used, so the first call shows index 1. The first list sets the end; a
    // shorter second list just leaves its partner out.
    ++counter;
    if (counter >= static_cast<int>(gg_EnemiesT1.size())) return;
    kit::Show(gg_EnemiesT1[counter], true);
    if (counter < static_cast<int>(gg_EnemiesT2.size())) kit::Show(gg_EnemiesT2[counter], true);
}
