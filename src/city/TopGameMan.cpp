/*
 * Opens the city scene, keeps its top bar in step with the saved values, and carries a building
 * upgrade from price check to reward. Start picks the opening view, loads the progress, and then
 * either restores the saved levels or takes the opening hold and schedules the opening story. The
 * values live in SaveAndLoad as optional text, so numbers are read out, changed and stored back as
 * text. An upgrade works on the building named by the shared buildingId, makes its checks before
 * its first change, and redraws the bar after its values are stored. Effects and hints follow
 * later through Invoke.
 */
#include "city/TopGameMan.h"

#include "city/CityHelpers.h"
#include "city/CitySaves.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/city_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

namespace {

// A link of one of the parts the city manager is made of (its top bar, its tools store),
// registered under the city manager's name.
template <class F, class Part>
F TopGameMan::*Own(F Part::*field) {
    // A member inherited from a part has the type "field of that part", even when it is written as
    // &TopGameMan::txt_gold. The cast turns it into a field of TopGameMan, which holds because the
    // part is a base class of it.
    return static_cast<F TopGameMan::*>(field);
}

}  // namespace

// The strings are the names by which scenes and the runner find these members, so renaming a C++
// member must leave its string as it is. Members inherited from the top bar or the tools store go
// through Own.
SG_REGISTER(TopGameMan) {
    r.Field("mapMan", &TopGameMan::mapMan);
    r.Field("translateMan", &TopGameMan::translateMan);
    r.Field("addmann", &TopGameMan::addmann);
    r.Field("manGG", &TopGameMan::manGG);
    r.Field("buildingFirst", &TopGameMan::buildingFirst);
    // GamePlayState is a reference, so the address registered here is that of city::PlayState
    // itself. A script that reads this name sees the state the holds made, not a copy.
    r.Static("GamePlayState", &TopGameMan::GamePlayState);
    r.Static("buildingId", &TopGameMan::buildingId);
    r.Static("firstBuldingIdForCheckClicks", &TopGameMan::firstBuldingIdForCheckClicks);

    r.Op("SetAllUiData", &TopGameMan::SetAllUiData);
    r.Op("ShowAnimMoney", &TopGameMan::ShowAnimMoney);
    r.Op("ShowAnimGem", &TopGameMan::ShowAnimGem);
    r.Op("ShowAnimMedal", &TopGameMan::ShowAnimMedal);
    r.Op("ShowAnimStar", &TopGameMan::ShowAnimStar);
    r.Op("ShowAnimLeague", &TopGameMan::ShowAnimLeague);
    r.Op("ShowAnimTime", &TopGameMan::ShowAnimTime);
    r.Op("Massaging", &TopGameMan::Massaging);
    r.Op("UpdateOrCreateBuildings", &TopGameMan::UpdateOrCreateBuildings);
    r.Op("UpdateBuildingJustLevel", &TopGameMan::UpdateBuildingJustLevel);
    r.Op("LoadAllBuildingDesc", &TopGameMan::LoadAllBuildingDesc);
    r.Op("HideUpdatePanel", &TopGameMan::HideUpdatePanel);
    r.Op("ShowObj", &TopGameMan::ShowObj);
    r.Op("HdeObj", &TopGameMan::HdeObj);
    r.Op("HdeObj2", &TopGameMan::HdeObj2);
    r.Op("ShowObj2", &TopGameMan::ShowObj2);
    r.Op("GoReward", &TopGameMan::GoReward);
    r.Op("ExitReward", &TopGameMan::ExitReward);
    r.Op("GoMainMenu", &TopGameMan::GoMainMenu);
    r.Op("GoStory", &TopGameMan::GoStory);
    r.Op("GoAtt", &TopGameMan::GoAtt);
    r.Op("GoSookht", &TopGameMan::GoSookht);
    r.Op("HideCam1", &TopGameMan::HideCam1);
    r.Op("gamePlayStateChangeStatus", &TopGameMan::gamePlayStateChangeStatus);
    r.Op("FirstEventForExplodeManyBuilding", &TopGameMan::FirstEventForExplodeManyBuilding);
    r.Op("ThiredEventForExplodeAllBuilding", &TopGameMan::ThiredEventForExplodeAllBuilding);
    r.Op("HideManyHelp", &TopGameMan::HideManyHelp);
    r.Op("ExploadAllDelay", &TopGameMan::ExploadAllDelay);
    r.Op("ShowSad", &TopGameMan::ShowSad);
    r.Op("HideHelp_Expload_All", &TopGameMan::HideHelp_Expload_All);
    r.Op("ShowPointerOfHelp", &TopGameMan::ShowPointerOfHelp);
    r.Op("HidePointerOfHelp", &TopGameMan::HidePointerOfHelp);
    r.Op("SecondsEventsForExploadOrDefence", &TopGameMan::SecondsEventsForExploadOrDefence);
    r.Op("ShowHelper", &TopGameMan::ShowHelper);
    r.Op("ExplainHeldTap", &TopGameMan::ExplainHeldTap);
    r.Op("Hide_gg_inMainMenu", &TopGameMan::Hide_gg_inMainMenu);
    r.Op("HideExploadOneHelp", &TopGameMan::HideExploadOneHelp);
    r.Op("UiDefShow", &TopGameMan::UiDefShow);
    r.Op("HideExtraMenusDef", &TopGameMan::HideExtraMenusDef);
    r.Op("GoDefScene", &TopGameMan::GoDefScene);
    r.Op("GoDefModeReload", &TopGameMan::GoDefModeReload);
    r.Op("SetDefOptiion", &TopGameMan::SetDefOptiion);
    r.Op("ShowDefenceDet", &TopGameMan::ShowDefenceDet);
    r.Op("HideDefenceDet", &TopGameMan::HideDefenceDet);
    r.Op("ShowDefenceDue", &TopGameMan::ShowDefenceDue);
    r.Op("HideDefenceDue", &TopGameMan::HideDefenceDue);
    r.Op("SetDateFirstDefence", &TopGameMan::SetDateFirstDefence);
    r.Op("BuyDefenceTool", &TopGameMan::BuyDefenceTool);

    r.Field("txt_level", Own(&TopGameMan::txt_level));
    r.Field("txt_gold", Own(&TopGameMan::txt_gold));
    r.Field("txt_money", Own(&TopGameMan::txt_money));
    r.Field("txt_energy", Own(&TopGameMan::txt_energy));
    r.Field("txt_gloryNumber", Own(&TopGameMan::txt_gloryNumber));
    r.Field("txt_incomePerMin", Own(&TopGameMan::txt_incomePerMin));
    r.Field("img_prg_exp", Own(&TopGameMan::img_prg_exp));
    r.Field("gg_money", Own(&TopGameMan::gg_money));
    r.Field("gg_gem", Own(&TopGameMan::gg_gem));
    r.Field("gg_medal", Own(&TopGameMan::gg_medal));
    r.Field("gg_star", Own(&TopGameMan::gg_star));
    r.Field("gg_time", Own(&TopGameMan::gg_time));
    r.Field("gg_league", Own(&TopGameMan::gg_league));
    // gg_menubar and gg_menuBar differ in one letter's case and are two separate links. Start
    // hides the first for the defence view and shows the second for a saved city, so mixing them
    // up changes the wrong object.
    r.Field("gg_menubar", &TopGameMan::gg_menubar);
    r.Field("gg_menuBar", &TopGameMan::gg_menuBar);
    r.Field("gg_topMenu", &TopGameMan::gg_topMenu);
    r.Field("gg_MainMenuUpdate", &TopGameMan::gg_MainMenuUpdate);
    r.Field("MainCamm", &TopGameMan::MainCamm);
    r.Field("gg_camFirst", &TopGameMan::gg_camFirst);
    r.Field("gg_Maincam", &TopGameMan::gg_Maincam);
    r.Field("Loading_panel", &TopGameMan::Loading_panel);
    r.Field("MassageMan", &TopGameMan::MassageMan);
    r.Field("gg_uiPanelReward", &TopGameMan::gg_uiPanelReward);
    r.Field("gg_Glory", &TopGameMan::gg_Glory);
    r.Field("TunnelObj", &TopGameMan::TunnelObj);
    r.Field("gg_ic_reward", &TopGameMan::gg_ic_reward);
    r.Field("gg_inMainMenu", &TopGameMan::gg_inMainMenu);
    r.Field("gg_inBuildingHelp", &TopGameMan::gg_inBuildingHelp);
    r.Field("gg_Helper", &TopGameMan::gg_Helper);
    r.Field("help_start", &TopGameMan::help_start);
    r.Field("help_Expload_Many", &TopGameMan::help_Expload_Many);
    r.Field("help_Expload_All", &TopGameMan::help_Expload_All);
    r.Field("help_Expload_One", &TopGameMan::help_Expload_One);
    r.Field("gg_sad", &TopGameMan::gg_sad);
    r.Field("gg_HelpMainForCreate", &TopGameMan::gg_HelpMainForCreate);
    r.Field("help_kashti", &TopGameMan::help_kashti);
    r.Field("help_underGround", &TopGameMan::help_underGround);
    r.Field("help_story", &TopGameMan::help_story);
    r.Field("WordGameTent", &TopGameMan::WordGameTent);
    r.Field("gg_defPogress", &TopGameMan::gg_defPogress);
    r.Field("gg_defPogress_parent", &TopGameMan::gg_defPogress_parent);
    r.Field("gg_DefAttack", &TopGameMan::gg_DefAttack);
    r.Field("gg_defDet", &TopGameMan::gg_defDet);
    r.Field("gg_camDef", &TopGameMan::gg_camDef);
    r.Field("gg_ObjDef", &TopGameMan::gg_ObjDef);
    r.Field("gg_UiDef", &TopGameMan::gg_UiDef);
    r.Field("gg_UiDefLater", &TopGameMan::gg_UiDefLater);
    r.Field("gg_defToolsStore", Own(&TopGameMan::gg_defToolsStore));
    r.Field("gg_defToolsStore_Cost", Own(&TopGameMan::gg_defToolsStore_Cost));
    r.Field("gg_defToolsBuy", Own(&TopGameMan::gg_defToolsBuy));
    r.Field("gg_defToolsPrice", Own(&TopGameMan::gg_defToolsPrice));
    r.Field("gg_defToolsMark", Own(&TopGameMan::gg_defToolsMark));
    r.Field("IdleLevel", &TopGameMan::IdleLevel);
    r.Field("IsInReward", &TopGameMan::IsInReward);
    r.Field("InModeDef", &TopGameMan::InModeDef);
    r.Field("AllIncomes", Own(&TopGameMan::AllIncomes));
    r.Field("restoredCity", &TopGameMan::restoredCity);
}

