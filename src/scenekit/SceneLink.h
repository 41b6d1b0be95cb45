#pragma once
#include "platform/core/Engine.h"

// The way every scene change starts: show the loading panel (when there is one), then ask for
// the scene, which opens at the next frame.
void LoadBehindPanel(const sg::ObjectRef& loadingPanel, int sceneIndex);

// Scene changes for buttons that only move between scenes: shows the loading panel (when the
// scene has one) and asks for the scene.
class SceneLink : public sg::Component {
    SG_COMPONENT(SceneLink)
  public:
    sg::ObjectRef Loading;

    void LoadScene(int index);
};
