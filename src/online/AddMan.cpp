/*
 * Walks through the run's adverts by one shared index. Showing the panel puts the picture at
 * AddNumber on the card; opening the advert pays the reward, opens the link at that same index and
 * then moves on to the next. Money and glory count the view by different routes, but both end in
 * the same league score, which is raised before it is uploaded.
 */
#include "online/AddMan.h"

#include "city/GloryManAll.h"
#include "city/TopGameMan.h"
#include "navigation/SceneIndex.h"
#include "online/OnlineClient.h"
#include "online/TaskEvent2.h"
#include "online/TaskShared.h"
#include "online/task_data.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"

SG_REGISTER(AddMan) {
    r.Op("ShowAddMySystem", &AddMan::ShowAddMySystem);
    r.Op("EnterAd", &AddMan::EnterAd);
    r.Op("UpdateTaskOn", &AddMan::UpdateTaskOn);
    r.Op("UpdateScores", &AddMan::UpdateScores);
    r.Op("Opinshop", &AddMan::Opinshop);
    r.Op("IsInternetConnection", &AddMan::IsInternetConnection);
    r.Static("AddNumber", &AddMan::AddNumber);
    r.Field("AdSps", &AddMan::AdSps);
    r.Field("AdLinks", &AddMan::AdLinks);
    r.Field("AdObj", &AddMan::AdObj);
    r.Field("AdPicture", &AddMan::AdPicture);
    r.Field("RewardType", &AddMan::RewardType);
    r.Field("man", &AddMan::man);
    r.Field("gg_txt_money", &AddMan::gg_txt_money);
    r.Field("gg_Att_Panel", &AddMan::gg_Att_Panel);
    r.Field("taskEv", &AddMan::taskEv);
}

void AddMan::Start() {
    SaveAndLoad::LoadUserName();
}

void AddMan::ShowAddMySystem() {
    // AddNumber counts from 0, so with a limit of six the last advert shown is number 5; at 6 the
    // call returns without a log line.
    if (!IsInternetConnection() || AddNumber >= taskdata::kAdvertsPerRun) return;
    // The picture list is filled from outside and may be shorter than the run's limit, so the
    // index is checked before it is used below.
    if (AddNumber < 0 || AddNumber >= static_cast<int>(AdSps.size())) {
        sg::Log::Write("advert " + std::to_string(AddNumber) + " has no picture");
        return;
    }
    kit::Show(AdObj, true);
    if (AdPicture) AdPicture->sprite = AdSps[AddNumber];
}

void AddMan::EnterAd() {
    kit::Show(AdObj, false);
    if (RewardType == taskdata::kRewardMoney) {
        UpdateTaskOn();
        const int money = tasks::RaiseCount(saved::money, taskdata::kAdvertMoney);
        kit::SetText(gg_txt_money, tasks::Shown(money));
        if (TopGameMan* top = man.Get()) top->ShowAnimMoney();
    } else if (RewardType == taskdata::kRewardGlory) {
        // The glory route counts its view through the scene's task component. Without one the view
        // is only logged as uncounted, and the glory is still paid.
        if (TaskEvent2* task = taskEv.Get())
            task->UpdateTaskOn();
        else
            sg::Log::Write("no community task here; the advert's view is not counted");
        tasks::RaiseCount(saved::glory, taskdata::kAdvertGlory);
        kit::Show(gg_Att_Panel, true);
        if (gg_Att_Panel)
            if (auto* glory = gg_Att_Panel->GetComponent<GloryManAll>()) glory->CheckingGloryUi();
    }
    // Any other reward type pays no score, yet its link still opens and the advert is used up.
    if (RewardType == taskdata::kRewardMoney || RewardType == taskdata::kRewardGlory) {
        tasks::RaiseCount(saved::Scores, taskdata::kAdvertScores);
        // Reloaded so that the test below reads the current state. Without a user name the score
        // stays raised but is not uploaded.
        SaveAndLoad::LoadUserName();
        if (SaveAndLoad::UserName) UpdateScores();
    }
    if (AddNumber >= 0 && AddNumber < static_cast<int>(AdLinks.size()))
        online::OpenLink(AdLinks[AddNumber]);
    else
        sg::Log::Write("advert " + std::to_string(AddNumber) + " has no link");
    // Moves on even when the link was missing, so one incomplete advert does not hold up the rest.
    // It comes last because the link above is read with the old index.
    ++AddNumber;
}

void AddMan::UpdateTaskOn() {
    tasks::SendView({});
}

void AddMan::UpdateScores() {
    online::UploadScores();
}

void AddMan::Opinshop() {
    sg::Scenes::Load(StoreScene);
}

bool AddMan::IsInternetConnection() {
    return online::IsInternetConnection();
}