// --- Scene start --------------------------------------------------------------------------------

void TopGameMan::Start() {
    // The time scale is static and outlives a scene, so a value left by an earlier scene would
    // otherwise carry on into the city.
    sg::Time::timeScale = 1;

    // Both values are read before the defaults are set. A value not yet read looks the same as one
    // that was never saved, and the default "0" would then replace the player's own.
    SaveAndLoad::LoadHelperState();
    SaveAndLoad::LoadDefToday();
    // Present and empty are treated alike by the city: both get "0" written.
    SavedNumbers::SetDefault(saved::HelperState, "0");
    SavedNumbers::SetDefault(saved::DefToday, "0");

    // The opening view: the intro camera, or for a player past the first stages the defence view.
    if (SavedNumbers::ReadInt(SaveAndLoad::HelperState, "HelperState") < citydata::kStageDefenceShown) {
        // The intro camera gives way to the main one when HideCam1 runs, kIntroCameraFor later.
        kit::Show(gg_camFirst, true);
        Invoke(&TopGameMan::HideCam1, citydata::kIntroCameraFor);
    } else {
        const int def = SavedNumbers::ReadInt(SaveAndLoad::DefToday, "DefToday");
        kit::Show(gg_defPogress_parent, true);
        // The fill is a fraction of kReadinessFull: a DefToday of half that amount gives 0.5.
        kit::SetFill(gg_defPogress, static_cast<float>(def) / citydata::kReadinessFull);
        // Full readiness replaces the intro: the defence camera and objects come on, the menus go
        // off, and HideCam1 is not scheduled. The defence card and the second hiding of the menus
        // come later through Invoke.
        if (def >= citydata::kReadinessFull) {
            kit::Show(gg_camDef, true);
            kit::Show(gg_ObjDef, true);
            kit::Show(gg_topMenu, false);
            kit::Show(gg_menubar, false);
            Invoke(&TopGameMan::UiDefShow, citydata::kDefencePanelAfter);
            Invoke(&TopGameMan::HideExtraMenusDef, citydata::kDefenceMenusHideAfter);
            // From here ShowDefenceDue returns at once, and an upgrade no longer shows
            // gg_DefAttack.
            InModeDef = 1;
        } else {
            kit::Show(gg_camFirst, true);
            Invoke(&TopGameMan::HideCam1, citydata::kIntroCameraFor);
        }
    }

    // The steps below read what is loaded here, above all buildings_levels, whose presence tells a
    // saved city from a new game.
    SaveAndLoad::LoadProgress();
    SaveAndLoad::LoadGlory();
    SaveAndLoad::LoadScores();
    city::PrepareStartValues();

    if (SaveAndLoad::buildings_levels) kit::Show(gg_menuBar, true);

    // This has to come before the test below. A list recovered here counts as a saved city;
    // without it the opening story would run and write level 0 for the whole city.
    city::RestoreLostLevelList();
    restoredCity = SaveAndLoad::buildings_levels.has_value();
    if (restoredCity) {
        if (mapMan) mapMan->ChangeIdleOrWar(1);
        LoadAllBuildingDesc();
    } else {
        // A new game is not playable until its opening story has run.
        opening_.Take(scene());
        // The hold just taken lasts through a chain of delayed calls:
        // FirstEventForExplodeManyBuilding, ThiredEventForExplodeAllBuilding, ExploadAllDelay and
        // finally HideHelp_Expload_All, which releases it. Breaking any link of that chain leaves
        // the city held.
        if (mapMan) mapMan->ChangeIdleOrWar(0);
        kit::Show(help_start, true);
        Invoke(&TopGameMan::FirstEventForExplodeManyBuilding, citydata::kOpeningBombingAfter);
        // The starting money is raised now, not with the other starting values in the delayed
        // story step, so it is in place when SetAllUiData runs below. RaiseTo leaves a larger
        // amount alone.
        SavedNumbers::RaiseTo(saved::money, citydata::kNewGameMoney);
    }

    // The play state is worked out after the branch above, so a new game's opening hold already
    // counts when Playable is asked.
    city::RefreshPlayState(scene());
    SetAllUiData();

    if (city::Playable(scene())) {
        // kEventFlag is used as an index, so the list must be longer than it; a scene with a
        // shorter list goes without the flag.
        if (mapMan && mapMan->EventObject.size() > citydata::kEventFlag)
            kit::Show(mapMan->EventObject[citydata::kEventFlag], true);
        kit::Show(TunnelObj, true);
    }

    // The level is tested for presence before it is read. With the default IdleLevel of 10, a
    // saved level of 9 changes nothing and 10 calls IdleSceneSet, after ChangeIdleOrWar has
    // already had its turn.
    if (SaveAndLoad::level && SavedNumbers::ReadInt(SaveAndLoad::level, "level") >= IdleLevel && mapMan)
        mapMan->IdleSceneSet();
}

