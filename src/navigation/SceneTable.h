#pragma once

// The game's scenes by build index. The app starts in MenuScene; every scene is loaded whole.
enum SceneIndex {
    MenuScene = 0,
    WordScene = 1,
    CityScene = 2,
    AttackScene = 3,
    SookhtScene = 4,  // the hub: news, operations, vows and the leaderboard
    DefenceScene = 5,
    StoreScene = 6,
};

// Fills the engine's scene table with the seven scenes and the drone scene (whose index is the
// "drone_scene_index" setting) and their builders. Call once settings are final.
void RegisterSceneTable();
int DroneSceneIndex();
