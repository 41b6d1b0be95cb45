// The city manager's opening story (the bombing of a new city) and its tutorial hints.
#include <string>

#include "city/CityHelpers.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "platform/base/Log.h"
#include "platform/device/Random.h"
#include "platform/ui/CameraDragController.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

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
        mapMan->ExpPos = citydata::kOpeningBlastArea;
        mapMan->ExpType = citydata::kEventWholeCity;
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
    const int r = sg::Random::Int(0, static_cast<int>(citydata::kStoryBlastSites.size()) - 1);
    if (mapMan) {
        mapMan->ExpPos = citydata::kStoryBlastSites[r];
        mapMan->ExpType = citydata::kEventOneBuilding;
    }
    // For the look of the story only: upgrades and saved levels always work from the file.
    SaveAndLoad::buildings_levels = citydata::kStoryLevels;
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

void TopGameMan::HideBuildingHint() {
    kit::Show(gg_inBuildingHelp, false);
}

void TopGameMan::HideExploadOneHelp() {
    kit::Show(help_Expload_One, false);
}
