/*
 * Shows the community task, counts the player's views, runs the countdown and gives the gold
 * reward. Start requests the rows; when they arrive, OnRows stores them, copies them into the
 * display fields and starts the countdown from the first row. From then on two paths lead to
 * CheckReward: a counted view, through UpdateTaskOn and OnViewCounted, and the end of the
 * countdown, through UpdateTimer and EndTask. CheckReward opens the reward panel and
 * getRewardForAll adds the gold. Network callbacks hold the component through an sg::Ref and test
 * it, since it may be gone when the answer comes.
 */
#include "online/TaskEvent.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "online/task_data.h"
#include "platform/base/Log.h"
#include "platform/device/Settings.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Picture.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TranslateMan.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(TaskEvent) {
    r.Op("GetStufs", &TaskEvent::GetStufs);
    r.Op("CreateList", &TaskEvent::CreateList);
    r.Op("SetDataTask", &TaskEvent::SetDataTask);
    r.Op("UpdateTaskOn", &TaskEvent::UpdateTaskOn);
    r.Op("UpdateTimer", &TaskEvent::UpdateTimer);
    r.Op("ShowDet", &TaskEvent::ShowDet);
    r.Op("HideDet", &TaskEvent::HideDet);
    r.Op("getRewardForAll", &TaskEvent::getRewardForAll);
    r.Op("gamePlayStateChangeStatus", &TaskEvent::gamePlayStateChangeStatus);
    r.Op("SetImageUiTaskOn", &TaskEvent::SetImageUiTaskOn);
    r.Op("OpenUrll", &TaskEvent::OpenUrll);
    r.Op("IsInternetConnection", &TaskEvent::IsInternetConnection);
    r.Op("HideInternet", &TaskEvent::HideInternet);
    r.Field("user_number_done", &TaskEvent::user_number_done);
    r.Field("task_number_done", &TaskEvent::task_number_done);
    r.Field("task_number_todo", &TaskEvent::task_number_todo);
    r.Field("task_score_after_all_done", &TaskEvent::task_score_after_all_done);
    r.Field("clipNumber", &TaskEvent::clipNumber);
    r.Field("task_dialogue", &TaskEvent::task_dialogue);
    r.Field("img_url", &TaskEvent::img_url);
    r.Field("diverPack", &TaskEvent::diverPack);
    r.Field("timerH", &TaskEvent::timerH);
    r.Field("timerM", &TaskEvent::timerM);
    r.Field("timerS", &TaskEvent::timerS);
    r.Field("cluomns", &TaskEvent::cluomns);
    r.Field("txt_task", &TaskEvent::txt_task);
    r.Field("img_task", &TaskEvent::img_task);
    r.Field("txt_task_all_user", &TaskEvent::txt_task_all_user);
    r.Field("txt_task_number_done", &TaskEvent::txt_task_number_done);
    r.Field("txt_task_score_number", &TaskEvent::txt_task_score_number);
    r.Field("txt_Pack_need", &TaskEvent::txt_Pack_need);
    r.Field("txt_Pack_Created", &TaskEvent::txt_Pack_Created);
    r.Field("txt_AllMyPack_Created", &TaskEvent::txt_AllMyPack_Created);
    r.Field("txt_AllMyVideoShow", &TaskEvent::txt_AllMyVideoShow);
    r.Field("txt_AllMyVideoShow_top", &TaskEvent::txt_AllMyVideoShow_top);
    r.Field("txtTimer", &TaskEvent::txtTimer);
    r.Field("txtTimer_inDet", &TaskEvent::txtTimer_inDet);
    r.Field("task_image", &TaskEvent::task_image);
    r.Field("task_Det", &TaskEvent::task_Det);
    r.Field("videoPanel", &TaskEvent::videoPanel);
    r.Field("videoPanel2", &TaskEvent::videoPanel2);
    r.Field("gg_rewardPanel", &TaskEvent::gg_rewardPanel);
    r.Field("txt_reward", &TaskEvent::txt_reward);
    r.Field("internetObj", &TaskEvent::internetObj);
    r.Field("task_audio", &TaskEvent::task_audio);
    r.Field("event_clips", &TaskEvent::event_clips);
    r.Field("pictureBytes", &TaskEvent::pictureBytes);
}

