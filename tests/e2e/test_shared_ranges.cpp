// The server checks content against the game's own tables (a row that passes may be used as an
// index on every device), so its numbers must be the game's. The server does not link the game;
// this binary links both and holds them together.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "attack/attack_data.h"
#include "defence/defence_data.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "online/TaskEvent.h"
#include "service/Content.h"

namespace {

class SharedRanges : public sgtest::EngineFixture {};

TEST_F(SharedRanges, TheServersContentLimitsAreTheGamesTables) {
    EXPECT_EQ(server::content::kMapCount, attackdata::MapCount());
    EXPECT_EQ(server::content::kMapCount, static_cast<int>(defencedata::HubWaves().size()));
    EXPECT_EQ(server::content::kMissileTypes, attackdata::kMissileTypes);
    RegisterSceneTable();
    sg::Scenes::Load(CityScene);
    Step();
    const TaskEvent* task = scene().FindComponent<TaskEvent>(true);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(server::content::kTaskVoiceClips, static_cast<int>(task->event_clips.size()));
}

}  // namespace
