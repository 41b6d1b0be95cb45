#pragma once
#include "platform/core/Engine.h"

namespace city {

// What the city's map and its buildings ask of the city manager (TopGameMan): the top bar shown
// again after a change of the saved values, a building's saved level written, the upgrade
// panel's hold, a held tap explained, and the tutorial's hints put away.
class CityTop : public sg::Component {
  public:
    // The top bar shows the saved values again.
    virtual void SetAllUiData() = 0;
    // Writes building `id`'s saved level as `number`, from the file's list.
    virtual void UpdateBuildingJustLevel(int number, int id) = 0;
    // The first area's button was pressed: the hint in the menu gives way to the one on the building.
    virtual void Hide_gg_inMainMenu() = 0;
    // The hint over the single demolition is put away.
    virtual void HideExploadOneHelp() = 0;
    // The upgrade panel opens: it holds the city until it closes.
    virtual void HoldForUpgradePanel() = 0;
    // A tap that a hold kept from the city: says why nothing opens.
    virtual void ExplainHeldTap() = 0;
    // The tutorial's first building was opened: its pointer has done its job.
    virtual void HideBuildingHint() = 0;
};

}  // namespace city
