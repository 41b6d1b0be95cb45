/*
 * Answers taps on the hub's rows and carries the chosen mission into play. OnClickOnItems finds
 * the record, and ShowDetailsOnMap copies its numbers into static fields of ManOfAllGamePlay and
 * its kind into GpModeDefOrAtt. ShowMonitor, GoToGp and GoToGpDef take no record and work from
 * that stored state, so a mission must be chosen before they run. Both ways into play hide the
 * menu and charge the same glory through SpendFuel.
 */
#include "online/OnItemClickListenerNews.h"

#include "attack/AttackGameMan.h"
#include "attack/AttackHelpers.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/SoundManEvents.h"
#include "defence/DefenceGameMan.h"
#include "online/NewsList.h"
#include "online/OnlineClient.h"
#include "online/online_data.h"
#include "platform/device/Settings.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

SG_REGISTER(OnItemClickListenerNews) {
    r.Field("list", &OnItemClickListenerNews::list);
    r.Field("DetailPanel", &OnItemClickListenerNews::DetailPanel);
    r.Field("txt_desc", &OnItemClickListenerNews::txt_desc);
    r.Field("txt_maghsad", &OnItemClickListenerNews::txt_maghsad);
    r.Field("txt_taskDo", &OnItemClickListenerNews::txt_taskDo);
    r.Field("txt_glory", &OnItemClickListenerNews::txt_glory);
    r.Field("gg_monitor", &OnItemClickListenerNews::gg_monitor);
    r.Field("gg_gpsLoc", &OnItemClickListenerNews::gg_gpsLoc);
    r.Field("sps_gps", &OnItemClickListenerNews::sps_gps);
    r.Field("GpModeDefOrAtt", &OnItemClickListenerNews::GpModeDefOrAtt);
    r.Field("ManofGP", &OnItemClickListenerNews::ManofGP);
    r.Field("gg_Menu", &OnItemClickListenerNews::gg_Menu);
    r.Field("DefGp", &OnItemClickListenerNews::DefGp);
    r.Field("gg_def_ic_gone", &OnItemClickListenerNews::gg_def_ic_gone);
    r.Field("audioMan", &OnItemClickListenerNews::audioMan);
    r.Field("audioAmayojib", &OnItemClickListenerNews::audioAmayojib);
    r.Field("BackMousic", &OnItemClickListenerNews::BackMousic);
    r.Field("updateLink", &OnItemClickListenerNews::updateLink);
    r.Op("OnClickOnItems", &OnItemClickListenerNews::OnClickOnItems);
    r.Op("OnClickOnItems_event", &OnItemClickListenerNews::OnClickOnItems_event);
    r.Op("ShowMonitor", &OnItemClickListenerNews::ShowMonitor);
    r.Op("GoToGp", &OnItemClickListenerNews::GoToGp);
    r.Op("GoToGpDef", &OnItemClickListenerNews::GoToGpDef);
    r.Op("HideMainDet", &OnItemClickListenerNews::HideMainDet);
    r.Op("ClickOnUpdate", &OnItemClickListenerNews::ClickOnUpdate);
    r.Op("SetSookhtEnergy", &OnItemClickListenerNews::SetSookhtEnergy);
    r.Op("HidEEnerg", &OnItemClickListenerNews::HidEEnerg);
}

void OnItemClickListenerNews::Start() {
    SetSookhtEnergy();
}

// Null when there is no ManofGP or its object has no audio source, so callers test the result.
sg::AudioSource* OnItemClickListenerNews::HubMusic() const {
    ManOfAllGamePlay* gp = ManofGP.Get();
    return gp ? gp->gameObject().GetComponent<sg::AudioSource>() : nullptr;
}

// The id is matched against the record's own id, not its position in the list. The first match
// wins; with no match the detail panel is left as it was.
void OnItemClickListenerNews::OnClickOnItems(int id) {
    SaveAndLoad::LoadGlory();
    // This default is set in memory only; nothing is saved here.
    if (!SaveAndLoad::glory) SaveAndLoad::glory = "0";
    NewsList* news = list.Get();
    if (!news) return;
    for (const News3& n : news->Items()) {
        if (n.id != id) continue;
        ShowDetailsOnMap(n);
        kit::Show(DetailPanel, true);
        return;
    }
}

void OnItemClickListenerNews::OnClickOnItems_event(int id) {
    NewsList* news = list.Get();
    if (!news) return;
    // Every record with this id opens, so two link rows sharing one id open both pages.
    for (const News3& n : news->Items())
        if (n.id == id) online::OpenLink(n.desc);
}

void OnItemClickListenerNews::ShowDetailsOnMap(const News3& task) {
    kit::SetText(txt_desc, task.desc);
    kit::SetText(txt_maghsad, task.maghsad);
    kit::SetText(txt_taskDo, task.taskDo);
    // Go by these assignments, not by the record's field names: posX and posY are missile types,
    // gun and stateP1 their amounts, and StateP3 the map. A record with posX 2 and gun 5 makes
    // GoToGp write 5 into the mission's count for type 2.
    ManOfAllGamePlay::Missle_Defence_Nummber = task.posZ;
    ManOfAllGamePlay::Building_des_win_number = task.counter;
    ManOfAllGamePlay::Missle1_Nummber = task.gun;
    ManOfAllGamePlay::Missle2_Nummber = task.stateP1;
    ManOfAllGamePlay::Missle1_Type = task.posX;
    ManOfAllGamePlay::Missle2_Type = task.posY;
    ManOfAllGamePlay::Map_Number = task.StateP3;
    ManOfAllGamePlay::Level_Number = task.id;
    // The record's timer is the mission's kind here. For a value other than 0 or 1, ShowMonitor
    // shows the map and does nothing further.
    GpModeDefOrAtt = task.timer;
    // Paused, not stopped, so that HideMainDet can resume it when the details close.
    if (sg::AudioSource* music = HubMusic()) music->Pause();
}

