#pragma once

namespace sg {
class Scene;
}

// The attack scene: the campaign list, the store and the battle maps, built from the attack's
// data table (attack_data.h).
void BuildAttackScene(sg::Scene& scene);

// The name of map `map`'s container in the scene ("Map03"), for tests and scripts.
const char* AttackMapName(int map);
