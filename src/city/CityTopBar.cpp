/*
 * Brings the top bar in line with the save files and sets off reward sparks. A refresh runs the
 * loads first, then turns the loaded texts into labels and the experience bar, and last asks the
 * map for its income.
 */
#include "city/CityTopBar.h"

#include "city/CityHelpers.h"
#include "city/MapMan.h"
#include "city/city_data.h"
#include "platform/base/Log.h"
#include "scenekit/ObjHider.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

namespace city {

void CityTopBar::ShowSavedValues(const MapMan* map) {
    SaveAndLoad::LoadProgress();
    SaveAndLoad::LoadGlory();
    SaveAndLoad::LoadDefToday();
    if (!SaveAndLoad::level) return;

    const int level = SavedNumbers::ReadInt(SaveAndLoad::level, "level");
    kit::SetText(txt_level, style::Digits(ShownNumber(SaveAndLoad::level)));
    // The bar is the share of this level's span: 30 exp over a span of 120 fills 0.25.
    kit::SetFill(img_prg_exp, SavedNumbers::ReadDecimal(SaveAndLoad::exp, "exp") / citydata::ExpSpan(level));
    kit::SetText(txt_gold, style::Digits(ShownNumber(SaveAndLoad::gold)));
    kit::SetText(txt_money, style::Digits(ShownNumber(SaveAndLoad::money)));
    kit::SetText(txt_energy, style::Digits(ShownNumber(SaveAndLoad::energy)));
    kit::SetText(txt_gloryNumber, style::Digits(ShownNumber(SaveAndLoad::glory)));
    sg::Log::Write("money : " + SaveAndLoad::money.value_or(""));
    sg::Log::Write("gold  ;  " + SaveAndLoad::gold.value_or(""));

    // Without a map the income shows as 0.
    AllIncomes = map ? map->Income() : 0.0f;
    kit::SetText(txt_incomePerMin, style::Digits(ValueCodec::FormatDecimal(AllIncomes)));
}

void CityTopBar::PlayEffect(const sg::ObjectRef& group) {
    if (!group) return;
    // Sparks that have hidden themselves are inactive, so the search must include inactive
    // children.
    for (ObjHider* spark : group->GetComponentsInChildren<ObjHider>(true))
        spark->gameObject().SetActive(true);
}

}  // namespace city
