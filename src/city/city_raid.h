#pragma once
#include <vector>

#include "platform/core/Engine.h"

class MapMan;
class TopGameMan;
class BuildingsCollectionMan;

// The city raid's scene content: the four raid groups with their enemies and the "nothit" shell
// around them, each group's raid panel (kills, countdown, health bars), the win and lost panels,
// the city gun's projectile, fire button and crosshair, the pointer, and the daily raid starter.
struct CityRaidParts {
    sg::Scene* scene = nullptr;
    sg::GameObject* canvas = nullptr;
    MapMan* map = nullptr;
    TopGameMan* top = nullptr;
    BuildingsCollectionMan* collector = nullptr;
    sg::GameObject* camera = nullptr;     // the view that the gun aims along
    std::vector<sg::GameObject*> groups;  // the raid groups of event kinds 2 to 5, in order
};

// Enemies per raid group: group 2 flies up to 9, the others up to 6.
constexpr int kRaidGroupEnemies[4] = {9, 6, 6, 6};

// Builds the content into the given objects and hands the map the objects shown during a raid
// (appended to its objsForDefenceEvent1).
void BuildCityRaid(const CityRaidParts& parts);
