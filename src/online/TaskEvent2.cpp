/*
 * Shows the community count as trees and an income figure, next to the player's own views. Rows
 * from the server go into `items`, and CreateList draws each in turn, so the labels end on the
 * last row. A view sent through UpdateTaskOn raises the saved counts in SendView first, and only
 * then the count held here and its labels. Unlike TaskEvent it has no timer and never changes the
 * game's play state.
 */
#include "online/TaskEvent2.h"

#include "online/task_data.h"
#include "platform/base/Log.h"
#include "platform/device/Settings.h"
#include "scenekit/SceneUi.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(TaskEvent2) {
    r.Op("GetStufs", &TaskEvent2::GetStufs);
    r.Op("CreateList", &TaskEvent2::CreateList);
    r.Op("SetDataTask", &TaskEvent2::SetDataTask);
    r.Op("UpdateTaskOn", &TaskEvent2::UpdateTaskOn);
    r.Op("ShowDet", &TaskEvent2::ShowDet);
    r.Op("HideDet", &TaskEvent2::HideDet);
    r.Op("ShowHelp", &TaskEvent2::ShowHelp);
    r.Op("HiedHelp", &TaskEvent2::HiedHelp);
    r.Op("getRewardForAll", &TaskEvent2::getRewardForAll);
    r.Op("gamePlayStateChangeStatus", &TaskEvent2::gamePlayStateChangeStatus);
    r.Op("SetImageUiTaskOn", &TaskEvent2::SetImageUiTaskOn);
    r.Op("OpenUrll", &TaskEvent2::OpenUrll);
    r.Op("IsInternetConnection", &TaskEvent2::IsInternetConnection);
    r.Op("HideInternet", &TaskEvent2::HideInternet);
    r.Field("task_number_done", &TaskEvent2::task_number_done);
    r.Field("diverPack", &TaskEvent2::diverPack);
    r.Field("cluomns", &TaskEvent2::cluomns);
    r.Field("txt_task_number_done", &TaskEvent2::txt_task_number_done);
    r.Field("txt_AllMyVideoShow", &TaskEvent2::txt_AllMyVideoShow);
    r.Field("txt_AllMyVideoShow_top", &TaskEvent2::txt_AllMyVideoShow_top);
    r.Field("txt_income", &TaskEvent2::txt_income);
    r.Field("trees", &TaskEvent2::trees);
    r.Field("task_Det", &TaskEvent2::task_Det);
    r.Field("gg_help", &TaskEvent2::gg_help);
    r.Field("internetObj", &TaskEvent2::internetObj);
}

void TaskEvent2::Start() {
    // A player who has never added a view starts from zero in memory; nothing is saved for it.
    if (!SaveAndLoad::videoNumber) {
        SaveAndLoad::videoNumber = "0";
        SaveAndLoad::event_task_lastIdSuccess = "0";
        SaveAndLoad::event_task_lastVideoNumber = "0";
    }
    GetStufs();
    SaveAndLoad::LoadVideoNumber();
    SaveAndLoad::LoadEvent_task_lastIdSuccess();
    SaveAndLoad::LoadEvent_task_lastVideoNumber();
    // This label shows single views; TaskEvent shows packs under the same field name.
    kit::SetText(txt_AllMyVideoShow_top, tasks::Shown(tasks::LoadCount(saved::videoNumber)));
}

void TaskEvent2::GetStufs() {
    // Called for its notice only: the request below is sent whether or not there is a network.
    IsInternetConnection();
    sg::Ref<TaskEvent2> self(this);
    tasks::RequestTasks([self](const std::vector<online::Row>& rows) {
        // The answer may come after the component is gone, so the reference is checked before use.
        if (TaskEvent2* t = self.Get()) t->OnRows(rows);
    });
}

void TaskEvent2::OnRows(const std::vector<online::Row>& rows) {
    for (const online::Row& row : rows) items.push_back(News2::FromRow(row));
    CreateList();
}

void TaskEvent2::CreateList() {
    for (const News2& n : items) {
        task_number_done = n.task_number_done;
        ShowTrees(n.task_number_done);
        kit::SetText(txt_AllMyVideoShow, tasks::Shown(tasks::LoadCount(saved::videoNumber)));
        SetDataTask();
    }
}

// Each tree takes one pack off the count and shows while a whole pack is left after it, so the
// first tree stands at two packs.
void TaskEvent2::ShowTrees(int count) {
    // With a pack size of 0 the count would never shrink, and any count from 0 up would show every
    // tree.
    if (diverPack <= 0) {
        sg::Log::Write("forest: diverPack must be above 0; no trees");
        return;
    }
    // With 10 views to a pack and a count of 35, the value goes 25, 15, 5: two trees show and the
    // third stops the loop. A count of 20 shows one tree and 19 none. The 64-bit copy keeps the
    // subtraction from overflowing for a very low count.
    long long v = count;
    for (const sg::ObjectRef& tree : trees) {
        v -= diverPack;
        if (v < diverPack) return;
        // Trees are only switched on, so a lower count in a later row does not take away one
        // already shown.
        kit::Show(tree, true);
    }
}

void TaskEvent2::ShowCount() {
    kit::SetText(txt_task_number_done, tasks::Shown(task_number_done));
    // In 64 bits: ten times a large community count does not fit in 32.
    kit::SetText(txt_income,
                 tasks::Shown(static_cast<long long>(task_number_done) * taskdata::kIncomePerView));
}

void TaskEvent2::SetDataTask() {
    ShowCount();
    kit::SetText(txt_AllMyVideoShow, tasks::Shown(tasks::LoadCount(saved::videoNumber)));
}

void TaskEvent2::UpdateTaskOn() {
    sg::Ref<TaskEvent2> self(this);
    tasks::SendView([self] {
        if (TaskEvent2* t = self.Get()) t->OnViewCounted();
    });
}

void TaskEvent2::OnViewCounted() {
    // Clamped, so a count at the 32-bit limit stays there instead of turning negative.
    task_number_done = SavedNumbers::AddClamped(task_number_done, 1);
    ShowCount();
    kit::SetText(txt_AllMyVideoShow, tasks::Shown(tasks::LoadCount(saved::videoNumber)));
}

void TaskEvent2::ShowDet() {
    kit::Show(task_Det, true);
}

void TaskEvent2::HideDet() {
    kit::Show(task_Det, false);
}

void TaskEvent2::ShowHelp() {
    kit::Show(gg_help, true);
}

void TaskEvent2::HiedHelp() {
    kit::Show(gg_help, false);
}

// Adds the first task's gold to the saved gold. Nothing in this class calls it, and it opens or
// closes no panel. The early return matters because front() on an empty vector is undefined.
void TaskEvent2::getRewardForAll() {
    if (items.empty()) {
        sg::Log::Write("task reward without a task");
        return;
    }
    tasks::CollectGold(items.front().task_score);
}

// Does nothing, since this component never holds the city's input and so has nothing to give back;
// the name stays registered.
void TaskEvent2::gamePlayStateChangeStatus() {}

void TaskEvent2::SetImageUiTaskOn() {
    // The forest shows no task picture.
}

void TaskEvent2::OpenUrll() {
    online::OpenLink(sg::Settings::Get(taskdata::kNewsLinkSetting));
}

bool TaskEvent2::IsInternetConnection() {
    if (online::IsInternetConnection()) return true;
    kit::Show(internetObj, true);
    // HideInternet takes the notice down after the set time, so callers need not do it.
    Invoke(&TaskEvent2::HideInternet, taskdata::kInternetNoticeSeconds);
    return false;
}

void TaskEvent2::HideInternet() {
    kit::Show(internetObj, false);
}
