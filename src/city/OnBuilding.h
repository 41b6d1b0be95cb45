#pragma once
#include "platform/core/Engine.h"

class OnBuildingMan;

// Taps on a building's tappable object: a press and release without a camera drag opens the
// building's upgrade panel.
class OnBuilding : public sg::Component {
    SG_COMPONENT(OnBuilding)
  public:
    sg::Ref<OnBuildingMan> MainParent;
    sg::Vec3 camPosition;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void GoToBuilding();

    // Fills and shows the upgrade panel of a building (also used by the map and tests).
    static void OpenUpgradePanel(OnBuildingMan& building);
};
