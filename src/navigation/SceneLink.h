#pragma once
#include "platform/core/Engine.h"

// Scene changes for buttons that only move between scenes: shows the loading panel (when the
// scene has one) and asks for the scene.
class SceneLink : public sg::Component {
    SG_COMPONENT(SceneLink)
  public:
    sg::ObjectRef Loading;

    void LoadScene(int index);
};
