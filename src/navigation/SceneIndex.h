#pragma once

// The game's scenes by build index: the addresses every scene change uses. The app starts in
// MenuScene; every scene is loaded whole. This header depends on nothing; the subsystems build on
// navigation to include it, and the shared kit, which sits below navigation, asks for a scene by
// what it is for (kit::RequestScene), answered here. Which builder fills each index is decided by
// the composition root (game/SceneTable.cpp).
enum SceneIndex {
    MenuScene = 0,
    WordScene = 1,
    CityScene = 2,
    AttackScene = 3,
    SookhtScene = 4,  // the hub: news, operations, vows and the leaderboard
    DefenceScene = 5,
    StoreScene = 6,
};

// The drone scene's index: the "drone_scene_index" setting, above the seven scenes and below
// kMaxDroneSceneIndex (the scene table is sized by it). Out of range: a log line and the default.
constexpr int kDefaultDroneSceneIndex = 7;
constexpr int kMaxDroneSceneIndex = 63;
int DroneSceneIndex();
