#pragma once
// The parts that the city scene's builder shares between its sections: the world
// (city_scene_world.cpp), the panels (city_scene_panels.cpp) and the wiring of the managers
// (city_scene.cpp). Only those three files include it.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "scenekit/Layout.h"
#include "scenekit/SceneStyle.h"

namespace sg {
class Button;
}
class BuildingsCollectionMan;
class GloryManAll;
class MapMan;
class OnBuilding;
class OnBuildingMan;
class TopGameMan;
class TranslateMan;

namespace cityscene {

inline constexpr sg::Color kStone{0.75f, 0.73f, 0.68f, 1};
inline constexpr sg::Color kLeaves{0.30f, 0.58f, 0.28f, 1};
inline constexpr sg::Color kWater{0.35f, 0.60f, 0.85f, 1};
inline constexpr sg::Color kOlive{0.36f, 0.40f, 0.26f, 1};
inline constexpr sg::Color kSand{0.72f, 0.64f, 0.46f, 1};

// From the palette the scenes share.
using style::kAlarm;
using style::kBarBack;
using style::kBark;
using style::kFire;
using style::kFireCore;
using style::kGood;
using style::kItemBack;
using style::kSky;
using style::kSmoke;

inline constexpr sg::Vec2 kTopCentre{0.5f, 1};
inline constexpr sg::Vec2 kBottomCentre{0.5f, 0};

// The city's resting screen, in reference units, for a finger on a phone held sideways: every
// button at least kTap in both directions. The top bar's items and the area bar fit the 960
// units of a 4:3 screen; the two side columns stand at the edges and leave the middle to the
// hints and the city itself.
inline constexpr float kTap = 84;  // the height (and least width) of a button
inline constexpr float kEdge = 8;  // from a screen edge to the nearest control
inline constexpr float kGap = 8;   // between two controls of a row or column
inline constexpr float kTopBarHeight = 100;
inline constexpr float kAreaBarHeight = 100;
inline constexpr float kColumnWidth = 220;                   // the side columns' buttons and the glory card
inline constexpr float kColumnX = kEdge + kColumnWidth / 2;  // a column's middle, from its edge
inline constexpr int kMinText = 22;                          // the least size of a text a player reads

using style::Say;

// Labels that the text manager writes: made with their pool id, entered at their label number.
class Labels {
  public:
    explicit Labels(TranslateMan& tm);
    void Enter(int poolId, sg::GameObject& label);
    void EnterButton(int poolId, sg::Button& b);

  private:
    TranslateMan& tm_;
};

// One building of the city: its numbers and its tappable box.
struct BuildingParts {
    OnBuildingMan* man;
    OnBuilding* tap;
};

// The world: the buildings, the decorations of the two looks, the event sites and objects, the
// tunnel and the defence view's objects.
struct World {
    sg::GameObject* allScene = nullptr;
    sg::GameObject* cityPart = nullptr;
    std::vector<BuildingParts> buildings;
    std::vector<sg::ObjectRef> warItems, idleItems, sites, sitePoints, markers, eventObjects;
    sg::GameObject* tunnel = nullptr;
    sg::GameObject* defenceObjects = nullptr;
    sg::GameObject* raidGun = nullptr;
};

// The upgrade panel's value fields, which every building writes.
struct UpgradeFields {
    sg::GameObject* level = nullptr;
    sg::GameObject* income = nullptr;
    sg::GameObject* incomePlus = nullptr;
    sg::GameObject* moneyReward = nullptr;
    sg::GameObject* expReward = nullptr;
    sg::GameObject* levelNeeds = nullptr;
    sg::GameObject* cost = nullptr;
    sg::GameObject* name = nullptr;  // the caption that names the building
};

// What the sections of the city scene build and the later ones use.
struct CityParts {
    explicit CityParts(TranslateMan& tm) : tm(&tm), labels(tm) {}

    TranslateMan* tm;
    Labels labels;
    kit::Layout u;
    World world;
    sg::GameObject* rig = nullptr;
    MapMan* map = nullptr;
    sg::GameObject* mainCam = nullptr;
    sg::GameObject* intro = nullptr;
    sg::GameObject* defenceCam = nullptr;
    sg::GameObject* buttonSound = nullptr;
    TopGameMan* top = nullptr;
    BuildingsCollectionMan* collector = nullptr;
    sg::GameObject* canvas = nullptr;
    sg::GameObject* topBar = nullptr;
    GloryManAll* gloryMan = nullptr;
    sg::Button* showGlory = nullptr;  // the navigation column's way back to the glory panel
    std::vector<float> areaX;         // the area buttons' x positions
    sg::GameObject* upgradePanel = nullptr;
    UpgradeFields fields;
    sg::GameObject* welcome = nullptr;
    sg::GameObject* welcomeAmount = nullptr;
    std::vector<sg::ObjectRef> areaButtons;
    sg::GameObject* defencePanel = nullptr;
    sg::GameObject* defenceCard = nullptr;
    sg::GameObject* popup = nullptr;
    sg::GameObject* loading = nullptr;
};

// The world, the camera rig with the map manager on it, the intro and defence cameras, the
// area buttons' sound and the city's two managers (city_scene_world.cpp).
void BuildWorldAndCameras(sg::Scene& scene, CityParts& p);

// The panels, in the order the scene builds them (city_scene_panels.cpp).
void BuildTopBar(CityParts& p);
void BuildDefenceReadiness(CityParts& p);
void BuildGloryPanel(CityParts& p);
void BuildNavigationColumn(CityParts& p);
void BuildAreaBar(CityParts& p);
void BuildExtrasAndHints(CityParts& p);
void BuildTutorialPointers(CityParts& p);
void BuildExtraCards(CityParts& p);
void BuildUpgradePanel(CityParts& p);
void BuildWelcomeAndDefencePanels(CityParts& p);
void BuildMessageAndLoadingPanels(CityParts& p);

}  // namespace cityscene
