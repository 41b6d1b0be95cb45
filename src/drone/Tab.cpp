/*
 * Pays glory for watched adverts and moves the player between the hub, the flight, the rail ride
 * and other scenes. Awake readies the advert service, Ads checks the day's count before showing an
 * advert, and a timer then runs AdReward. The count lives in the preferences, so it outlasts the
 * scene. Flyfpv, Railride and BackToHub only switch objects within the scene.
 */
#include "drone/Tab.h"

#include "city/GloryManAll.h"
#include "drone/RailShooterController.h"
#include "drone/drone_data.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"
#include "platform/device/Prefs.h"
#include "platform/device/Settings.h"
#include "scenekit/InterstitialAd.h"
#include "scenekit/SceneLink.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

namespace dd = dronedata;

SG_REGISTER(Tab) {
    r.Static("Notab", &Tab::Notab);
    r.Field("Daittaim", &Tab::Daittaim);
    r.Field("Tolod", &Tab::Tolod);
    r.Field("App_id", &Tab::App_id);
    r.Field("Revid_id", &Tab::Revid_id);
    r.Field("listener", &Tab::listener);
    r.Field("gg_Att_Panel", &Tab::gg_Att_Panel);
    r.Field("Panelto", &Tab::Panelto);
    r.Field("PanelOk", &Tab::PanelOk);
    r.Field("gg_hub", &Tab::gg_hub);
    r.Field("gg_flight", &Tab::gg_flight);
    r.Field("gg_rail", &Tab::gg_rail);
    r.Field("railRide", &Tab::railRide);
    r.Field("gg_loading", &Tab::gg_loading);
    r.Op("CheckAndResetDailyAds", &Tab::CheckAndResetDailyAds);
    r.Op("Ads", &Tab::Ads);
    r.Op("AdReward", &Tab::AdReward);
    r.Op("Onpanel", &Tab::Onpanel);
    r.Op("Ofmino", &Tab::Ofmino);
    r.Op("Okof", &Tab::Okof);
    r.Op("Adsof", &Tab::Adsof);
    r.Op("Togime", &Tab::Togime);
    r.Op("Shop", &Tab::Shop);
    r.Op("Retrn", &Tab::Retrn);
    r.Op("Paneltogame", &Tab::Paneltogame);
    r.Op("Flyfpv", &Tab::Flyfpv);
    r.Op("Railride", &Tab::Railride);
    r.Op("BackToHub", &Tab::BackToHub);
    r.Op("Onentr", &Tab::Onentr);
}

// Month and day take two digits each, so 7 March ends in 0307 and comparing two results as
// integers compares the dates.
int Tab::Today() {
    const sg::DateTime now = sg::Clock::Now();
    return now.year * 10000 + now.month * 100 + now.day;
}

void Tab::Awake() {
    // An id already set on the component wins; the settings only fill an empty one.
    if (App_id.empty()) App_id = sg::Settings::Get("ad_app_id");
    if (Revid_id.empty()) Revid_id = sg::Settings::Get("ad_placement_id");
    if (!listener) return;
    // Both callbacks are attached before Initialize and Load, so an early answer finds them in
    // place.
    listener->onError = [this](const std::string& e) { OnEror(e); };
    listener->onLoaded = [this] { Onentr(); };
    listener->Initialize(App_id);
    listener->Load(Revid_id);
}

void Tab::Start() {
    // The time scale is global: a pause left by the previous scene would carry on into this one.
    sg::Time::timeScale = 1;
    Tolod = false;
    Notab = sg::Prefs::GetInt(dd::kPrefTab, 0);
    CheckAndResetDailyAds();
    Daittaim = sg::Clock::Now().day;
    sg::Log::Write(std::to_string(Daittaim) + "roz");
}

