#include "city/TopGameMan.h"

#include <algorithm>

#include "city/CityHelpers.h"
#include "city/GloryManAll.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/city_data.h"
#include "city/city_defence_tools.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Prefs.h"
#include "platform/device/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/CameraDragController.h"
#include "scenekit/MassageMan.h"
#include "scenekit/ObjHider.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(TopGameMan) {
    r.Field("mapMan", &TopGameMan::mapMan);
    r.Field("translateMan", &TopGameMan::translateMan);
    r.Field("addmann", &TopGameMan::addmann);
    r.Field("manGG", &TopGameMan::manGG);
    r.Field("buildingFirst", &TopGameMan::buildingFirst);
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

    r.Field("txt_level", &TopGameMan::txt_level);
    r.Field("txt_gold", &TopGameMan::txt_gold);
    r.Field("txt_money", &TopGameMan::txt_money);
    r.Field("txt_energy", &TopGameMan::txt_energy);
    r.Field("txt_gloryNumber", &TopGameMan::txt_gloryNumber);
    r.Field("txt_incomePerMin", &TopGameMan::txt_incomePerMin);
    r.Field("img_prg_exp", &TopGameMan::img_prg_exp);
    r.Field("gg_money", &TopGameMan::gg_money);
    r.Field("gg_gem", &TopGameMan::gg_gem);
    r.Field("gg_medal", &TopGameMan::gg_medal);
    r.Field("gg_star", &TopGameMan::gg_star);
    r.Field("gg_time", &TopGameMan::gg_time);
    r.Field("gg_league", &TopGameMan::gg_league);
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
    r.Field("gg_defToolsStore", &TopGameMan::gg_defToolsStore);
    r.Field("gg_defToolsStore_Cost", &TopGameMan::gg_defToolsStore_Cost);
    r.Field("gg_defToolsBuy", &TopGameMan::gg_defToolsBuy);
    r.Field("gg_defToolsPrice", &TopGameMan::gg_defToolsPrice);
    r.Field("gg_defToolsMark", &TopGameMan::gg_defToolsMark);
    r.Field("IdleLevel", &TopGameMan::IdleLevel);
    r.Field("IsInReward", &TopGameMan::IsInReward);
    r.Field("InModeDef", &TopGameMan::InModeDef);
    r.Field("AllIncomes", &TopGameMan::AllIncomes);
    r.Field("restoredCity", &TopGameMan::restoredCity);
}

namespace {

// The level list the single-demolition story shows for a moment; its sites 4, 6 and 9 are unbuilt.
constexpr const char* kStoryLevels =
    "0,0,0,1,0,0,0,0,0,0,1,1,1,1,1,1,1,1,0,1,1,1,1,1,0,0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"
    "1,1,1,1,1,1,1,1,1,1,1,1,1";

// Entry i of the level list as a level: a blank or missing entry is a building not yet built.
int LevelEntry(const std::vector<std::string>& entries, size_t i) {
    if (i >= entries.size() || entries[i].empty()) return 0;
    return SavedNumbers::ReadIntText(entries[i], "buildings_levels[" + std::to_string(i) + "]");
}

// Reads buildings_levels from its file, dropping whatever stands in memory first. The list in
// memory can be the story's display list, which must never be rewritten over the real levels.
// A list shorter than the city (an empty text among them) has its missing buildings unbuilt:
// they are written back as 0, so every building can be built.
std::optional<std::vector<std::string>> SavedLevelList() {
    SaveAndLoad::buildings_levels.reset();
    SaveAndLoad::LoadBuildings_levels();
    if (!SaveAndLoad::buildings_levels) return std::nullopt;
    auto entries = ValueCodec::SplitList(*SaveAndLoad::buildings_levels);
    if (entries.size() < static_cast<size_t>(city::kBuildingCount)) entries.resize(city::kBuildingCount, "0");
    return entries;
}

// The random opening's defence mode hides the menus a moment later than the city start's does.
constexpr float kOptionMenusHideAfter = 3.03f;
// The readiness the random opening writes: far past full, so the mission stays due.
constexpr const char* kOptionReadiness = "1000";

// Part k of the tools panel's items (a buy button, a price tag or an "in use" mark), if any.
sg::GameObject* ToolPart(const std::vector<sg::ObjectRef>& parts, int k) {
    return k < static_cast<int>(parts.size()) ? parts[k].Get() : nullptr;
}

// A reward effect plays by showing its sparks, each of which hides itself again.
void ShowSparks(const sg::ObjectRef& group) {
    if (!group) return;
    for (ObjHider* spark : group->GetComponentsInChildren<ObjHider>(true))
        spark->gameObject().SetActive(true);
}

}  // namespace

