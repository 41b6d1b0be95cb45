#pragma once
#include <string>
#include <vector>

#include "online/News.h"
#include "online/TaskShared.h"
#include "platform/core/Engine.h"

// The community task as a forest: the community count grows a row of trees, with an income figure
// and the player's own views. It pays no reward and runs no countdown; the game's own adverts and
// the interstitial add their views through it.
class TaskEvent2 : public sg::Component {
    SG_COMPONENT(TaskEvent2)
  public:
    std::vector<News2> items;

    int task_number_done = 0;
    int diverPack = 0;  // views in one pack: a tree for each pack beyond the first
    int cluomns = static_cast<int>(protocol::kTaskColumns.size());

    sg::ObjectRef txt_task_number_done, txt_AllMyVideoShow, txt_AllMyVideoShow_top, txt_income;
    std::vector<sg::ObjectRef> trees;  // shown one by one as the count grows; never hidden here
    sg::ObjectRef task_Det, gg_help, internetObj;

    void Start() override;

    void GetStufs();
    void CreateList();
    void SetDataTask();
    void UpdateTaskOn();
    void ShowDet();
    void HideDet();
    void ShowHelp();
    void HiedHelp();
    void getRewardForAll();
    void gamePlayStateChangeStatus();
    void SetImageUiTaskOn();
    void OpenUrll();
    bool IsInternetConnection();
    void HideInternet();

  private:
    void OnRows(const std::vector<online::Row>& rows);
    void OnViewCounted();
    void ShowTrees(int count);
    void ShowCount();
};
