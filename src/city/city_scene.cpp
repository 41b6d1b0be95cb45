// The city scene, built from the city's data table. The world is made of flat-coloured boxes,
// spheres and cylinders: each building has a ruined look (dark broken boxes), an intact look
// (coloured by its tier of the price curve) and a build effect. The UI is laid out for a
// 1280x720 landscape screen and mirrors itself for right-to-left languages.
#include "city/city_scene.h"

#include "city/BuildingsCollectionMan.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "city/city_defence_tools.h"
#include "city/city_raid.h"
#include "city/city_scene_parts.h"
#include "city/city_sky_targets.h"
#include "city/colour_game_scene.h"
#include "city/small_panels.h"
#include "city/tunnel_scene.h"
#include "platform/ui/UiFactory.h"
#include "scenekit/SceneKit.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "scenekit/WorldLook.h"

using namespace sg;
namespace pool = TextPool;

namespace cityscene {
namespace {

// The city raid, under the message popup and the loading panel.
void BuildRaid(Scene& scene, CityParts& p) {
    // Packs what the sections before it made. BuildCityRaid checks the scene, canvas, map, camera
    // and group count first and leaves the city without a raid if one of them is missing.
    CityRaidParts raid;
    raid.scene = &scene;
    raid.canvas = p.canvas;
    raid.map = p.map;
    raid.top = p.top;
    raid.collector = p.collector;
    // The camera itself and not the rig, because the raid hangs its pointer and its projectile on
    // the object that the gun aims along.
    raid.camera = p.mainCam;
    // Takes the event objects by kind, 2 to 5. Exactly four groups must come out, or BuildCityRaid
    // refuses them; at() throws if the list is too short instead of reading past its end.
    for (int k = 2; k <= 5; ++k) raid.groups.push_back(p.world.eventObjects.at(k).Get());
    BuildCityRaid(raid);
}

// Hands the managers and the buildings the parts they work on.
void WireCity(CityParts& p) {
    const World& world = p.world;
    MapMan* map = p.map;
    map->audioBtn = p.buttonSound;
    map->gg_panel_titleBar = p.topBar;
    map->cityUi = {p.canvas};
    map->manoftopmman = p.top;
    map->UpdateMainPanel = p.upgradePanel;
    // The gun comes first; the raid adds its pointer and controls.
    map->objsForDefenceEvent1.insert(map->objsForDefenceEvent1.begin(), world.raidGun);
    map->EventClip.assign(citydata::EventClips().begin(), citydata::EventClips().end());
    map->Camera = p.rig;
    map->EventPos = world.sites;
    map->EventCamPoint = world.sitePoints;
    map->EventObject = world.eventObjects;
    map->typeOfScene = 1;
    map->AllScene = world.allScene;
    map->WarItems = world.warItems;
    map->IdleItems = world.idleItems;
    map->CityPart1 = world.cityPart;
    map->BuildingMovePos = world.markers;
    map->areaButtons = p.areaButtons;

    for (const BuildingParts& b : world.buildings) {
        OnBuildingMan& m = *b.man;
        m.manTop = p.top;
        m.Cam = p.rig;
        m.MainPanelUp = p.upgradePanel;
        m.txt_income = p.fields.income;
        m.txt_incomePlus = p.fields.incomePlus;
        m.txt_level = p.fields.level;
        m.txt_moneyReward = p.fields.moneyReward;
        m.txt_expReward = p.fields.expReward;
        m.txt_levelNeeds = p.fields.levelNeeds;
        m.txt_cost = p.fields.cost;
        m.txt_name = p.fields.name;
    }

    TopGameMan* top = p.top;
    top->MainCamm = p.rig;
    top->gg_camFirst = p.intro;
    top->gg_Maincam = p.mainCam;
    top->gg_camDef = p.defenceCam;
    top->gg_ObjDef = world.defenceObjects;
    top->gg_UiDef = p.defencePanel;
    top->Loading_panel = p.loading;
    top->mapMan = map;
    top->translateMan = p.tm;
    top->MassageMan = p.popup;
    top->TunnelObj = world.tunnel;
    top->buildingFirst = world.buildings[citydata::kFirstBuilding].man;
    top->IdleLevel = citydata::kIdleLevel;

    BuildingsCollectionMan* collector = p.collector;
    collector->man = top;
    collector->H3_PanelReward = p.welcome;
    collector->txt_amount = p.welcomeAmount;
    collector->EventState1Level = citydata::kRaidLevels[0];
    collector->EventState2Level = citydata::kRaidLevels[1];
    collector->EventState3Level = citydata::kRaidLevels[2];
    collector->EventState4Level = citydata::kRaidLevels[3];
}

}  // namespace
}  // namespace cityscene

void BuildCityScene(Scene& scene) {
    using namespace cityscene;
    for (const citydata::ClipRow& c : citydata::Clips()) kit::EnsureClip(c.name, c.seconds);

    CityParts p(*kit::AddTextManager(scene, pool::kCityTexts));
    BuildWorldAndCameras(scene, p);
    kit::WorldLook(scene, kit::Look::City);
    BuildSkyTargets(*p.world.allScene, *p.top);
    p.canvas = &ui::Canvas(scene, "Canvas");
    BuildTopBar(p);
    BuildDefenceReadiness(p);
    BuildNavigationColumn(p);
    BuildAreaBar(p);
    BuildExtrasAndHints(p);
    // The glory panel's dimmer covers the city's bars and buttons; the tutorial's pointers and
    // the word after an upgrade, and every panel after them, stay in front of it.
    BuildGloryPanel(p);
    BuildTutorialPointers(p);
    BuildExtraCards(p);
    BuildUpgradePanel(p);
    BuildWelcomeAndDefencePanels(p);
    BuildDefenceTools(*p.canvas, *p.top, *p.defenceCard);
    BuildSmallPanels(*p.canvas, p.top);
    BuildColourGame(scene, *p.canvas, *p.top);
    BuildTunnelGame(scene, *p.canvas, *p.top, *p.rig, *p.world.tunnel);
    BuildRaid(scene, p);
    BuildMessageAndLoadingPanels(p);
    WireCity(p);
    kit::AddSettingsPanel(scene, p.top, "GoMainMenu");
}
