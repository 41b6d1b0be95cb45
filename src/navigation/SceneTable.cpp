/*
 * Gives the engine a name for each fixed scene index, then for the configurable drone index.
 */
#include "navigation/SceneTable.h"

#include "platform/core/Engine.h"
#include "platform/device/Settings.h"

int DroneSceneIndex() {
    return sg::Settings::GetInt("drone_scene_index", 7);
}

void RegisterSceneTable() {
    using sg::Scenes;
    // Scenes whose subsystem has not landed yet open empty.
    Scenes::Register(MenuScene, "MenuScene");
    Scenes::Register(WordScene, "WordScene");
    Scenes::Register(CityScene, "CityScene");
    Scenes::Register(AttackScene, "AttackScene");
    Scenes::Register(SookhtScene, "SookhtScene");
    Scenes::Register(DefenceScene, "DefenceScene");
    Scenes::Register(StoreScene, "StoreScene");
    int drone = DroneSceneIndex();
    // Indexes 0 to 6 belong to the fixed scenes, so a setting of 6 or less leaves the drone scene
    // unregistered.
    if (drone > StoreScene) Scenes::Register(drone, "DroneScene");
}
