#pragma once
#include <string>
#include <vector>

#include "city/CityHold.h"
#include "online/News.h"
#include "online/TaskShared.h"
#include "platform/core/Engine.h"

namespace sg {
class AudioSource;
}

// The community task in the city: its details panel with the text in the player's language, the
// picture, the counts in views and in packs and the countdown; the views the player adds; and the
// gold reward once the community count has reached the target, for a player who added at least
// five views since their last reward. It holds the city's input while its panels are open.
class TaskEvent : public sg::Component {
    SG_COMPONENT(TaskEvent)
  public:
    std::vector<News> items;  // the task rows in order; the countdown and reward use the first

    int user_number_done = 0;
    int task_number_done = 0;
    int task_number_todo = 0;
    float task_score_after_all_done = 0;
    int clipNumber = 0;
    std::string task_dialogue;
    std::string img_url;
    int diverPack = 0;  // views in one pack
    float timerH = 0, timerM = 0, timerS = 0;
    int cluomns = static_cast<int>(protocol::kTaskColumns.size());

    // Display.
    sg::ObjectRef txt_task, img_task, txt_task_all_user, txt_task_number_done, txt_task_score_number,
        txt_Pack_need, txt_Pack_Created, txt_AllMyPack_Created, txt_AllMyVideoShow, txt_AllMyVideoShow_top,
        txtTimer, txtTimer_inDet;
    std::string task_image;  // the placeholder picture (a sprite name)
    // Panels.
    sg::ObjectRef task_Det, videoPanel, videoPanel2, gg_rewardPanel, txt_reward, internetObj;
    // Audio: the voice clip of the task is set on task_audio, not played.
    sg::Ref<sg::AudioSource> task_audio;
    std::vector<std::string> event_clips;

    // Bytes of the last task picture that arrived (for the picture's decoding, see SetDataTask).
    int pictureBytes = 0;

    void Start() override;

    void GetStufs();
    void CreateList();
    void SetDataTask();
    void UpdateTaskOn();
    void UpdateTimer();
    void ShowDet();
    void HideDet();
    void getRewardForAll();
    void gamePlayStateChangeStatus();
    void SetImageUiTaskOn();
    void OpenUrll();
    bool IsInternetConnection();
    void HideInternet();

  private:
    city::CityHold rewardHold_;   // the reward panel, until its gold is collected
    city::CityHold detailsHold_;  // the task's details, while they are open
    void OnRows(const std::vector<online::Row>& rows);
    void OnViewCounted();
    void StartCountdown();
    void ShowCountdown(const std::string& text);
    void ShowOwnViews();
    void ShowCount();
    void EndTask();
    // The reward check; true when it gave the reward.
    bool CheckReward();
    void FetchPicture();
};
