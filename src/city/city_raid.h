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

// How a raid is seen and aimed, over whichever site it comes. The drones fly in three layers
// above the city's tallest roof (an office tower's, 14.5 up), so no building hides one; the view
// looks straight down on them from a little above, pans no farther from the group's middle than
// its farthest drone (and so reaches every one, at the city's edge too), and follows the finger:
// a drag moves a drone of the middle layer as far on the screen as the finger went.
constexpr float kRaidFlyHeight = 17.0f;   // the lowest layer, above the site's ground
constexpr float kRaidLayerStep = 0.5f;    // between the layers
constexpr float kRaidViewAbove = 6.4f;    // from the view down to the middle layer
constexpr float kRaidReachMargin = 2.0f;  // the pan's reach past the farthest drone's middle

// Where enemy i of a group flies, from the group's middle on the ground.
sg::Vec3 RaidEnemySpot(int i);
// The pan speed (world units per reference pixel) at which a drag of a camera with this vertical
// field of view keeps the ground `depth` units ahead of it under the finger.
float FollowFingerSpeed(float fieldOfView, float depth);

// Builds the content into the given objects and hands the map the objects shown during a raid
// (appended to its objsForDefenceEvent1).
void BuildCityRaid(const CityRaidParts& parts);