// --- Scene start --------------------------------------------------------------------------------

void TopGameMan::Start() {
    sg::Time::timeScale = 1;

    SaveAndLoad::LoadHelperState();
    SaveAndLoad::LoadDefToday();
    // Present and empty are treated alike by the city: both get "0" written.
    SavedNumbers::SetDefault(saved::HelperState, "0");
    SavedNumbers::SetDefault(saved::DefToday, "0");

    // The opening view: the intro camera, or for a player past the first stages the defence view.
    if (SavedNumbers::ReadInt(SaveAndLoad::HelperState, "HelperState") < citydata::kStageDefenceShown) {
        kit::Show(gg_camFirst, true);
        Invoke(&TopGameMan::HideCam1, citydata::kIntroCameraFor);
    } else {
        const int def = SavedNumbers::ReadInt(SaveAndLoad::DefToday, "DefToday");
        kit::Show(gg_defPogress_parent, true);
        kit::SetFill(gg_defPogress, static_cast<float>(def) / citydata::kReadinessFull);
        if (def >= citydata::kReadinessFull) {
            kit::Show(gg_camDef, true);
            kit::Show(gg_ObjDef, true);
            kit::Show(gg_topMenu, false);
            kit::Show(gg_menubar, false);
            Invoke(&TopGameMan::UiDefShow, citydata::kDefencePanelAfter);
            Invoke(&TopGameMan::HideExtraMenusDef, citydata::kDefenceMenusHideAfter);
            InModeDef = 1;
        } else {
            kit::Show(gg_camFirst, true);
            Invoke(&TopGameMan::HideCam1, citydata::kIntroCameraFor);
        }
    }

    SaveAndLoad::LoadProgress();
    SaveAndLoad::LoadGlory();
    SaveAndLoad::LoadScores();

    if (SavedNumbers::NeverSaved(saved::wordGameLevel)) {
        // The very first start of the game. It gives at least the starting amounts and never
        // takes what the player has (earned in the word game, say); a value already there keeps
        // its own text.
        SavedNumbers::RaiseTo(saved::gold, citydata::kFirstStartGold);
        SavedNumbers::RaiseTo(saved::money, citydata::kNewGameMoney);
        SavedNumbers::StoreInt(saved::wordGameLevel, 0);
        SavedNumbers::SetDefault(saved::energy_timer, city::TodayText());
        SavedNumbers::RaiseTo(saved::energy, citydata::kFullEnergy);
    } else if (!SaveAndLoad::wordGameLevel) {
        // Lost to a damaged file: a player who has played before. Only that value starts again.
        sg::Log::Write("saved wordGameLevel is lost; the word levels start again from the first");
        SavedNumbers::StoreInt(saved::wordGameLevel, 0);
    }

    if (SaveAndLoad::buildings_levels) {
        // Lost to a damaged file in a played city: the value starts again from its first amount,
        // and the top bar shows it beside every other value. (A new city writes its own.)
        if (!SaveAndLoad::level && SaveAndLoad::IsLost("level")) {
            sg::Log::Write("saved level is lost; the city level starts again from 0");
            SavedNumbers::StoreInt(saved::level, 0);
        }
        if (!SaveAndLoad::energy && SaveAndLoad::IsLost("energy")) {
            sg::Log::Write("saved energy is lost; it starts again full");
            SavedNumbers::StoreInt(saved::energy, citydata::kFullEnergy);
        }
    }

    sg::Log::Write("Score" + SaveAndLoad::Scores.value_or(""));
    if (!SaveAndLoad::Scores) {
        SaveAndLoad::Scores = "0";
        SaveAndLoad::SaveScores();
    }

    // Daily energy: a new day of the month fills it up. A timer that cannot be read counts as
    // another day, so a damaged save never withholds the refill for good.
    if (SaveAndLoad::energy) {
        const int today = ValueCodec::DayOfMonth(sg::Clock::Now());
        auto day =
            SaveAndLoad::energy_timer ? ValueCodec::ParseInt(*SaveAndLoad::energy_timer) : std::nullopt;
        if (!day)
            sg::Log::Write("energy_timer \"" + SaveAndLoad::energy_timer.value_or("absent") +
                           "\" is not a day; refilling the energy");
        if (!day || *day != today) {
            SavedNumbers::StoreInt(saved::energy, citydata::kFullEnergy);
            SaveAndLoad::energy_timer = ValueCodec::FormatInt(today);
            SaveAndLoad::SaveEnergy_timer();
        }
    }

    if (SaveAndLoad::buildings_levels) kit::Show(gg_menuBar, true);

    if (!SaveAndLoad::buildings_levels && SaveAndLoad::IsLost("buildings_levels")) {
        // A lost level list is not a new city: the opening would rewrite the player's progress.
        // Every building stands unbuilt; everything else stays as it is.
        sg::Log::Write("saved buildings_levels is lost; every building starts unbuilt");
        SaveAndLoad::buildings_levels =
            ValueCodec::JoinIntsInitial(std::vector<int>(city::kBuildingCount, 0));
        SaveAndLoad::SaveBuildings_levels();
    }
    restoredCity = SaveAndLoad::buildings_levels.has_value();
    if (restoredCity) {
        if (mapMan) mapMan->ChangeIdleOrWar(1);
        LoadAllBuildingDesc();
    } else {
        // A new game is not playable until its opening story has run.
        opening_.Take(scene());
        if (mapMan) mapMan->ChangeIdleOrWar(0);
        kit::Show(help_start, true);
        Invoke(&TopGameMan::FirstEventForExplodeManyBuilding, citydata::kOpeningBombingAfter);
        SavedNumbers::RaiseTo(saved::money, citydata::kNewGameMoney);
    }

    RefreshPlayState(scene());
    SetAllUiData();

    if (city::Playable(scene())) {
        if (mapMan && mapMan->EventObject.size() > 6) kit::Show(mapMan->EventObject[6], true);
        kit::Show(TunnelObj, true);
    }

    if (SaveAndLoad::level && SavedNumbers::ReadInt(SaveAndLoad::level, "level") >= IdleLevel && mapMan)
        mapMan->IdleSceneSet();
}

