#include "city/TunnelMan.h"

#include "city/CityHelpers.h"
#include "city/MapMan.h"
#include "city/TopGameMan.h"
#include "city/smallgames_colour_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/media/SpriteRenderer.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

namespace sgd = smallgames;

SG_REGISTER(TunnelMan) {
    r.Field("MyPanel", &TunnelMan::MyPanel);
    r.Field("firstTargetPos", &TunnelMan::firstTargetPos);
    r.Field("Cam1", &TunnelMan::Cam1);
    r.Field("Cam3", &TunnelMan::Cam3);
    r.Field("Cam4", &TunnelMan::Cam4);
    r.Field("AfterUpPanel", &TunnelMan::AfterUpPanel);
    r.Field("man", &TunnelMan::man);
    r.Field("spSuc", &TunnelMan::spSuc);
    r.Field("Points", &TunnelMan::Points);
    r.Field("txt_cost", &TunnelMan::txt_cost);
    r.Field("gg_main_menu", &TunnelMan::gg_main_menu);
    r.Field("gg_menu_bar", &TunnelMan::gg_menu_bar);
    r.Field("txt_steps", &TunnelMan::txt_steps);

    r.Op("GetAllPoints", &TunnelMan::GetAllPoints);
    r.Op("UpdateTunnel", &TunnelMan::UpdateTunnel);
    r.Op("GoToTunnel", &TunnelMan::GoToTunnel);
    r.Op("HideMe", &TunnelMan::HideMe);
    r.Op("InHideMeP1", &TunnelMan::InHideMeP1);
    r.Op("HideReward", &TunnelMan::HideReward);
}

// Reloads the saved count on each call, so callers see the stored value rather than a copy kept
// here. An absent or negative count is treated as 0, which keeps the price and the path marks from
// working with a negative level.
int TunnelMan::StepsTaken() {
    SaveAndLoad::LoadTunnelGameLevel();
    if (!SaveAndLoad::tunnelGameLevel) {
        sg::Log::Write("saved tunnelGameLevel is absent; the tunnel counts no steps taken");
        return 0;
    }
    const int level = SavedNumbers::ReadInt(SaveAndLoad::tunnelGameLevel, "tunnelGameLevel");
    if (level < 0) {
        sg::Log::Write("saved tunnelGameLevel is below 0; the tunnel counts no steps taken");
        return 0;
    }
    return level;
}

// The price grows linearly with the steps already taken: at level 0 it is kFirstStepGold alone, at
// level 3 it is that plus three times kGoldPerStepTaken. The level is widened before the
// multiplication so that a large saved count cannot overflow an int.
long long TunnelMan::StepPrice(int level) {
    return static_cast<long long>(level) * sgd::kGoldPerStepTaken + sgd::kFirstStepGold;
}

void TunnelMan::ShowProgress(int level) {
    kit::SetText(txt_cost, style::Digits(StepPrice(level)));
    kit::SetText(txt_steps, style::Digits(level));
}

void TunnelMan::Start() {
    const int level = StepsTaken();
    GetAllPoints();
    sg::Log::Write("a" + std::to_string(StepPrice(level)));
    sg::Log::Write("level " + std::to_string(level));
    ShowProgress(level);
}

// Marks children 0 to level inclusive, one more than the steps taken: level 0 marks the first
// point, level 3 the first four. It only adds marks and never clears one, so repeating it is
// harmless.
void TunnelMan::GetAllPoints() {
    if (!Points) return;
    const int level = StepsTaken();
    // A path shorter than the steps taken is marked to its end.
    for (int i = 0; i < Points->ChildCount() && i <= level; ++i) {
        sg::GameObject* step = Points->GetChild(i);
        auto* sprite = step->GetComponent<sg::SpriteRenderer>();
        // A child without a sprite is left alone but still uses up an index, so the order of the
        // children is the order of the path.
        if (!sprite) continue;
        if (step->name == sgd::kDotName)
            sprite->SetColor(sgd::kDotTaken);
        else if (step->name == sgd::kMilestoneName)
            sprite->SetSprite(spSuc);
    }
}

