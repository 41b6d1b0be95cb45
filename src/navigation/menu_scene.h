#pragma once
#include "platform/core/Scene.h"

// Scene builders of the navigation scenes.
void BuildMenuScene(sg::Scene& scene);
void BuildStoreScene(sg::Scene& scene);
// A scene whose subsystem has not landed yet: its name, a short note and the way back to the menu.
void BuildPlaceholderScene(sg::Scene& scene, int titleText);
