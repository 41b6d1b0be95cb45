#pragma once

namespace sg {
class GameObject;
class Scene;
}  // namespace sg
class ManOfAllGamePlay;

// The attack scene: the campaign list, the store and the battle maps, built from the attack's
// data table (attack_data.h).
void BuildAttackScene(sg::Scene& scene);

// The battle maps with their manager and store, for a scene that plays them: each map in its
// hidden container (at the scene's root, or under `parent`), in `mode` ("armani" the campaign,
// "sookht" the hub's operations). The store gets no screens of its own here; the campaign adds
// its list and store, the hub its operations list.
ManOfAllGamePlay& BuildAttackPlay(sg::Scene& scene, sg::GameObject* parent, const char* mode);

// The name of map `map`'s container in the scene ("Map03"), for tests and scripts.
const char* AttackMapName(int map);