void Tab::CheckAndResetDailyAds() {
    const int today = Today();
    const std::string stored = sg::Prefs::GetString(dd::kPrefAdsDate, "");
    const int storedDay = stored.empty() ? 0 : SavedNumbers::ReadIntText(stored, dd::kPrefAdsDate, 0);
    if (!stored.empty() && storedDay > today) {
        // The clock stands before the date of the count: the count of that later date holds.
        sg::Log::Write("advert count kept: the clock is behind " + stored);
        return;
    }
    // An empty or earlier date starts a new count at 0; the same date falls through and keeps its
    // count.
    if (stored.empty() || storedDay < today) {
        sg::Prefs::SetString(dd::kPrefAdsDate, std::to_string(today));
        sg::Prefs::SetInt(dd::kPrefAdsCount, 0);
        sg::Prefs::Save();
    }
}

void Tab::Ads() {
    // Checked again on each press, since the hub may have stayed open past midnight since Start.
    CheckAndResetDailyAds();
    // A negative saved count is read as 0, so it cannot add adverts to the day. With a limit of 2,
    // counts 0 and 1 pass and 2 shows PanelOk.
    const int n = std::max(0, sg::Prefs::GetInt(dd::kPrefAdsCount, 0));
    if (n >= dd::kAdsPerDay) {
        kit::Show(PanelOk, true);
        return;
    }
    if (!listener || !listener->IsLoaded()) {
        sg::Log::Write("advert not loaded");
        return;
    }
    kit::Show(Panelto, false);
    Invoke(&Tab::AdReward, dd::kAdRewardAfter);
    listener->Show();
    sg::Prefs::SetInt(dd::kPrefAdsCount, n + 1);
    sg::Prefs::Save();
}

void Tab::AdReward() {
    // The community task counts the view when the scene has one.
    if (countView) countView();
    // The glory is added before the panel is refreshed, so CheckingGloryUi runs with the new sum
    // already stored.
    SavedNumbers::AddInt(saved::glory, dd::kAdGlory);
    kit::Show(gg_Att_Panel, true);
    if (gg_Att_Panel)
        if (auto* glory = gg_Att_Panel->GetComponent<GloryManAll>()) glory->CheckingGloryUi();
}

void Tab::Onpanel() {
    kit::Show(Panelto, true);
}

void Tab::Ofmino() {
    kit::Show(Panelto, false);
}

void Tab::Okof() {
    kit::Show(PanelOk, false);
}

// Tolod latches on the first request, so further presses during loading, even for another scene,
// are ignored. Start clears it.
void Tab::LoadOnce(int index) {
    if (Tolod) return;
    Tolod = true;
    LoadBehindPanel(gg_loading, index);
}

void Tab::Adsof() {
    LoadOnce(WordScene);
}

void Tab::Togime() {
    LoadOnce(WordScene);
}

void Tab::Shop() {
    LoadOnce(SookhtScene);
}

void Tab::Retrn() {
    LoadBehindPanel(gg_loading, MenuScene);
}

// Does nothing while Notab is 0, the default when the preference is missing.
void Tab::Paneltogame() {
    if (Notab != 0) Adsof();
}

void Tab::Flyfpv() {
    kit::Show(gg_hub, false);
    kit::Show(gg_rail, false);
    if (railRide) railRide->gameObject().SetActive(false);
    kit::Show(gg_flight, true);
}

void Tab::Railride() {
    kit::Show(gg_hub, false);
    kit::Show(gg_flight, false);
    kit::Show(gg_rail, true);
    if (railRide) {
        railRide->gameObject().SetActive(true);
        // Begin follows on every entry, so a ride left halfway starts over instead of resuming.
        railRide->Begin();
    }
}

void Tab::BackToHub() {
    kit::Show(gg_rail, false);
    // The viewpoint is switched off along with its panel, otherwise the ride would stay active
    // behind the hub.
    if (railRide) railRide->gameObject().SetActive(false);
    kit::Show(gg_flight, false);
    kit::Show(gg_hub, true);
}

void Tab::OnEror(const std::string& error) {
    sg::Log::Write("Erorshd " + error);
}

// Nothing to do on load: Ads asks IsLoaded at the moment of the press.
void Tab::Onentr() {}
