#pragma once
#include <optional>
#include <string>

#include "platform/core/Engine.h"

// The player's energy and gold as numbers, on the level map and on the board. It follows the
// saved values in memory, so whatever spends or pays them (entering a level, the gold help, a
// reward) shows at once without telling it. Text that is not a number shows 0; the saved text is
// left as it is.
class EnergyGoldView : public sg::Component {
    SG_COMPONENT(EnergyGoldView)
  public:
    sg::ObjectRef txt_energy, txt_gold;  // with a Text each
    int shownEnergy = 0;
    int shownGold = 0;

    void OnEnable() override;
    void LateUpdate() override;
    void Refresh();

  private:
    // The saved texts last shown; a change to either writes both numbers again.
    std::optional<std::string> energySeen_, goldSeen_;
    bool written_ = false;
};