// --- Top bar and effects ------------------------------------------------------------------------

void TopGameMan::SetAllUiData() {
    ShowSavedValues(mapMan.Get());
}

// This and the effect methods below take no arguments, so that Invoke can schedule them and the
// scene can call them by name.
void TopGameMan::ShowAnimMoney() {
    PlayEffect(gg_money);
}
void TopGameMan::ShowAnimGem() {
    PlayEffect(gg_gem);
}
void TopGameMan::ShowAnimMedal() {
    PlayEffect(gg_medal);
}
void TopGameMan::ShowAnimStar() {
    PlayEffect(gg_star);
}
void TopGameMan::ShowAnimLeague() {
    PlayEffect(gg_league);
}
void TopGameMan::ShowAnimTime() {
    PlayEffect(gg_time);
}

// idMass picks a text from the message pool; callers pass TextPool constants such as
// kNotEnoughMoney.
void TopGameMan::Massaging(int idMass) {
    ShowPoolMessage(MassageMan.Get(), translateMan.Get(), idMass);
}

// A scene without the glory panel, or with a panel that lacks the component, is left alone. The
// panel reads the saved glory, so store the new value before calling this.
void TopGameMan::RecheckGlory() {
    if (GloryManAll* panel = gg_Glory ? gg_Glory->GetComponent<GloryManAll>() : nullptr)
        panel->CheckingGloryUi();
}

