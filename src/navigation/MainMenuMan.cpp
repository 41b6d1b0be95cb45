/*
 * Answers the main menu's buttons by showing or hiding panels, loading other scenes and opening
 * links, and shows the player one hint at a time. Which hint appears depends on
 * SaveAndLoad::HelperState, a saved stage kept as text: Start reads it and shows hint 0, 1 or 2,
 * GoToSookht raises it to at least 2, and GoDonate sets it to 3, after which no hint is shown.
 * Both write the new stage to storage at once, so it holds the next time the menu starts.
 */
#include "navigation/MainMenuMan.h"

#include "navigation/SceneIndex.h"
#include "platform/device/Settings.h"
#include "platform/device/UrlOpener.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneLink.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/ValueCodec.h"

// Buttons and scene data reach these methods and fields by the text names given here, so a name
// changed on one side must be changed on the other.
SG_REGISTER(MainMenuMan) {
    r.Op("ShowGG_LEAGUE", &MainMenuMan::ShowGG_LEAGUE);
    r.Op("HideGG_LEAGUE", &MainMenuMan::HideGG_LEAGUE);
    r.Op("ShowMenuBar", &MainMenuMan::ShowMenuBar);
    r.Op("HideMenuBar", &MainMenuMan::HideMenuBar);
    r.Op("Massaging", &MainMenuMan::Massaging);
    r.Op("GoQuizGame", &MainMenuMan::GoQuizGame);
    r.Op("GoToSookht", &MainMenuMan::GoToSookht);
    r.Op("GoCity", &MainMenuMan::GoCity);
    r.Op("LoadScene00", &MainMenuMan::LoadScene00);
    r.Op("Opinshop", &MainMenuMan::Opinshop);
    r.Op("GoDonate", &MainMenuMan::GoDonate);
    r.Op("OpenMainMenu", &MainMenuMan::OpenMainMenu);
    r.Op("OpenUrlDonate", &MainMenuMan::OpenUrlDonate);
    r.Op("Open313", &MainMenuMan::Open313);
    r.Op("OpenChannel_Hemayat", &MainMenuMan::OpenChannel_Hemayat);
    r.Op("OpenGroup", &MainMenuMan::OpenGroup);
    r.Op("JoinUs", &MainMenuMan::JoinUs);
    r.Op("OpenU1", &MainMenuMan::OpenU1);
    r.Op("OpenU2", &MainMenuMan::OpenU2);
    r.Op("OpenU3", &MainMenuMan::OpenU3);
    r.Field("GG_LEAGUE", &MainMenuMan::GG_LEAGUE);
    r.Field("Helpers", &MainMenuMan::Helpers);
    r.Field("gg_donate", &MainMenuMan::gg_donate);
    r.Field("gg_Menu", &MainMenuMan::gg_Menu);
    r.Field("gg_loading", &MainMenuMan::gg_loading);
    r.Field("gg_menuBar", &MainMenuMan::gg_menuBar);
}

namespace {
// An unset reference is passed over, so a menu built without one of the panels still works.
void Show(const sg::ObjectRef& obj, bool on) {
    if (obj) obj->SetActive(on);
}
void OpenLink(const char* setting, const std::string& suffix = {}) {
    sg::UrlOpener::Open(sg::Settings::Get(setting) + suffix);
}
}  // namespace

void MainMenuMan::Start() {
    SaveAndLoad::LoadBuildings_levels();
    SaveAndLoad::LoadHelperState();
    // No saved stage at all means a first run: stage 0 is stored and its hint shown. A stage that
    // is present but empty is a different case and falls through to no hint.
    if (!SaveAndLoad::HelperState) {
        SaveAndLoad::HelperState = "0";
        SaveAndLoad::SaveHelperState();
        ShowHint(0);
        return;
    }
    const std::string& stage = *SaveAndLoad::HelperState;
    if (stage == "0")
        ShowHint(0);
    else if (stage == "1")
        ShowHint(1);
    else if (stage == "2")
        ShowHint(2);
    // "3", the empty text or anything else: no hint.
}

void MainMenuMan::ShowHint(int index) {
    // A stage without a matching entry in Helpers shows nothing. Only the upper end is checked, so
    // callers must not pass a negative index.
    if (index < static_cast<int>(Helpers.size())) Show(Helpers[index], true);
}

void MainMenuMan::ShowGG_LEAGUE() {
    Show(GG_LEAGUE, true);
}
void MainMenuMan::HideGG_LEAGUE() {
    Show(GG_LEAGUE, false);
}
void MainMenuMan::ShowMenuBar() {
    Show(gg_menuBar, true);
}
void MainMenuMan::HideMenuBar() {
    Show(gg_menuBar, false);
}

void MainMenuMan::Massaging(int idMass) {
    ShowPoolMessage(MassageMan.Get(), translateMan.Get(), idMass);
}

void MainMenuMan::GoQuizGame() {
    LoadBehindPanel(gg_loading, WordScene);
}

void MainMenuMan::GoToSookht() {
    LoadBehindPanel(gg_loading, SookhtScene);
    // The load takes effect after this step, so the stage is still saved here.
    auto stage = SaveAndLoad::HelperState ? ValueCodec::ParseWhole(*SaveAndLoad::HelperState) : std::nullopt;
    // The stage only moves forward: "1" becomes "2", while "3" stays and its hints remain off. A
    // missing stage, or text that is not a whole number, counts as 0 and so becomes "2" too.
    if (stage.value_or(0) < 2) {
        SaveAndLoad::HelperState = "2";
        SaveAndLoad::SaveHelperState();
    }
}

void MainMenuMan::GoCity() {
    LoadBehindPanel(gg_loading, CityScene);
}

void MainMenuMan::LoadScene00() {
    sg::Scenes::Load(DefenceScene);
}
void MainMenuMan::Opinshop() {
    sg::Scenes::Load(StoreScene);
}

void MainMenuMan::GoDonate() {
    Show(gg_donate, true);
    Show(gg_Menu, false);
    // Set whatever the stage was before. Start runs only when the menu opens, so the third hint,
    // if it is showing now, has to be hidden by hand below.
    SaveAndLoad::HelperState = "3";
    SaveAndLoad::SaveHelperState();
    if (Helpers.size() > 2) Show(Helpers[2], false);
}

void MainMenuMan::OpenMainMenu() {
    Show(gg_donate, false);
    Show(gg_Menu, true);
}

void MainMenuMan::OpenUrlDonate() {
    OpenLink("link_donation");
}
void MainMenuMan::Open313() {
    OpenLink("link_channel");
}
void MainMenuMan::OpenChannel_Hemayat() {
    OpenLink("link_support");
}
void MainMenuMan::OpenGroup() {
    OpenLink("link_group");
}
void MainMenuMan::JoinUs() {
    // Shares its setting with OpenGroup, so changing link_group changes both buttons.
    OpenLink("link_group");
}
void MainMenuMan::OpenU1() {
    // The three store links are put together from package_id, not read whole from a link setting
    // as the others are.
    sg::UrlOpener::Open("myket://comment?id=" + sg::Settings::Get("package_id"));
}
void MainMenuMan::OpenU2() {
    sg::UrlOpener::Open("myket://details?id=" + sg::Settings::Get("package_id"));
}
void MainMenuMan::OpenU3() {
    sg::UrlOpener::Open("myket://developer/" + sg::Settings::Get("package_id"));
}
