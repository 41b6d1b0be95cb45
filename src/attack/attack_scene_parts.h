#pragma once
// The parts that the attack scene's builder shares between its sections: a battle map's world
// (attack_scene_world.cpp), its canvas and the scene's campaign list and store
// (attack_scene_panels.cpp), and the maps and managers put together (attack_scene.cpp). Only
// those three files include it.
#include "attack/attack_data.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "scenekit/SceneStyle.h"

class AttackGameMan;
class CameraControllers;
class CityAttackMan;
class ManOfAllGamePlay;
class StoreForAttackMan;
class TranslateMan;

namespace attackscene {

inline constexpr sg::Color kSky{0.52f, 0.64f, 0.78f, 1};
inline constexpr sg::Color kConcrete{0.62f, 0.60f, 0.56f, 1};
inline constexpr sg::Color kArmour{0.30f, 0.34f, 0.30f, 1};
inline constexpr sg::Color kRuin{0.26f, 0.24f, 0.22f, 1};
inline constexpr sg::Color kScorch{0.14f, 0.12f, 0.11f, 1};
// From the palette the scenes share.
using style::kFire;
using style::kFlash;
inline constexpr sg::Color kSmoke{0.32f, 0.32f, 0.33f, 0.8f};
inline constexpr sg::Color kGold{0.95f, 0.80f, 0.25f, 1};
inline constexpr sg::Color kEnemyRed{0.75f, 0.15f, 0.12f, 1};
inline constexpr sg::Color kJetGrey{0.45f, 0.48f, 0.52f, 1};
inline constexpr sg::Color kGreen = style::kBattleGreen;
inline constexpr sg::Color kBarBack = style::kBattleBarBack;
inline constexpr sg::Color kCard{0.12f, 0.15f, 0.13f, 0.95f};
inline constexpr sg::Color kCover{0.05f, 0.06f, 0.05f, 0.92f};
inline constexpr sg::Color kGroupBack{0.20f, 0.30f, 0.24f, 1};
inline constexpr sg::Color kHighlight{0.98f, 0.78f, 0.25f, 1};

// The band between the missile menu (170 reference pixels tall) and the field's nearest
// buildings, where the map's messages and its hint stand: the middle of it, from the bottom.
inline constexpr float kMapPopupY = 217;
// The store's message: between the tops of the cards (565 from the bottom) and the title (648).
inline constexpr float kStorePopupY = 606;
inline constexpr float kStorePopupHeight = 72;

// What one battle map's sections build and the later ones use.
struct MapParts {
    sg::GameObject* root = nullptr;
    AttackGameMan* man = nullptr;
    CameraControllers* cam = nullptr;
    sg::GameObject* canvas = nullptr;
};

// The campaign list's managers.
struct ListParts {
    ManOfAllGamePlay* all = nullptr;
    StoreForAttackMan* store = nullptr;
    CityAttackMan* groups = nullptr;
};

// A battle map's world under its root: the buildings and jets with their targets, the missiles,
// the cameras, the enemy missile and the player's base, the ground and the walls
// (attack_scene_world.cpp).
void World(sg::GameObject& root, MapParts& m, const attackdata::MapRow& row);
// A battle map's canvas: the map's message popup, its progress, the mission menu, the timing bar,
// the banners, the help and the outcome panels (attack_scene_panels.cpp).
void MapCanvas(sg::GameObject& root, MapParts& m, const attackdata::MapRow& row, int map);
// The campaign list with its region and country maps, and the store (attack_scene_panels.cpp).
void PositionList(sg::GameObject& canvas, ListParts& p);
void Store(sg::GameObject& canvas, ListParts& p, TranslateMan* tm);

}  // namespace attackscene
