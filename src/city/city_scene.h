#pragma once
#include "platform/core/Scene.h"

// The city scene (CityScene): the 62 buildings of city_data with their ruined and intact looks,
// the decorations, event sites and event objects, the camera rig, and the city's UI, laid out
// for a 1280x720 landscape screen.
void BuildCityScene(sg::Scene& scene);