void TaskEvent::Start() {
    GetStufs();
    // The counts themselves are read from the store each time they change or show.
    SaveAndLoad::LoadVideoNumber();
    SaveAndLoad::LoadEvent_task_lastIdSuccess();
    SaveAndLoad::LoadEvent_task_lastVideoNumber();
    kit::SetText(txt_AllMyVideoShow_top,
                 tasks::Shown(tasks::Packs(tasks::LoadCount(saved::videoNumber), diverPack)));
}

// The connection check is called for its notice; its result is not used, and the request goes out
// either way. The rows arrive later in OnRows, so nothing after this call may count on items being
// filled.
void TaskEvent::GetStufs() {
    IsInternetConnection();
    sg::Ref<TaskEvent> self(this);
    tasks::RequestTasks([self](const std::vector<online::Row>& rows) {
        if (TaskEvent* t = self.Get()) t->OnRows(rows);
    });
}

void TaskEvent::OnRows(const std::vector<online::Row>& rows) {
    for (const online::Row& row : rows) items.push_back(News::FromRow(row));
    CreateList();
    StartCountdown();
}

// The rows share one set of fields and labels, so each row overwrites the one before and the last
// one stays on display. The fields must be filled before SetDataTask, which reads them and not the
// row.
void TaskEvent::CreateList() {
    for (const News& n : items) {
        clipNumber = n.task_audio;
        user_number_done = n.arrUser_number_done;
        task_number_done = n.task_number_done;
        task_number_todo = n.task_number_todo;
        task_score_after_all_done = static_cast<float>(n.task_score);
        // A language number without a text gives null, and the previous dialogue then stays.
        if (const std::string* text = n.Dialogue(TranslateMan::LangTypes)) task_dialogue = *text;
        img_url = n.task_image_url;
        ShowOwnViews();
        SetDataTask();
    }
}

// Reads the player's total from the store on each call, so it shows a view that SendView has just
// added. Packs are whole ones: 23 views at 5 to a pack show as 4.
void TaskEvent::ShowOwnViews() {
    const int views = tasks::LoadCount(saved::videoNumber);
    kit::SetText(txt_Pack_need, tasks::Shown(tasks::Packs(task_number_todo, diverPack)));
    kit::SetText(txt_Pack_Created, tasks::Shown(tasks::Packs(task_number_done, diverPack)));
    kit::SetText(txt_AllMyPack_Created, tasks::Shown(tasks::Packs(views, diverPack)));
    kit::SetText(txt_AllMyVideoShow, tasks::Shown(views));
}

void TaskEvent::ShowCount() {
    kit::SetText(txt_task_number_done,
                 tasks::Shown(task_number_done) + " / " + tasks::Shown(task_number_todo));
}

// Copies the current fields to the labels, the picture and the voice source. It can be called
// again after a field has changed, and each call also requests the picture anew.
void TaskEvent::SetDataTask() {
    kit::SetText(txt_task, task_dialogue);
    if (img_task)
        if (auto* image = img_task->GetComponent<sg::Image>()) image->sprite = task_image;
    kit::SetText(txt_task_all_user, tasks::Shown(user_number_done));
    ShowCount();
    kit::SetText(txt_task_score_number, tasks::Shown(task_score_after_all_done));
    // The clip index comes from the server: one outside the list sets no clip.
    if (clipNumber >= 0 && clipNumber < static_cast<int>(event_clips.size())) {
        if (sg::AudioSource* audio = task_audio.Get()) audio->clip = event_clips[clipNumber];
    } else {
        sg::Log::Write("task voice clip " + std::to_string(clipNumber) + " is not in the list");
    }
    ShowOwnViews();
    FetchPicture();
}

