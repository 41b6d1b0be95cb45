/*
 * Passes a tap on to the game while its item is lit; the game itself compares the colours.
 */
#include "city/RewardOnClick.h"

SG_REGISTER(RewardOnClick) {
    r.Field("man", &RewardOnClick::man);
    r.Field("IsActive", &RewardOnClick::IsActive);
    r.Op("Tapped", &RewardOnClick::Tapped);
}

void RewardOnClick::OnMouseDown() {
    Tapped();
}

void RewardOnClick::Tapped() {
    if (!man || IsActive <= 0) return;
    man->LitItemTapped();
}
