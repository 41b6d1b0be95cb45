/*
 * Prepares the attack maps of a scene and answers its menu buttons. Awake publishes the scene's
 * mode; in the campaign, Start then points the store at the map left in Map_Number, marks the maps
 * already won and fills in the progress of the next one from the saved values. SetPos is also what
 * the store calls when the player picks a map, and it reads the shared Map_Number, so that has to
 * be set before the call. The remaining methods switch panels, load scenes or open a link.
 */
#include "attack/ManOfAllGamePlay.h"

#include "attack/AttackGameMan.h"
#include "attack/AttackHelpers.h"
#include "attack/StoreForAttackMan.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/device/Settings.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(ManOfAllGamePlay) {
    r.Static("Types", &ManOfAllGamePlay::Types);
    r.Static("Map_Number", &ManOfAllGamePlay::Map_Number);
    r.Static("Missle1_Type", &ManOfAllGamePlay::Missle1_Type);
    r.Static("Missle1_Nummber", &ManOfAllGamePlay::Missle1_Nummber);
    r.Static("Missle2_Type", &ManOfAllGamePlay::Missle2_Type);
    r.Static("Missle2_Nummber", &ManOfAllGamePlay::Missle2_Nummber);
    r.Static("Missle_Defence_Nummber", &ManOfAllGamePlay::Missle_Defence_Nummber);
    r.Static("Building_des_win_number", &ManOfAllGamePlay::Building_des_win_number);
    r.Static("Level_Number", &ManOfAllGamePlay::Level_Number);
    r.Field("type", &ManOfAllGamePlay::type);
    r.Field("maps", &ManOfAllGamePlay::maps);
    r.Field("mapsListItem", &ManOfAllGamePlay::mapsListItem);
    r.Field("storeMan", &ManOfAllGamePlay::storeMan);
    r.Field("Loading", &ManOfAllGamePlay::Loading);
    r.Field("MapGg", &ManOfAllGamePlay::MapGg);
    r.Field("gg_map", &ManOfAllGamePlay::gg_map);
    r.Field("MapOfIran", &ManOfAllGamePlay::MapOfIran);
    r.Field("Manmenu", &ManOfAllGamePlay::Manmenu);
    r.Op("SetPos", &ManOfAllGamePlay::SetPos);
    r.Op("GoToMenu", &ManOfAllGamePlay::GoToMenu);
    r.Op("GoToQaza", &ManOfAllGamePlay::GoToQaza);
    r.Op("ShowMap", &ManOfAllGamePlay::ShowMap);
    r.Op("HideMap", &ManOfAllGamePlay::HideMap);
    r.Op("ShowMapOfIran", &ManOfAllGamePlay::ShowMapOfIran);
    r.Op("HideMapOfIran", &ManOfAllGamePlay::HideMapOfIran);
    r.Op("OpenUrlOldGame", &ManOfAllGamePlay::OpenUrlOldGame);
}

// The mode is published before any component of the scene starts, so a mission shown in the
// scene's first frame already plays by it.
void ManOfAllGamePlay::Awake() {
    Types = type;
}

void ManOfAllGamePlay::Start() {
    Types = type;
    // The rest deals with the campaign list and its saved progress, so other modes stop here.
    if (type != kCampaign) return;
    // A map number left by the hub that this scene has no map for is skipped.
    if (Map_Number >= 0 && static_cast<size_t>(Map_Number) < maps.size()) SetPos();

    SaveAndLoad::LoadAttLevel();
    SaveAndLoad::LoadLastGpState();
    const int won = SavedNumbers::Int(saved::AttLevel, 0);
    // `won` is both a count and an index: at 3, items 0, 1 and 2 are closed and marked as played,
    // and item 3 is the next map. A saved count larger than the list stops at the list's end.
    for (int i = 0; i < won && static_cast<size_t>(i) < mapsListItem.size(); ++i) {
        sg::GameObject* item = mapsListItem[i].Get();
        if (!item) continue;
        if (auto* button = item->GetComponent<sg::Button>()) button->interactable = false;
        if (static_cast<size_t>(i) < mapsListParts.size()) kit::Show(mapsListParts[i].playedMark, true);
    }

    // The saved state has one entry per building, and "2" is the destroyed state: the entries 0,
    // 2, 1, 2 count as two destroyed. With nothing saved the count stays 0.
    int destroyed = 0;
    for (const std::string& e : ValueCodec::SplitList(SaveAndLoad::LastGpState.value_or("")))
        if (e == "2") ++destroyed;

    // Once every map is won, `won` equals the number of maps and there is no next one to show. The
    // negative case is tested before the casts, which would turn it into a huge index.
    if (won < 0 || static_cast<size_t>(won) >= maps.size() ||
        static_cast<size_t>(won) >= mapsListParts.size())
        return;
    const MapListItem& item = mapsListParts[won];
    if (!item.progress) return;
    // The total is taken from the next map's own mission, so the figure and the bar follow its
    // building list; a map without a mission counts as 0 targets.
    const AttackGameMan* next = maps[won] ? maps[won]->GetComponent<AttackGameMan>() : nullptr;
    const int targets = next ? static_cast<int>(next->buildings.size()) : 0;
    kit::Show(item.progress, true);
    kit::SetText(item.targetsText, style::Digits(targets));
    kit::SetText(item.destroyedText, style::Digits(destroyed));
    kit::SetFill(item.progressFill, AttackGameMan::Share(destroyed, targets));
}

void ManOfAllGamePlay::SetPos() {
    // A bad number or an empty map slot returns before the store is touched, so it stays on the
    // map it had.
    if (!attack::InRange(Map_Number, maps.size(), "map number")) return;
    sg::GameObject* root = maps[Map_Number].Get();
    if (!root || !storeMan) return;
    storeMan->man = root->GetComponent<AttackGameMan>();
    // The map root's parent is the container that the store shows when the mission starts.
    storeMan->gg_gamePlay = root->Parent();
    // Without a mission the popup is cleared too, so messages can't go to the popup of the map
    // chosen before.
    storeMan->MassageManGp = storeMan->man ? storeMan->man->MassageManGp : sg::ObjectRef();
}

void ManOfAllGamePlay::GoToMenu() {
    LoadBehindPanel(Loading, MenuScene);
}

void ManOfAllGamePlay::GoToQaza() {
    LoadBehindPanel(Loading, WordScene);
}

void ManOfAllGamePlay::ShowMap() {
    kit::Show(gg_map, true);
}

void ManOfAllGamePlay::HideMap() {
    kit::Show(MapGg, false);
}

// The map and Manmenu take turns: HideMapOfIran undoes exactly these two steps, so a panel added
// to one has to be added to the other.
void ManOfAllGamePlay::ShowMapOfIran() {
    kit::Show(MapOfIran, true);
    kit::Show(Manmenu, false);
}

void ManOfAllGamePlay::HideMapOfIran() {
    kit::Show(MapOfIran, false);
    kit::Show(Manmenu, true);
}

void ManOfAllGamePlay::OpenUrlOldGame() {
    // The component's own value wins and the setting is the fallback; with both empty, a log line
    // is written and nothing opens.
    const std::string url = olderGameUrl.empty() ? sg::Settings::Get("link_older_game") : olderGameUrl;
    if (url.empty()) {
        sg::Log::Write("no link to the older game is set");
        return;
    }
    sg::UrlOpener::Open(url);
}
