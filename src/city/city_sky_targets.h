#pragma once
#include <span>

#include "platform/core/Engine.h"

class TopGameMan;

// Enemy scouts over the city that the player shoots down by tapping them, each paying money:
// small drones and observation balloons, in pairs. The first pair is up when the city opens;
// the spawner sends the next pair every so often.
namespace citytargets {

struct TargetRow {
    int reward;  // money
    int taps;    // taps to bring it down
};
struct PairRow {
    int area;  // the area of the city it flies over
    TargetRow drone, balloon;
};
// The pairs in the order the spawner sends them; pair 0 is up from the start.
std::span<const PairRow> Pairs();

// Where a target flies, in world units, from its area's centre: the drone to the west and lower,
// the balloon to the east and higher, both in the lower middle of the area view's picture.
sg::Vec3 DronePosition(int area);
sg::Vec3 BalloonPosition(int area);

}  // namespace citytargets

// The targets under `world` (hidden, but for the first pair at the start), their explosions,
// the hit sound and the spawner. The targets pay into `top`.
void BuildSkyTargets(sg::GameObject& world, TopGameMan& top);