// Requests the current img_url again without putting the placeholder back first.
void TaskEvent::SetImageUiTaskOn() {
    FetchPicture();
}

namespace {
// The name under which the task's downloaded picture is shown.
constexpr const char* kDownloadedPicture = "task:downloaded";
}  // namespace

void TaskEvent::FetchPicture() {
    if (img_url.empty()) return;
    sg::Ref<TaskEvent> self(this);
    online::GetImage(img_url, [self](const sg::net::HttpResult& r) {
        if (!r.ok) {
            // The placeholder stays.
            sg::Log::Write("ERROR: " + r.failure);
            return;
        }
        TaskEvent* t = self.Get();
        if (!t) return;
        // The size is limited before the cast, because a size_t may exceed what an int can hold.
        // It is recorded before decoding, so a picture that fails to decode is counted too.
        t->pictureBytes = static_cast<int>(std::min<size_t>(r.body.size(), std::numeric_limits<int>::max()));
        // The downloaded picture replaces the placeholder; one that does not decode (or is too
        // large) leaves the placeholder and a log line.
        std::optional<sg::Picture> picture = sg::DecodeImage(r.body, "task picture");
        if (!picture) return;
        // The image refers to its picture by name, so the picture is registered under that name
        // before the sprite is set.
        sg::Pictures::Register(kDownloadedPicture, std::move(*picture));
        if (sg::GameObject* o = t->img_task.Get())
            if (auto* image = o->GetComponent<sg::Image>()) {
                image->sprite = kDownloadedPicture;
                image->color = sg::Color{1, 1, 1, 1};
            }
    });
}

// Takes its time from the first row only. A timer text that cannot be read leaves the timer fields
// as they were and starts no ticking.
void TaskEvent::StartCountdown() {
    if (items.empty()) return;
    auto countdown = tasks::Countdown::FromTimerText(items.front().task_timer);
    if (!countdown) {
        sg::Log::Write("task timer \"" + items.front().task_timer + "\" is not h:m:s; no countdown");
        return;
    }
    timerH = countdown->timerH;
    timerM = countdown->timerM;
    timerS = countdown->timerS;
    // A second answer from the server comes through here again; without this cancel, two repeating
    // calls would run the clock at double speed.
    CancelInvoke(&TaskEvent::UpdateTimer);
    InvokeRepeating(&TaskEvent::UpdateTimer, taskdata::kTickSeconds, taskdata::kTickSeconds);
}

void TaskEvent::ShowCountdown(const std::string& text) {
    kit::SetText(txtTimer, text);
    kit::SetText(txtTimer_inDet, text);
}

// The three timer fields hold the state between ticks; the Countdown is only built from them for
// one step. They are written back before the result is tested. On the final tick, shown stays
// empty, so EndTask writes the labels itself.
void TaskEvent::UpdateTimer() {
    tasks::Countdown c{timerH, timerM, timerS};
    std::string shown;
    const bool running = c.Tick(shown);
    timerH = c.timerH;
    timerM = c.timerM;
    timerS = c.timerS;
    if (running) {
        ShowCountdown(shown);
        return;
    }
    EndTask();
}

void TaskEvent::EndTask() {
    kit::Show(videoPanel, false);
    kit::Show(videoPanel2, false);
    timerH = timerM = timerS = 0;
    ShowCountdown(tasks::Countdown{}.Text());
    // Without this, UpdateTimer would go on being called after the task has ended.
    CancelInvoke();
    // The end of the countdown is the second chance for the reward. The result can be ignored
    // here, since the video panels are already hidden.
    CheckReward();
}

// The view is counted only when the server's answer is usable; after a failed exchange neither the
// stored counts nor the community count changes.
void TaskEvent::UpdateTaskOn() {
    sg::Ref<TaskEvent> self(this);
    tasks::SendView([self] {
        if (TaskEvent* t = self.Get()) t->OnViewCounted();
    });
}

