#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "scenekit/ScoreSender.h"

namespace sg {
class Image;
}
class TopGameMan;
class TaskEvent2;

// The game's own advert panel and the league-point upload. An advert is a picture; opening it
// shows the advertised page and pays money or glory, one view for the community task and one
// league point. Six adverts are offered in each run of the app, in order.
class AddMan : public kit::ScoreSender {
    SG_COMPONENT(AddMan)
  public:
    static inline int AddNumber = 0;  // the next advert of this run; never saved

    std::vector<std::string> AdSps;    // the advert pictures (sprite names), in order
    std::vector<std::string> AdLinks;  // the pages they open, in the same order
    sg::ObjectRef AdObj;               // the advert panel
    sg::Ref<sg::Image> AdPicture;      // the panel's card, which shows the advert's picture
    int RewardType = 0;                // 1 money, 0 glory, any other nothing
    sg::Ref<TopGameMan> man;
    sg::ObjectRef gg_txt_money;
    sg::ObjectRef gg_Att_Panel;  // the glory panel, with its GloryManAll
    sg::Ref<TaskEvent2> taskEv;

    void Start() override;

    void ShowAddMySystem();
    void EnterAd();
    void UpdateTaskOn();
    void UpdateScores() override;
    void Opinshop();
    bool IsInternetConnection();
};
