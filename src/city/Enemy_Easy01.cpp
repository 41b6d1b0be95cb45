#include "city/Enemy_Easy01.h"

#include <algorithm>

#include "city/CityHelpers.h"
#include "city/TopGameMan.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(Enemy_Easy01) {
    r.Field("man", &Enemy_Easy01::man);
    r.Field("reward", &Enemy_Easy01::reward);
    r.Field("audio1", &Enemy_Easy01::audio1);
    r.Field("blood", &Enemy_Easy01::blood);
    r.Field("tempBlood", &Enemy_Easy01::tempBlood);
    r.Field("prg", &Enemy_Easy01::prg);
    r.Field("gg_expload", &Enemy_Easy01::gg_expload);
    r.Op("Tapped", &Enemy_Easy01::Tapped);
    r.Op("SetReward", &Enemy_Easy01::SetReward);
}

void Enemy_Easy01::Start() {
    if (tempBlood < 1) tempBlood = std::max(1, blood);
    if (prg && prg->GetComponent<sg::MeshRenderer>()) barWidth_ = prg->localScale.x;
}

void Enemy_Easy01::OnMouseDown() {
    Tapped();
}

void Enemy_Easy01::Tapped() {
    if (blood <= 0) return;  // already down: a second tap in the same frame pays nothing more
    --blood;
    // In floating point: 2 of 3 taps left is a bar two thirds full, not an empty one.
    const float fill =
        std::clamp(static_cast<float>(blood) / static_cast<float>(std::max(1, tempBlood)), 0.0f, 1.0f);
    kit::SetFill(prg, fill);
    if (barWidth_ > 0) prg->localScale.x = barWidth_ * fill;
    if (auto* hit = audio1 ? audio1->GetComponent<sg::AudioSource>() : nullptr) hit->Play();
    if (blood > 0) return;
    SetReward();
    kit::Show(gg_expload, true);
    gameObject().SetActive(false);
}

void Enemy_Easy01::SetReward() {
    // Money is a decimal number: its fraction stays and the sum is written in the same form.
    SaveAndLoad::LoadMoney();
    const float money = SavedNumbers::ReadDecimal(SaveAndLoad::money, "money") + static_cast<float>(reward);
    SaveAndLoad::money = ValueCodec::FormatDecimal(money);
    SaveAndLoad::SaveMoney();
    TopGameMan* top = man.Get();
    if (!top) return;
    kit::SetText(top->txt_money, style::Digits(city::ShownNumber(SaveAndLoad::money)));
    top->SetAllUiData();
    top->ShowAnimMoney();
}
