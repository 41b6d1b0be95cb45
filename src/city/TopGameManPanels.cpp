// The city manager's buttons and panels, its defence view and its defence tools panel.
#include <algorithm>

#include "city/MapMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/device/Random.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"

// --- Buttons ------------------------------------------------------------------------------------

void TopGameMan::HideUpdatePanel() {
    // The panel goes at once but its hold is given back kInputReturnDelay later, so the city stays
    // closed to taps for that moment.
    if (mapMan) mapMan->HideUpdateMainMenu();
    upgradePanel_.ReleaseAfter(citydata::kInputReturnDelay);
}

void TopGameMan::HoldForUpgradePanel() {
    upgradePanel_.Take(scene());
}

// All panels shown this way share one hold, and the list records which of them are still open.
// Show A and B, then hide A: B is still listed and the hold stays. Hiding B empties the list and
// releases it.
void TopGameMan::ShowObj(sg::ObjectRef gg) {
    kit::Show(gg, true);
    if (gg && std::find(heldByShowObj_.begin(), heldByShowObj_.end(), gg) == heldByShowObj_.end())
        heldByShowObj_.push_back(gg);
    shownPanels_.Take(scene());
}

// Either hide: a panel that ShowObj showed no longer holds the city once it is hidden. A panel
// it did not show gives back nothing, however it is hidden.
void TopGameMan::HdeObj(sg::ObjectRef gg) {
    kit::Show(gg, false);
    std::erase(heldByShowObj_, gg);
    if (heldByShowObj_.empty()) shownPanels_.Release();
}

void TopGameMan::HdeObj2(sg::ObjectRef gg) {
    HdeObj(gg);
}

// Shows an object without holding the city or listing it, so the city stays open to taps behind
// it.
void TopGameMan::ShowObj2(sg::ObjectRef gg) {
    kit::Show(gg, true);
}

void TopGameMan::GoReward() {
    // The game object is switched on before ResetGame, so the reset runs on an active game.
    if (manGG) manGG->gameObject().SetActive(true);
    kit::Show(gg_menubar, false);
    kit::Show(MainCamm, false);
    if (manGG) manGG->ResetGame();
    IsInReward = true;
    kit::Show(gg_ic_reward, false);
}

// Undoes GoReward step by step, and also closes the reward panel, which GoReward does not open
// itself.
void TopGameMan::ExitReward() {
    if (manGG) manGG->gameObject().SetActive(false);
    kit::Show(gg_menubar, true);
    kit::Show(MainCamm, true);
    kit::Show(gg_uiPanelReward, false);
    IsInReward = false;
    kit::Show(gg_ic_reward, true);
}

void TopGameMan::GoMainMenu() {
    LoadBehindPanel(Loading_panel, MenuScene);
}
void TopGameMan::GoStory() {
    LoadBehindPanel(Loading_panel, WordScene);
}
void TopGameMan::GoAtt() {
    LoadBehindPanel(Loading_panel, AttackScene);
}
void TopGameMan::GoSookht() {
    LoadBehindPanel(Loading_panel, SookhtScene);
}

// Runs by Invoke when the intro view has had its time; Start and SetDefOptiion both schedule it.
void TopGameMan::HideCam1() {
    kit::Show(gg_camFirst, false);
    kit::Show(gg_Maincam, true);
}

// Releases at once, with no delay, and hides nothing. The list is cleared along with the hold,
// because a leftover entry would stop HdeObj from releasing the hold of a panel shown later.
void TopGameMan::gamePlayStateChangeStatus() {
    upgradePanel_.Release();
    heldByShowObj_.clear();
    shownPanels_.Release();
}

// --- Defence view -------------------------------------------------------------------------------

void TopGameMan::UiDefShow() {
    kit::Show(gg_UiDef, true);
}

// gg_menubar was already hidden when the defence view began. This later pass covers its having
// been shown again meanwhile, and takes gg_MainMenuUpdate away too.
void TopGameMan::HideExtraMenusDef() {
    kit::Show(gg_menubar, false);
    kit::Show(gg_MainMenuUpdate, false);
}

void TopGameMan::SetDefOptiion() {
    // Both ends are included, so r is 0, 1 or 2: the first two give the intro and 2 gives the
    // defence view.
    const int r = sg::Random::Int(0, 2);
    if (r < 2) {
        kit::Show(gg_camFirst, true);
        Invoke(&TopGameMan::HideCam1, citydata::kIntroCameraFor);
        sg::Log::Write("Idle000");
        return;
    }
    kit::Show(gg_camDef, true);
    kit::Show(gg_ObjDef, true);
    kit::Show(gg_topMenu, false);
    kit::Show(gg_menubar, false);
    Invoke(&TopGameMan::UiDefShow, citydata::kDefencePanelAfter);
    Invoke(&TopGameMan::HideExtraMenusDef, citydata::kOptionMenusHideAfter);
    // Replaces the readiness gathered so far instead of adding to it, and saves it at once so that
    // it outlasts this visit.
    SaveAndLoad::DefToday = citydata::kOptionReadiness;
    SaveAndLoad::SaveDefToday();
    sg::Log::Write("def000");
}

void TopGameMan::GoDefScene() {
    LoadBehindPanel(Loading_panel, DefenceScene);
}

// Loads the city again, so Start runs afresh and chooses the defence view if the saved readiness
// is full.
void TopGameMan::GoDefModeReload() {
    LoadBehindPanel(Loading_panel, CityScene);
}

void TopGameMan::ShowDefenceDue() {
    if (InModeDef != 0) return;  // defence mode shows the card itself, with no way to put it off
    kit::Show(gg_UiDef, true);
    kit::Show(gg_UiDefLater, true);
    defenceDue_.Take(scene());
}

// Closes the card together with its "Later" part, so that the part does not linger when the card
// is next shown by UiDefShow.
void TopGameMan::HideDefenceDue() {
    kit::Show(gg_UiDef, false);
    kit::Show(gg_UiDefLater, false);
    defenceDue_.ReleaseAfter(citydata::kInputReturnDelay);
}

// --- Defence tools ------------------------------------------------------------------------------

void TopGameMan::ShowDefenceDet() {
    kit::Show(gg_defDet, true);
    tools_.Take(scene());
    // The tools are marked again each time the panel opens, so it reflects the saved choice.
    SetDateFirstDefence();
}

void TopGameMan::HideDefenceDet() {
    kit::Show(gg_defDet, false);
    tools_.ReleaseAfter(citydata::kInputReturnDelay);
}

void TopGameMan::SetDateFirstDefence() {
    ShowTools();
}

void TopGameMan::BuyDefenceTool(int i) {
    // Lack of money is the one refusal the player is told about; an unknown or retired tool ends
    // quietly. After a completed purchase the tools are drawn again, and the top bar too, since
    // the money has changed.
    switch (Buy(i)) {
        case Purchase::NotEnoughMoney:
            Massaging(TextPool::kNotEnoughMoney);
            return;
        case Purchase::NoSuchTool:
        case Purchase::Retired:
            return;
        case Purchase::Done:
            break;
    }
    ShowTools();
    SetAllUiData();
    PlayPurchaseSound();
}