void TopGameMan::RecheckGlory() {
    if (GloryManAll* panel = gg_Glory ? gg_Glory->GetComponent<GloryManAll>() : nullptr)
        panel->CheckingGloryUi();
}

void TopGameMan::LoadAllBuildingDesc() {
    if (!mapMan) return;
    const auto entries = ValueCodec::SplitList(SaveAndLoad::buildings_levels.value_or(""));
    const auto buildings = mapMan->Buildings();
    // A list shorter than the city leaves the rest unbuilt; entries beyond the buildings are
    // kept in the list but have nothing to show.
    for (size_t i = 0; i < buildings.size(); ++i) {
        OnBuildingMan* b = buildings[i];
        if (!b) continue;
        b->building_level = LevelEntry(entries, i);
        b->ShowRuined(b->building_level <= 0);
    }
}

// --- Top bar and effects ------------------------------------------------------------------------

void TopGameMan::SetAllUiData() {
    SaveAndLoad::LoadProgress();
    SaveAndLoad::LoadGlory();
    SaveAndLoad::LoadDefToday();
    if (!SaveAndLoad::level) return;

    const int level = SavedNumbers::ReadInt(SaveAndLoad::level, "level");
    kit::SetText(txt_level, style::Digits(city::ShownNumber(SaveAndLoad::level)));
    kit::SetFill(img_prg_exp, SavedNumbers::ReadDecimal(SaveAndLoad::exp, "exp") / citydata::ExpSpan(level));
    kit::SetText(txt_gold, style::Digits(city::ShownNumber(SaveAndLoad::gold)));
    kit::SetText(txt_money, style::Digits(city::ShownNumber(SaveAndLoad::money)));
    kit::SetText(txt_energy, style::Digits(city::ShownNumber(SaveAndLoad::energy)));
    kit::SetText(txt_gloryNumber, style::Digits(city::ShownNumber(SaveAndLoad::glory)));
    sg::Log::Write("money : " + SaveAndLoad::money.value_or(""));
    sg::Log::Write("gold  ;  " + SaveAndLoad::gold.value_or(""));

    AllIncomes = city::CityIncome(mapMan.Get());
    kit::SetText(txt_incomePerMin, style::Digits(ValueCodec::FormatDecimal(AllIncomes)));
}

