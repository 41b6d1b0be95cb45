#pragma once
#include "platform/core/Scene.h"

// The online parts of scenes that other subsystems build. Each runs right after the scene's own
// builder and finds the objects it joins by name or component.

// The city's community task (details with countdown, counts, packs and picture, the reward, the
// forest of trees with its income), the game's own advert panel, and the score sender the city's
// manager calls.
void AddCityOnline(sg::Scene& scene);
// A community task with no panels of its own (a TaskEvent2 on a root object of that name), for a
// scene whose advert counts a view through it: the drone hub.
sg::GameObject& AddTaskCounter(sg::Scene& scene);

// The attack campaign's score sender: an AddMan that its store's missions call to upload the
// league points they raise.
void AddAttackOnline(sg::Scene& scene);