void OnItemClickListenerNews::ShowMonitor() {
    const int map = ManOfAllGamePlay::Map_Number;
    kit::Show(gg_monitor, true);
    if (sg::Image* img = gg_gpsLoc ? gg_gpsLoc->GetComponent<sg::Image>() : nullptr) {
        // A map number without a picture leaves the current sprite in place.
        if (attack::InRange(map, sps_gps.size(), "map picture")) img->sprite = sps_gps[map];
    }
    if (GpModeDefOrAtt == 1) {
        // A defence mission goes on by itself after this delay. An attack only gets its intro
        // sound below, and GoToGp has to be called separately.
        Invoke(&OnItemClickListenerNews::GoToGpDef, onlinedata::kDefenceAfterMonitor);
        kit::Show(gg_def_ic_gone, false);
    } else if (GpModeDefOrAtt == 0) {
        SoundManEvents* sounds = audioMan.Get();
        if (sounds && sounds->event_audio &&
            attack::InRange(map, sounds->moghadame_sounds.size(), "intro clip")) {
            sounds->event_audio->clip = sounds->moghadame_sounds[map];
            sounds->event_audio->Stop();
            sounds->event_audio->Play();
        }
        if (sg::AudioSource* a = audioAmayojib.Get()) a->Stop();
    }
}

// The map and its mission are looked up before anything changes, so if either is missing the menu
// stays up and no glory is spent.
void OnItemClickListenerNews::GoToGp() {
    ManOfAllGamePlay* gp = ManofGP.Get();
    const int map = ManOfAllGamePlay::Map_Number;
    if (!gp || !attack::InRange(map, gp->maps.size(), "map number")) return;
    sg::GameObject* root = gp->maps[map].Get();
    AttackGameMan* mission = root ? root->GetComponent<AttackGameMan>() : nullptr;
    if (!mission) return;
    // A reference, so the writes below go straight into the mission. Types the record does not
    // name keep the counts they had. This happens before the map's parent is shown, so whatever
    // wakes with it finds the new numbers.
    std::vector<int>& counts = mission->MissleNumber;
    if (attack::InRange(ManOfAllGamePlay::Missle1_Type, counts.size(), "missile type"))
        counts[ManOfAllGamePlay::Missle1_Type] = ManOfAllGamePlay::Missle1_Nummber;
    // A negative second type means there is none and is skipped without asking InRange. If both
    // types are the same, the second amount replaces the first: 4 and then 6 leaves 6.
    if (ManOfAllGamePlay::Missle2_Type >= 0 &&
        attack::InRange(ManOfAllGamePlay::Missle2_Type, counts.size(), "missile type"))
        counts[ManOfAllGamePlay::Missle2_Type] = ManOfAllGamePlay::Missle2_Nummber;
    kit::Show(root->Parent(), true);
    kit::Show(gg_Menu, false);
    SpendFuel();
    // The store's map popup (and its mission) become this map's.
    gp->SetPos();
    if (GpModeDefOrAtt == 0)
        if (sg::AudioSource* music = BackMousic.Get()) music->Stop();
}

void OnItemClickListenerNews::GoToGpDef() {
    // The defence knows what its way in took, to give it back if its battle never starts.
    if (DefenceGameMan* defence = DefGp ? DefGp->GetComponentInChildren<DefenceGameMan>(true) : nullptr)
        defence->gloryTaken = onlinedata::kMissionGlory;
    // Shown only after gloryTaken is set, so the defence already holds the amount when it appears.
    // That amount must stay equal to what SpendFuel takes, or a refund would not match the charge.
    kit::Show(DefGp, true);
    kit::Show(gg_Menu, false);
    SpendFuel();
}

// There is no floor on the result: if the cost were 10, a player with 4 would end at -6. The final
// call brings the hub's figure up to date.
void OnItemClickListenerNews::SpendFuel() {
    SaveAndLoad::LoadGlory();
    SavedNumbers::AddInt(saved::glory, -onlinedata::kMissionGlory);
    SetSookhtEnergy();
}

void OnItemClickListenerNews::HideMainDet() {
    kit::Show(DetailPanel, false);
    if (sg::AudioSource* music = HubMusic()) {
        // Paused music resumes where it was and stopped music starts. Music already playing is
        // left alone, so closing the details does not restart it.
        if (music->isPaused())
            music->UnPause();
        else if (!music->isPlaying())
            music->Play();
    }
}

void OnItemClickListenerNews::ClickOnUpdate() {
    const std::string link = !updateLink.empty() ? updateLink : sg::Settings::Get("link_update");
    online::OpenLink(link);
}

// Loads the saved value on each call, so the figure does not depend on an earlier load. A save
// without glory shows 0.
void OnItemClickListenerNews::SetSookhtEnergy() {
    SaveAndLoad::LoadGlory();
    const int glory = SaveAndLoad::glory ? SavedNumbers::Int(saved::glory, 0) : 0;
    kit::SetText(txt_glory, style::Digits(glory));
}

void OnItemClickListenerNews::HidEEnerg() {}