// SendView has already raised the stored counts, so the labels and CheckReward see the new view.
// The community count is raised here by one without asking the server again: at 99 of 100, this
// view reaches the target. The video panels close only if the reward was really given.
void TaskEvent::OnViewCounted() {
    task_number_done = SavedNumbers::AddClamped(task_number_done, 1);
    ShowCount();
    ShowOwnViews();
    if (items.empty() || task_number_done < items.front().task_number_todo) return;
    if (CheckReward()) {
        kit::Show(videoPanel, false);
        kit::Show(videoPanel2, false);
    }
}

// Gives the reward at most once in a row for the same task id. The id must differ from the last
// rewarded one, the player's views since the last reward must reach kRewardViews, and the
// community count must reach its target. A refusal changes nothing, so calling it again is
// harmless; a success saves the id, which makes the next call for the same task return false.
bool TaskEvent::CheckReward() {
    if (items.empty()) return false;
    const News& first = items.front();
    SaveAndLoad::LoadEvent_task_lastIdSuccess();
    const std::string id = std::to_string(first.id);
    // With no saved id there was no earlier reward, so the check goes on.
    if (SaveAndLoad::event_task_lastIdSuccess && *SaveAndLoad::event_task_lastIdSuccess == id) return false;
    if (tasks::LoadCount(saved::event_task_lastVideoNumber) < taskdata::kRewardViews) return false;
    if (task_number_done < task_number_todo) return false;
    SaveAndLoad::event_task_lastIdSuccess = id;
    SaveAndLoad::SaveEvent_task_lastIdSuccess();
    kit::Show(gg_rewardPanel, true);
    // Keeps the city's input held until getRewardForAll or gamePlayStateChangeStatus lets it go.
    rewardHold_.Take(scene());
    kit::SetText(txt_reward, std::string(taskdata::kRewardPrefix) + tasks::Shown(first.task_score));
    // The next reward needs fresh views; the player's overall total in videoNumber is not reset.
    SavedNumbers::StoreInt(saved::event_task_lastVideoNumber, 0);
    return true;
}

// Adds the amount that txt_reward announced, as both come from the first row's score. Without a
// task no gold is added, but the panel is still hidden and the hold released, so the input comes
// back.
void TaskEvent::getRewardForAll() {
    if (!items.empty()) {
        tasks::CollectGold(items.front().task_score);
    } else {
        sg::Log::Write("task reward without a task");
    }
    kit::Show(gg_rewardPanel, false);
    rewardHold_.ReleaseAfter(taskdata::kInputReturnDelay);
}

// Gives the input back at once, without the delay that getRewardForAll uses.
void TaskEvent::gamePlayStateChangeStatus() {
    rewardHold_.Release();
}

// Must be paired with HideDet. The details have a hold of their own, so closing them does not
// release the one taken for the reward panel.
void TaskEvent::ShowDet() {
    kit::Show(task_Det, true);
    detailsHold_.Take(scene());
}

void TaskEvent::HideDet() {
    kit::Show(task_Det, false);
    detailsHold_.Release();
}

void TaskEvent::OpenUrll() {
    // The link comes from the settings but passes the same scheme test as server links; an empty
    // setting opens nothing.
    online::OpenLink(sg::Settings::Get(taskdata::kNewsLinkSetting));
}

// More than a query: without a network it also shows the notice and schedules HideInternet to
// remove it after kInternetNoticeSeconds.
bool TaskEvent::IsInternetConnection() {
    if (online::IsInternetConnection()) return true;
    kit::Show(internetObj, true);
    Invoke(&TaskEvent::HideInternet, taskdata::kInternetNoticeSeconds);
    return false;
}

void TaskEvent::HideInternet() {
    kit::Show(internetObj, false);
}
