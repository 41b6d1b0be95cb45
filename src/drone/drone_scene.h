#pragma once
#include "platform/core/Scene.h"

// The drone game's scene: the field with its tanks and props, the drone and its panels, the
// hub in front at the start, and the rail ride over the same field.
void BuildDroneScene(sg::Scene& scene);
