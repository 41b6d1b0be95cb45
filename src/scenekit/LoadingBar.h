#pragma once
#include "platform/core/Engine.h"

// The progress bar of a loading panel: while the panel shows, its fill follows the progress of
// the scene load under way (Scenes::BuildProgress), and it starts empty each time the panel is
// shown. The desktop draws a frame when the load begins, so the player sees the bar before the
// scene's build holds the screen (the city takes longest).
class LoadingBar : public sg::Component {
    SG_COMPONENT(LoadingBar)
  public:
    sg::ObjectRef fill;  // the bar's moving part, an Image

    void OnEnable() override;
    void Update() override;
    // Sets the fill of the bar of every shown loading panel of the current scene.
    static void ShowProgress(float fraction);
};
