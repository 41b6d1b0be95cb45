#pragma once
#include "platform/core/Scene.h"

// The defence mission in the city's sky: the gun and its camera, the wave's aircraft, decoys and
// stationary jets, and the panels (kills, health, crosshair, help, win and loss).
void BuildDefenceScene(sg::Scene& scene);
