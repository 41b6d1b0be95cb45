#include "city/RewardOnClick.h"

#include "city/RewardMan.h"

SG_REGISTER(RewardOnClick) {
    r.Field("man", &RewardOnClick::man);
    r.Field("IsActive", &RewardOnClick::IsActive);
    r.Op("Tapped", &RewardOnClick::Tapped);
}

void RewardOnClick::OnMouseDown() {
    Tapped();
}

void RewardOnClick::Tapped() {
    RewardMan* game = man.Get();
    if (!game || IsActive <= 0) return;
    if (game->colorSelectedForMainItem == game->colorSelectedForItem) game->AfterClickEvent();
}