// --- Upgrades -----------------------------------------------------------------------------------

void TopGameMan::LoadAllBuildingDesc() {
    city::ShowSavedLevels(mapMan.Get());
}

// Upgrades the building in buildingId by one level. A missing entry, a missing building, too low a
// city level or too little money ends the method before anything is changed, so a refusal costs
// nothing and leaves the panel open.
void TopGameMan::UpdateOrCreateBuildings() {
    const int i = buildingId;
    // Priced and written from the saved list only.
    auto entries = city::SavedLevelList();
    // The index is checked twice, here against the saved list and below against the buildings in
    // the scene, because the saved list covers the whole city even when a scene shows fewer
    // buildings.
    if (!entries || i < 0 || i >= static_cast<int>(entries->size())) {
        sg::Log::Write("no saved level for building " + std::to_string(i) + "; nothing built");
        return;
    }
    const auto buildings = mapMan ? mapMan->Buildings() : std::vector<OnBuildingMan*>{};
    OnBuildingMan* b = i < static_cast<int>(buildings.size()) ? buildings[i] : nullptr;
    if (!b) {
        sg::Log::Write("no building " + std::to_string(i) + " in the city; nothing built");
        return;
    }

    // n is the level being bought, and the price grows with it. For a building at level 2 with a
    // firstCost_toCreate of 200, n is 3 and the cost 600.
    const int n = SavedNumbers::AddClamped(city::LevelEntry(*entries, i), 1);
    // In 64 bits: N x price must never wrap into a cheap or negative price.
    const long long cost = static_cast<long long>(n) * b->firstCost_toCreate;
    const float money = SavedNumbers::ReadDecimal(SaveAndLoad::money, "money");
    const int energy = SavedNumbers::ReadInt(SaveAndLoad::energy, "energy");
    sg::Log::Write("cost : " + std::to_string(cost));

    // The city level is checked before the money, so a player short of both is told about the
    // level.
    int level = SavedNumbers::ReadInt(SaveAndLoad::level, "level");
    if (level < b->firstCityLevel_toCreate) {
        sg::Log::Write("not enoghf level");
        Massaging(TextPool::kCityLevelTooLow);
        return;
    }
    // Comparing as doubles avoids rounding the cost to a float first. Money exactly equal to the
    // cost is enough.
    if (static_cast<double>(cost) > static_cast<double>(money)) {
        sg::Log::Write("not enoghf money");
        Massaging(TextPool::kNotEnoughMoney);
        return;
    }

    (*entries)[i] = ValueCodec::FormatInt(n);
    // The building takes the new level now, while the changed list is not stored until
    // SaveLevelList near the end.
    b->building_level = n;
    if (sg::GameObject* effect = b->BuildEffect()) {
        // Hidden and shown again, so the effect starts over.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    b->ShowRuined(false);

    const float nf = static_cast<float>(n);
    const float paid = money - static_cast<float>(cost);
    // The upgrade pays back a reward that also grows with the level. With 1000 money, a cost of
    // 600, a MoneyReward_forUp of 50 and n at 3, the player ends with 1000 - 600 + 150 = 550. The
    // log line below shows the 400 from before the reward.
    SaveAndLoad::money = ValueCodec::FormatDecimal(paid + b->MoneyReward_forUp * nf);
    sg::Log::Write("money new : " + ValueCodec::FormatDecimal(paid));
    SaveAndLoad::SaveMoney();

    // Building from level 0 makes n equal to 1 and earns the first-build glory; later levels earn
    // the upgrade glory. RecheckGlory has to follow, or the panel keeps showing the old figure.
    SavedNumbers::AddInt(saved::glory, n == 1 ? citydata::kFirstBuildGlory : citydata::kUpgradeGlory);
    kit::Show(gg_Glory, true);
    RecheckGlory();
    // ShowHelper reads lastUpgradeExp and lastUpgradeRaisedLevel, which are set further down. It
    // must stay delayed: a direct call here would describe the previous upgrade.
    Invoke(&TopGameMan::ShowHelper, citydata::kLevelUpHelperAfter);

    // The score is read again first, so the points are added to the stored total.
    SaveAndLoad::LoadScores();
    SavedNumbers::AddInt(saved::Scores, citydata::kUpgradeScore);

    // At most one city level per upgrade; what is left over stays as experience.
    float exp = SavedNumbers::ReadDecimal(SaveAndLoad::exp, "exp") + b->EXPReward_forUp * nf;
    // The span belongs to the level held before this upgrade, so it must be taken before level
    // changes.
    const float span = citydata::ExpSpan(level);
    lastUpgradeExp = static_cast<int>(b->EXPReward_forUp * nf);
    // Reaching the span exactly is enough. With a span of 100, 90 experience and a gain of 30, the
    // total of 120 raises the level and leaves 20. A total of 250 also raises it once and leaves
    // 150, which counts towards the next upgrade.
    lastUpgradeRaisedLevel = exp >= span;
    if (lastUpgradeRaisedLevel) {
        exp -= span;
        level = SavedNumbers::AddClamped(level, 1);
    }

    SavedNumbers::StoreInt(saved::energy, SavedNumbers::AddClamped(energy, -citydata::kUpgradeEnergy));
    // Experience and level are stored together, since the span taken off one is what paid for the
    // step in the other. Saving just one of them would lose or double that progress.
    SaveAndLoad::exp = ValueCodec::FormatDecimal(exp);
    SaveAndLoad::SaveExp();
    SaveAndLoad::level = ValueCodec::FormatInt(level);
    SaveAndLoad::SaveLevel();

    // The collect stamp is renewed with each completed upgrade, in the same form the opening story
    // writes it.
    SaveAndLoad::buildings_collects = city::CollectStampNow();
    SaveAndLoad::SaveBuildings_collects();

    sg::Log::Write("mm i" + *SaveAndLoad::money);
    // Each effect has its own delay and starts after this method has returned, when the new values
    // are already stored.
    Invoke(&TopGameMan::ShowAnimMoney, citydata::kMoneyEffectAfter);
    Invoke(&TopGameMan::ShowAnimMedal, citydata::kMedalEffectAfter);
    Invoke(&TopGameMan::ShowAnimStar, citydata::kStarEffectAfter);
    Invoke(&TopGameMan::ShowAnimLeague, citydata::kLeagueEffectAfter);

    // AddInt returns the new total, so the bar is filled from the sum after this upgrade. It also
    // leaves DefToday set, which the log line below relies on when it reads through the optional.
    const int def = SavedNumbers::AddInt(saved::DefToday, citydata::kUpgradeReadiness);
    sg::Log::Write("pppp" + *SaveAndLoad::DefToday);
    kit::SetFill(gg_defPogress, static_cast<float>(def) / citydata::kReadinessFull);
    // Outside defence mode the marker appears once readiness is full; in defence mode the mission
    // is already on offer.
    if (InModeDef == 0 && def >= citydata::kReadinessFull) kit::Show(gg_DefAttack, true);

    // Scores go out just for a player with a saved name. A scene without a sender logs that and
    // the upgrade goes on.
    SaveAndLoad::LoadUserName();
    if (SaveAndLoad::UserName) {
        if (addmann)
            addmann->UpdateScores();
        else
            sg::Log::Write("no score sender in the city; the score goes up next time");
    }

    // The bar is drawn from the saved values, so this waits until money, energy, experience and
    // level are stored.
    SetAllUiData();

    city::SaveLevelList(*entries);

    // The same closing steps as HideUpdatePanel. The refusals above return before this point, so
    // their message appears with the panel still open and its hold in place.
    if (mapMan) mapMan->HideUpdateMainMenu();
    upgradePanel_.ReleaseAfter(citydata::kInputReturnDelay);
}

// Takes the level first and the building second. Unlike an upgrade it charges nothing, gives no
// reward and does not redraw the top bar.
void TopGameMan::UpdateBuildingJustLevel(int number, int id) {
    city::WriteLevel(number, id);
}