void TopGameMan::ShowAnimMoney() {
    ShowSparks(gg_money);
}
void TopGameMan::ShowAnimGem() {
    ShowSparks(gg_gem);
}
void TopGameMan::ShowAnimMedal() {
    ShowSparks(gg_medal);
}
void TopGameMan::ShowAnimStar() {
    ShowSparks(gg_star);
}
void TopGameMan::ShowAnimLeague() {
    ShowSparks(gg_league);
}
void TopGameMan::ShowAnimTime() {
    ShowSparks(gg_time);
}

void TopGameMan::Massaging(int idMass) {
    ShowPoolMessage(MassageMan.Get(), translateMan.Get(), idMass);
}

// --- Upgrades -----------------------------------------------------------------------------------

void TopGameMan::UpdateOrCreateBuildings() {
    const int i = buildingId;
    // Priced and written from the saved list only.
    auto entries = SavedLevelList();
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

    const int n = SavedNumbers::AddClamped(LevelEntry(*entries, i), 1);
    // In 64 bits: N x price must never wrap into a cheap or negative price.
    const long long cost = static_cast<long long>(n) * b->firstCost_toCreate;
    const float money = SavedNumbers::ReadDecimal(SaveAndLoad::money, "money");
    const int energy = SavedNumbers::ReadInt(SaveAndLoad::energy, "energy");
    sg::Log::Write("cost : " + std::to_string(cost));

    int level = SavedNumbers::ReadInt(SaveAndLoad::level, "level");
    if (level < b->firstCityLevel_toCreate) {
        sg::Log::Write("not enoghf level");
        Massaging(TextPool::kCityLevelTooLow);
        return;
    }
    if (static_cast<double>(cost) > static_cast<double>(money)) {
        sg::Log::Write("not enoghf money");
        Massaging(TextPool::kNotEnoughMoney);
        return;
    }

    (*entries)[i] = ValueCodec::FormatInt(n);
    b->building_level = n;
    if (sg::GameObject* effect = b->BuildEffect()) {
        // Hidden and shown again, so the effect starts over.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    b->ShowRuined(false);

    const float nf = static_cast<float>(n);
    const float paid = money - static_cast<float>(cost);
    SaveAndLoad::money = ValueCodec::FormatDecimal(paid + b->MoneyReward_forUp * nf);
    sg::Log::Write("money new : " + ValueCodec::FormatDecimal(paid));
    SaveAndLoad::SaveMoney();

    SavedNumbers::AddInt(saved::glory, n == 1 ? citydata::kFirstBuildGlory : citydata::kUpgradeGlory);
    kit::Show(gg_Glory, true);
    RecheckGlory();
    Invoke(&TopGameMan::ShowHelper, citydata::kLevelUpHelperAfter);

    SaveAndLoad::LoadScores();
    SavedNumbers::AddInt(saved::Scores, citydata::kUpgradeScore);

    // At most one city level per upgrade; what is left over stays as experience.
    float exp = SavedNumbers::ReadDecimal(SaveAndLoad::exp, "exp") + b->EXPReward_forUp * nf;
    const float span = citydata::ExpSpan(level);
    lastUpgradeExp = static_cast<int>(b->EXPReward_forUp * nf);
    lastUpgradeRaisedLevel = exp >= span;
    if (lastUpgradeRaisedLevel) {
        exp -= span;
        level = SavedNumbers::AddClamped(level, 1);
    }

    SavedNumbers::StoreInt(saved::energy, SavedNumbers::AddClamped(energy, -citydata::kUpgradeEnergy));
    SaveAndLoad::exp = ValueCodec::FormatDecimal(exp);
    SaveAndLoad::SaveExp();
    SaveAndLoad::level = ValueCodec::FormatInt(level);
    SaveAndLoad::SaveLevel();

    SaveAndLoad::buildings_collects = city::CollectStampNow();
    SaveAndLoad::SaveBuildings_collects();

    sg::Log::Write("mm i" + *SaveAndLoad::money);
    Invoke(&TopGameMan::ShowAnimMoney, citydata::kMoneyEffectAfter);
    Invoke(&TopGameMan::ShowAnimMedal, citydata::kMedalEffectAfter);
    Invoke(&TopGameMan::ShowAnimStar, citydata::kStarEffectAfter);
    Invoke(&TopGameMan::ShowAnimLeague, citydata::kLeagueEffectAfter);

    const int def = SavedNumbers::AddInt(saved::DefToday, citydata::kUpgradeReadiness);
    sg::Log::Write("pppp" + *SaveAndLoad::DefToday);
    kit::SetFill(gg_defPogress, static_cast<float>(def) / citydata::kReadinessFull);
    if (InModeDef == 0 && def >= citydata::kReadinessFull) kit::Show(gg_DefAttack, true);

    SaveAndLoad::LoadUserName();
    if (SaveAndLoad::UserName) {
        if (addmann)
            addmann->UpdateScores();
        else
            sg::Log::Write("no score sender in the city; the score goes up next time");
    }

    SetAllUiData();

    const std::string list = ValueCodec::JoinRewrite(*entries);
    sg::Log::Write(list);
    SaveAndLoad::buildings_levels = list;
    SaveAndLoad::SaveBuildings_levels();

    if (mapMan) mapMan->HideUpdateMainMenu();
    upgradePanel_.ReleaseAfter(citydata::kInputReturnDelay);
}

void TopGameMan::UpdateBuildingJustLevel(int number, int id) {
    auto entries = SavedLevelList();
    if (!entries || id < 0 || id >= static_cast<int>(entries->size())) {
        sg::Log::Write("no saved level for building " + std::to_string(id) + "; levels left as they are");
        return;
    }
    (*entries)[id] = ValueCodec::FormatInt(number);
    for (size_t k = 0; k < entries->size(); ++k) sg::Log::Write(std::to_string(k) + " = " + (*entries)[k]);
    const std::string list = ValueCodec::JoinRewrite(*entries);
    sg::Log::Write(list);
    SaveAndLoad::buildings_levels = list;
    SaveAndLoad::SaveBuildings_levels();
}

// --- Buttons ------------------------------------------------------------------------------------

void TopGameMan::HideUpdatePanel() {
    if (mapMan) mapMan->HideUpdateMainMenu();
    upgradePanel_.ReleaseAfter(citydata::kInputReturnDelay);
}

void TopGameMan::HoldForUpgradePanel() {
    upgradePanel_.Take(scene());
}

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

void TopGameMan::ShowObj2(sg::ObjectRef gg) {
    kit::Show(gg, true);
}

void TopGameMan::GoReward() {
    if (manGG) manGG->gameObject().SetActive(true);
    kit::Show(gg_menubar, false);
    kit::Show(MainCamm, false);
    if (manGG) manGG->ResetGame();
    IsInReward = true;
    kit::Show(gg_ic_reward, false);
}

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

void TopGameMan::HideCam1() {
    kit::Show(gg_camFirst, false);
    kit::Show(gg_Maincam, true);
}

void TopGameMan::gamePlayStateChangeStatus() {
    upgradePanel_.Release();
    heldByShowObj_.clear();
    shownPanels_.Release();
}

void TopGameMan::RefreshPlayState(sg::Scene& scene) {
    int state = city::Playable(scene) ? 1 : -1;
    for (const TopGameMan* top : scene.FindComponents<TopGameMan>(true))
        if (top->opening_.Taken()) state = 0;
    GamePlayState = state;
}

// --- The opening story and the tutorial --------------------------------------------------------

void TopGameMan::FirstEventForExplodeManyBuilding() {
    kit::Show(help_start, false);
    ThiredEventForExplodeAllBuilding();
    // The starting values of a new game: at least these, never less than the player has. The
    // city's start does not read these three (other scenes' progress), so they are read here:
    // raising a value never read would write over the saved one.
    SaveAndLoad::LoadTunnelGameLevel();
    SaveAndLoad::LoadEvent_task_lastIdSuccess();
    SaveAndLoad::LoadEvent_task_lastVideoNumber();
    SavedNumbers::RaiseTo(saved::exp, 0);
    SavedNumbers::RaiseTo(saved::level, 0);
    SavedNumbers::RaiseTo(saved::gold, citydata::kNewGameGold);
    SavedNumbers::RaiseTo(saved::tunnelGameLevel, 0);
    SavedNumbers::RaiseTo(saved::energy, citydata::kFullEnergy);
    SaveAndLoad::energy_timer = city::TodayText();
    SaveAndLoad::SaveEnergy_timer();
    SavedNumbers::RaiseTo(saved::glory, citydata::kNewGameGlory);
    RecheckGlory();  // every change of glory in the city is shown by the glory panel too
    SavedNumbers::RaiseTo(saved::event_task_lastIdSuccess, 0);
    SavedNumbers::RaiseTo(saved::event_task_lastVideoNumber, 0);
    SavedNumbers::RaiseTo(saved::videoNumber, 0);
    Invoke(&TopGameMan::HideManyHelp, citydata::kBombersHintFor);
}

void TopGameMan::ThiredEventForExplodeAllBuilding() {
    if (mapMan) {
        // The bombing lands on the city centre.
        mapMan->ExpPos = 2;
        mapMan->ExpType = 1;
        mapMan->ExploderAll();
    }
    // The whole city, always: a scene that shows fewer buildings still keeps all their levels.
    SaveAndLoad::buildings_levels = ValueCodec::JoinIntsInitial(std::vector<int>(city::kBuildingCount, 0));
    SaveAndLoad::SaveBuildings_levels();
    SaveAndLoad::buildings_collects = city::CollectStampNow();
    SaveAndLoad::SaveBuildings_collects();
    SaveAndLoad::event_task_timer = "0";
    SaveAndLoad::event_defence_timer = city::TodayText();
    SaveAndLoad::SaveEvent_defence_timer();
    SaveAndLoad::SaveEvent_task_timer();
    Invoke(&TopGameMan::ExploadAllDelay, citydata::kCityBombedAfter);
    // The bombers come first; "the city was bombed" waits until the bombs have fallen.
    kit::Show(help_Expload_Many, true);
    if (SaveAndLoad::level && SavedNumbers::ReadInt(SaveAndLoad::level, "level") >= IdleLevel && mapMan)
        mapMan->ChangeIdleOrWar(0);
}

void TopGameMan::HideManyHelp() {
    kit::Show(help_Expload_Many, false);
    kit::Show(help_Expload_All, true);
    if (auto* drag = MainCamm ? MainCamm->GetComponent<sg::CameraDragController>() : nullptr)
        drag->SetEnabled(true);
}

void TopGameMan::ExploadAllDelay() {
    ShowSad();
    SetAllUiData();
    Invoke(&TopGameMan::HideHelp_Expload_All, citydata::kSadFaceFor);
}

void TopGameMan::ShowSad() {
    kit::Show(gg_sad, true);
}

void TopGameMan::HideHelp_Expload_All() {
    ShowPointerOfHelp();
    kit::Show(help_Expload_All, false);
    kit::Show(gg_menuBar, true);
    kit::Show(gg_sad, false);
    opening_.Release();  // the city is playable from here
}

void TopGameMan::ShowPointerOfHelp() {
    kit::Show(gg_HelpMainForCreate, true);
    Invoke(&TopGameMan::HidePointerOfHelp, citydata::kFirstPointerFor);
}

void TopGameMan::HidePointerOfHelp() {
    kit::Show(gg_HelpMainForCreate, false);
}

void TopGameMan::SecondsEventsForExploadOrDefence() {
    const int r = sg::Random::Int(0, 2);
    if (mapMan) {
        mapMan->ExpPos = r == 2 ? 9 : r == 1 ? 6 : 4;
        mapMan->ExpType = 0;
    }
    // For the look of the story only: upgrades and saved levels always work from the file.
    SaveAndLoad::buildings_levels = kStoryLevels;
    sg::Log::Write("rrrrrrrrrrr: " + std::to_string(r));
}

void TopGameMan::ShowHelper() {
    SaveAndLoad::LoadHelperState();
    if (SavedNumbers::ReadInt(SaveAndLoad::HelperState, "HelperState") > 0) return;
    // The title says what the upgrade did: a new city level, or the experience it gave.
    std::string title;
    if (lastUpgradeRaisedLevel) {
        title = translateMan ? translateMan->PoolText(TextPool::kLabelCityLevelUp) : std::string();
    } else {
        const int lang = style::Language();
        const int level = SavedNumbers::ReadInt(SaveAndLoad::level, "level");
        const int exp = static_cast<int>(SavedNumbers::ReadDecimal(SaveAndLoad::exp, "exp"));
        title = citydata::text::kExpGained.In(lang) + " +" + std::to_string(lastUpgradeExp) + " (" +
                std::to_string(exp) + " " + citydata::text::kOutOf.In(lang) + " " +
                std::to_string(static_cast<int>(citydata::ExpSpan(level))) + ")";
    }
    if (gg_Helper) kit::SetText(gg_Helper->FindChild("Title"), title);
    kit::Show(gg_Helper, true);
}

void TopGameMan::ExplainHeldTap() {
    const kit::InputHold* hold = city::HeldBy(scene());
    if (!hold || hold->Why().empty()) return;
    ShowTextMessage(MassageMan.Get(), hold->Why());
}

void TopGameMan::Hide_gg_inMainMenu() {
    if (buildingFirst && buildingFirst->building_level <= 0) kit::Show(gg_inBuildingHelp, true);
    kit::Show(gg_inMainMenu, false);
}

void TopGameMan::HideExploadOneHelp() {
    kit::Show(help_Expload_One, false);
}

// --- Defence view -------------------------------------------------------------------------------

void TopGameMan::UiDefShow() {
    kit::Show(gg_UiDef, true);
}

void TopGameMan::HideExtraMenusDef() {
    kit::Show(gg_menubar, false);
    kit::Show(gg_MainMenuUpdate, false);
}

void TopGameMan::SetDefOptiion() {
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
    Invoke(&TopGameMan::HideExtraMenusDef, kOptionMenusHideAfter);
    SaveAndLoad::DefToday = kOptionReadiness;
    SaveAndLoad::SaveDefToday();
    sg::Log::Write("def000");
}

void TopGameMan::GoDefScene() {
    LoadBehindPanel(Loading_panel, DefenceScene);
}

void TopGameMan::GoDefModeReload() {
    LoadBehindPanel(Loading_panel, CityScene);
}

void TopGameMan::ShowDefenceDue() {
    if (InModeDef != 0) return;  // defence mode shows the card itself, with no way to put it off
    kit::Show(gg_UiDef, true);
    kit::Show(gg_UiDefLater, true);
    defenceDue_.Take(scene());
}

void TopGameMan::HideDefenceDue() {
    kit::Show(gg_UiDef, false);
    kit::Show(gg_UiDefLater, false);
    defenceDue_.ReleaseAfter(citydata::kInputReturnDelay);
}

// --- Defence tools ------------------------------------------------------------------------------

void TopGameMan::ShowDefenceDet() {
    kit::Show(gg_defDet, true);
    tools_.Take(scene());
    SetDateFirstDefence();
}

void TopGameMan::HideDefenceDet() {
    kit::Show(gg_defDet, false);
    tools_.ReleaseAfter(citydata::kInputReturnDelay);
}

int TopGameMan::ToolInUse() const {
    if (!SaveAndLoad::DefToolNumber || SaveAndLoad::DefToolNumber->empty()) return 0;
    const int n = SavedNumbers::ReadInt(SaveAndLoad::DefToolNumber, "DefToolNumber");
    if (n < 0 || n >= static_cast<int>(gg_defToolsStore.size())) {
        sg::Log::Write("DefToolNumber " + *SaveAndLoad::DefToolNumber +
                       " is not a tool of the store; tool 0 is in use");
        return 0;
    }
    return n;
}

int TopGameMan::OwnedTool() const {
    const int tools = static_cast<int>(gg_defToolsStore.size());
    const int kept = sg::Prefs::GetInt(kOwnedToolKey, 0);
    if (kept < 0 || kept >= tools) {
        sg::Log::Write("the best defence tool kept, " + std::to_string(kept) +
                       ", is not a tool of the store");
        return ToolInUse();
    }
    // A save from before the tool bought was kept apart owns the tool in use.
    return std::max(kept, ToolInUse());
}

void TopGameMan::SetDateFirstDefence() {
    SaveAndLoad::LoadDefToolNumber();
    SavedNumbers::SetDefault(saved::DefToolNumber, "0");
    const int n = ToolInUse();
    const int owned = OwnedTool();
    const int lang = style::Language();
    for (int k = 0; k < static_cast<int>(gg_defToolsStore.size()); ++k) {
        const bool inUse = k == n;
        const bool retired = k >= 1 && k < owned && !inUse;
        const bool mine = k == 0 || k == owned;
        kit::Show(ToolPart(gg_defToolsMark, k), inUse);
        // The player's own tools are chosen ("Use"), the others bought ("Buy", with their price).
        sg::GameObject* buy = ToolPart(gg_defToolsBuy, k);
        kit::Show(buy, !inUse && !retired);
        kit::Show(ToolPart(gg_defToolsPrice, k), !inUse && !retired && (k == 0 || !mine));
        if (buy) kit::SetText(buy, (mine ? citydefence::text::kTake : citydefence::text::kBuy).In(lang));
    }
}

void TopGameMan::BuyDefenceTool(int i) {
    if (i < 0 || i >= static_cast<int>(gg_defToolsStore_Cost.size()) ||
        i >= static_cast<int>(gg_defToolsStore.size())) {
        sg::Log::Write("no defence tool " + std::to_string(i) + " in the store; nothing bought");
        return;
    }
    const int owned = OwnedTool();
    if (i >= 1 && i < owned) {
        sg::Log::Write("defence tool " + std::to_string(i) + " is retired by tool " + std::to_string(owned) +
                       "; nothing bought");
        return;
    }
    // The player's own tools cost nothing to choose again.
    const int cost = i == 0 || i == owned ? 0 : gg_defToolsStore_Cost[i];
    // Money is a decimal number: fractions from income and the exponent form of large amounts
    // both buy, and what is left keeps its fraction.
    SaveAndLoad::LoadMoney();
    const float money = cost > 0 ? SavedNumbers::ReadDecimal(SaveAndLoad::money, "money") : 0.0f;
    if (cost > 0 && static_cast<double>(money) < static_cast<double>(cost)) {
        sg::Log::Write("not enoghf money");
        Massaging(TextPool::kNotEnoughMoney);
        return;
    }

    // A free tool takes nothing, so the money text is not rewritten (nor read: a balance below
    // zero still gets the free tool back).
    if (cost > 0) {
        SaveAndLoad::money = ValueCodec::FormatDecimal(money - static_cast<float>(cost));
        SaveAndLoad::SaveMoney();
    }
    SavedNumbers::StoreInt(saved::DefToolNumber, i);
    // The best tool bought is kept apart from the tool in use, which may now be another.
    const int best = std::max(owned, i);
    if (sg::Prefs::GetInt(kOwnedToolKey, 0) != best) {
        sg::Prefs::SetInt(kOwnedToolKey, best);
        sg::Prefs::Save();
    }
    SetDateFirstDefence();

    SetAllUiData();
    if (const sg::ObjectRef& first = gg_defToolsStore[0]) {
        if (auto* sound = first->GetComponent<sg::AudioSource>()) sound->Play();
    }
}
