#pragma once
#include "platform/core/Scene.h"

// The defence play: the gun and its camera, the stationary jets, the wave table, the panels
// (kills, health, crosshair, help, win and loss) and the DefenceGameMan, all under one root made
// under `parent` (a new scene root when parent is null). The hub variant (isSookht) plays the
// hub's wave of the operation map, leaves for the menu and draws its panels above the hub's.
// Nothing runs until the root is first active, so a play built hidden starts when shown.
sg::GameObject& BuildDefencePlay(sg::Scene& scene, sg::GameObject* parent, bool isSookht);

// The defence mission in the city's sky: the city variant of the play, with the settings panel.
void BuildDefenceScene(sg::Scene& scene);
