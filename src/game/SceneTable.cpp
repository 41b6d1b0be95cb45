#include "game/SceneTable.h"

#include "attack/attack_scene.h"
#include "city/city_scene.h"
#include "defence/defence_scene.h"
#include "drone/Tab.h"
#include "drone/drone_scene.h"
#include "navigation/SceneIndex.h"
#include "navigation/menu_scene.h"
#include "online/TaskEvent2.h"
#include "online/league_panel.h"
#include "online/online_scenes.h"
#include "online/sookht_scene.h"
#include "platform/core/Engine.h"
#include "wordgame/word_scene.h"

void RegisterSceneTable() {
    using sg::Scenes;
    // The menu's league popup gets its ranking and login from the online layer, which the
    // navigation layer does not know.
    Scenes::Register(MenuScene, "MenuScene", [](sg::Scene& s) {
        BuildMenuScene(s);
        AddLeagueToMenu(s);
    });
    Scenes::Register(WordScene, "WordScene", BuildWordScene);
    Scenes::Register(CityScene, "CityScene", [](sg::Scene& s) {
        BuildCityScene(s);
        AddCityOnline(s);
    });
    Scenes::Register(AttackScene, "AttackScene", [](sg::Scene& s) {
        BuildAttackScene(s);
        AddAttackOnline(s);
    });
    Scenes::Register(SookhtScene, "SookhtScene", BuildSookhtScene);
    Scenes::Register(DefenceScene, "DefenceScene", BuildDefenceScene);
    Scenes::Register(StoreScene, "StoreScene", BuildStoreScene);
    Scenes::Register(DroneSceneIndex(), "DroneScene", [](sg::Scene& s) {
        BuildDroneScene(s);
        // The hub's advert counts its view for the community task.
        if (Tab* tab = s.FindComponent<Tab>(true)) {
            sg::Ref<TaskEvent2> task = AddTaskCounter(s).GetComponent<TaskEvent2>();
            tab->countView = [task] {
                if (task) task->UpdateTaskOn();
            };
        }
    });
}
