#include "wordgame/EnergyGoldView.h"

#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/ValueCodec.h"

SG_REGISTER(EnergyGoldView) {
    r.Field("shownEnergy", &EnergyGoldView::shownEnergy);
    r.Field("shownGold", &EnergyGoldView::shownGold);
    r.Op("Refresh", &EnergyGoldView::Refresh);
}

namespace {

// A saved number as the display shows it: its whole part (as money and gold are read), or 0
// for text that is absent or not a number. The game's readers log such text; the display only
// shows it, every frame, so it stays quiet.
int Shown(const std::optional<std::string>& saved) {
    if (!saved) return 0;
    return ValueCodec::ParseWhole(*saved).value_or(0);
}

}  // namespace

void EnergyGoldView::OnEnable() {
    // Shown again (the board reopened, the map came back): write what the values are now.
    written_ = false;
    Refresh();
}

void EnergyGoldView::LateUpdate() {
    // After the frame's spending and paying.
    if (written_ && energySeen_ == SaveAndLoad::energy && goldSeen_ == SaveAndLoad::gold) return;
    Refresh();
}

void EnergyGoldView::Refresh() {
    energySeen_ = SaveAndLoad::energy;
    goldSeen_ = SaveAndLoad::gold;
    written_ = true;
    shownEnergy = Shown(energySeen_);
    shownGold = Shown(goldSeen_);
    kit::SetText(txt_energy, style::Digits(shownEnergy));
    kit::SetText(txt_gold, style::Digits(shownGold));
}
