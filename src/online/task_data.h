#pragma once
// The community task's and the game's own advert panel's numbers and scene content: the rules'
// figures, the texts of their panels and the adverts of a run.
#include <array>
#include <string_view>

#include "scenekit/SceneStyle.h"

namespace taskdata {

using Words = style::Words;

// --- The community task.
inline constexpr int kRewardViews = 5;              // own views since the last reward that earn one
inline constexpr float kTimerBaseHours = 20;        // the countdown starts at this many hours less h
inline constexpr float kMinutesPerHour = 59;        // the countdown's hours have 59 minutes...
inline constexpr float kSecondsPerMinute = 60;      // ...of 60 seconds
inline constexpr float kTickSeconds = 1;            // one countdown tick a second, the first 1 s in
inline constexpr long long kIncomePerView = 10;     // the forest's income figure per community view
inline constexpr float kInternetNoticeSeconds = 5;  // the no-internet notice stays this long
inline constexpr float kInputReturnDelay = 0.2f;    // the city's input returns after the reward
inline constexpr int kDefaultDiverPack = 10;        // views in one pack when the setting is missing
inline constexpr const char* kDiverPackSetting = "task_diver_pack";
inline constexpr const char* kNewsLinkSetting = "link_news";
inline constexpr std::string_view kRewardPrefix = "+  ";  // the reward panel's text before the gold

// --- The game's own advert panel.
inline constexpr int kAdvertsPerRun = 6;  // adverts 0 to 5, once each run of the app
inline constexpr int kAdvertMoney = 50;   // RewardType 1
inline constexpr int kAdvertGlory = 10;   // RewardType 0
inline constexpr int kAdvertScores = 1;   // both of them
inline constexpr int kRewardMoney = 1, kRewardGlory = 0;

// One advert: the picture (a sprite name) and the page it opens.
struct Advert {
    const char* sprite;
    const char* link;
};
inline constexpr std::array<Advert, kAdvertsPerRun> kAdverts = {{
    {"advert_city", "https://example.org/sangar/city"},
    {"advert_word", "https://example.org/sangar/words"},
    {"advert_attack", "https://example.org/sangar/attack"},
    {"advert_defence", "https://example.org/sangar/defence"},
    {"advert_drone", "https://example.org/sangar/drone"},
    {"advert_league", "https://example.org/sangar/league"},
}};
inline constexpr const char* kTaskPlaceholder = "task_image";  // shown until the picture arrives
inline constexpr int kForestTrees = 6;

namespace text {
extern const Words kTaskButton, kForestButton, kAdvertButton, kTaskTitle, kParticipants, kCount, kReward,
    kPacksNeeded, kPacksMade, kMyPacks, kMyViews, kTimeLeft, kAddView, kReloadPicture, kNews, kClose,
    kRewardTitle, kCollect, kNoInternet, kForestTitle, kIncome, kHelp, kForestHelp, kOpenAdvert, kAdvertAbout;
}  // namespace text

}  // namespace taskdata
