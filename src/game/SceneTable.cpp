#include "game/SceneTable.h"

#include "attack/attack_scene.h"
#include "city/city_scene.h"
#include "defence/defence_scene.h"
#include "drone/Tab.h"
#include "drone/drone_scene.h"
#include "navigation/SceneIndex.h"
#include "navigation/menu_scene.h"
#include "online/online_scenes.h"
#include "platform/core/Engine.h"
#include "scenekit/TextPool.h"
#include "wordgame/word_scene.h"

void RegisterSceneTable() {
    using sg::Scenes;
    // Scenes whose subsystem has not landed yet show their name and the way back to the menu.
    auto placeholder = [](int title) { return [title](sg::Scene& s) { BuildPlaceholderScene(s, title); }; };
    Scenes::Register(MenuScene, "MenuScene", BuildMenuScene);
    Scenes::Register(WordScene, "WordScene", BuildWordScene);
    Scenes::Register(CityScene, "CityScene", [](sg::Scene& s) {
        BuildCityScene(s);
        AddCityOnline(s);
    });
    Scenes::Register(AttackScene, "AttackScene", BuildAttackScene);
    Scenes::Register(SookhtScene, "SookhtScene", placeholder(TextPool::kLabelMenuNewsAndOperations));
    Scenes::Register(DefenceScene, "DefenceScene", BuildDefenceScene);
    Scenes::Register(StoreScene, "StoreScene", BuildStoreScene);
    Scenes::Register(DroneSceneIndex(), "DroneScene", [](sg::Scene& s) {
        BuildDroneScene(s);
        // The hub's advert counts its view for the community task.
        if (Tab* tab = s.FindComponent<Tab>(true)) tab->taskEv = &AddTaskCounter(s);
    });
}
