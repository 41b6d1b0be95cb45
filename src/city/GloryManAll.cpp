#include "city/GloryManAll.h"

#include "city/CityHelpers.h"
#include "city/CityHold.h"
#include "city/city_data.h"
#include "navigation/SceneIndex.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

SG_REGISTER(GloryManAll) {
    r.Op("CheckingGloryUi", &GloryManAll::CheckingGloryUi);
    r.Op("GoToAttack", &GloryManAll::GoToAttack);
    r.Op("HideGG", &GloryManAll::HideGG);
    r.Op("BlockCityTaps", &GloryManAll::BlockCityTaps);
    r.Field("txt_glory_number", &GloryManAll::txt_glory_number);
    r.Field("gg_btn_attack", &GloryManAll::gg_btn_attack);
    r.Field("gg_btn_waiting", &GloryManAll::gg_btn_waiting);
    r.Field("gg_glory", &GloryManAll::gg_glory);
    r.Field("gg_dimmer", &GloryManAll::gg_dimmer);
}

void GloryManAll::Start() {
    SaveAndLoad::LoadGlory();
    if (!SaveAndLoad::glory) SavedNumbers::StoreInt(saved::glory, 0);
    CheckingGloryUi();
}

void GloryManAll::CheckingGloryUi() {
    SaveAndLoad::LoadGlory();
    kit::SetText(txt_glory_number, style::Digits(city::ShownNumber(SaveAndLoad::glory)));
    const int glory = SavedNumbers::ReadInt(SaveAndLoad::glory, "glory");
    if (glory < kAttackGlory) {
        kit::Show(gg_btn_attack, false);
        kit::Show(gg_btn_waiting, true);
        // No invitation any more (the glory was spent): nothing to hold the city for.
        CancelInvoke(&GloryManAll::BlockCityTaps);
        invitation_.Release();
        ShowDimmer();
        return;
    }
    kit::Show(gg_btn_attack, true);
    kit::Show(gg_btn_waiting, false);
    // The invitation holds the city while it is in front; one pending hold is enough.
    CancelInvoke(&GloryManAll::BlockCityTaps);
    Invoke(&GloryManAll::BlockCityTaps, kHoldCityAfter);
}

void GloryManAll::BlockCityTaps() {
    // Closed in the meantime: nothing is in front to hold the city for.
    if (gg_glory && !gg_glory->ActiveInHierarchy()) return;
    invitation_.Take(scene(), citydata::text::kTapsWait.In(style::Language()));
    ShowDimmer();
}

void GloryManAll::HideGG() {
    kit::Show(gg_glory, false);
    // A hold still on its way would land after this close and leave the city deaf to taps.
    CancelInvoke(&GloryManAll::BlockCityTaps);
    invitation_.ReleaseAfter(citydata::kInputReturnDelay);
    ShowDimmer();
}

void GloryManAll::ShowDimmer() {
    // The dimmer goes with the front part at once; the city's taps come back a moment later.
    kit::Show(gg_dimmer, invitation_.Taken() && (!gg_glory || gg_glory->activeSelf()));
}

void GloryManAll::GoToAttack() {
    SaveAndLoad::LoadHelperState();
    if (SavedNumbers::ReadInt(SaveAndLoad::HelperState, "HelperState") <= 0)
        SavedNumbers::StoreInt(saved::HelperState, kStageAttackSeen);
    sg::Scenes::Load(AttackScene);
}