// Buys one step. Both checks come before the first store, so a refused step costs nothing.
void TunnelMan::UpdateTunnel() {
    SaveAndLoad::LoadProgress();
    SaveAndLoad::LoadGlory();
    // Energy first: a player short of both hears about the energy.
    const int energy = SavedNumbers::Int(saved::energy);
    if (energy < sgd::kStepEnergy) {
        if (man) man->Massaging(TextPool::kNotEnoughEnergy);
        return;
    }
    const int level = StepsTaken();
    const long long price = StepPrice(level);
    const int gold = SavedNumbers::Int(saved::gold);
    if (gold < price) {
        if (man) man->Massaging(TextPool::kNotEnoughGold);
        return;
    }

    // The gold check above guarantees that the price is no more than the gold held, so this cannot
    // take the gold below zero.
    SavedNumbers::StoreInt(saved::gold, SavedNumbers::AddClamped(gold, -price));
    SavedNumbers::StoreInt(saved::energy, SavedNumbers::AddClamped(energy, -sgd::kStepEnergy));
    const int glory = SavedNumbers::AddInt(saved::glory, sgd::kStepGlory);
    if (man) {
        kit::SetText(man->txt_gloryNumber, style::Digits(glory));
        kit::Show(man->gg_Glory, true);
        man->RecheckGlory();
        man->ShowAnimStar();
        man->ShowAnimMedal();
    }

    // The price was fixed from the old level, so raising the count here affects only the next
    // step. It must be stored before GetAllPoints and StepsTaken below, which read it back from
    // the save.
    SavedNumbers::StoreInt(saved::tunnelGameLevel, SavedNumbers::AddClamped(level, 1));
    sg::Log::Write("b" + std::to_string(price));
    if (man) man->SetAllUiData();
    GetAllPoints();
    ShowProgress(StepsTaken());

    kit::Show(AfterUpPanel, true);
    Invoke(&TunnelMan::HideReward, sgd::kStepRewardFor);
}

void TunnelMan::GoToTunnel() {
    if (sg::Time::timeScale < 1) return;
    // Only from the playing city: over another panel or during the opening, the city's own
    // camera and menus are not the player's to swap.
    if (!city::Playable(scene())) {
        sg::Log::Write("the tunnel opens only while the city is playing");
        if (man) man->ExplainHeldTap();  // the player is told why, where the hold says
        return;
    }
    // Opened again during the flight back up: that flight ends here and the city's camera and
    // interface stay put away (they were put away by the first opening, which knows what was up).
    CancelInvoke(&TunnelMan::InHideMeP1);
    kit::Show(Cam4, false);

    tunnel_.Take(scene());
    // The top bar stays: it shows the gold and energy each step costs.
    MapMan* map = man ? man->mapMan.Get() : nullptr;
    aside_.Hide(map ? map->cityUi : std::vector<sg::ObjectRef>{},
                {MyPanel.Get(), map ? map->gg_panel_titleBar.Get() : nullptr}, {gg_main_menu, gg_menu_bar});
    kit::Show(Cam1, false);
    if (Cam1) Cam1->SetPosition(firstTargetPos);
    kit::Show(Cam3, true);
    kit::Show(MyPanel, true);
    GetAllPoints();
    ShowProgress(StepsTaken());
}

void TunnelMan::HideMe() {
    tunnel_.Release();
    kit::Show(Cam3, false);
    kit::Show(Cam4, true);
    kit::Show(MyPanel, false);
    gameObject().SetActive(false);
    // The delayed step runs on the hidden panel, at the end of the camera's way back.
    Invoke(&TunnelMan::InHideMeP1, sgd::kLeaveTunnelFor);
}

void TunnelMan::InHideMeP1() {
    kit::Show(Cam1, true);
    kit::Show(Cam4, false);
    aside_.Restore();
}

void TunnelMan::HideReward() {
    kit::Show(AfterUpPanel, false);
}
