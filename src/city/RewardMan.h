#pragma once
#include <string>
#include <vector>

#include "city/CityHold.h"
#include "city/RewardGame.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "scenekit/UiAside.h"

class TopGameMan;

// The colour reward game, on its own board above the city. One gold buys a game of 40 seconds.
// Each turn shows a main colour and a prize (money, one gold or extra seconds); the items light
// one at a time in random colours, and a tap on the lit item while it has the main colour pays
// the prize at once and starts the next turn, with shorter lightings after every hit. The game
// ends when its clock runs out.
//
// A game lives only while the board is open: closing the board (its object hidden) or resetting
// it ends the game there, with every pending lighting and turn cancelled, so nothing of it runs
// on hidden or comes back after a reopen. Only a paid start begins a game.
class RewardMan : public city::RewardGame {
    SG_COMPONENT(RewardMan)
  public:
    sg::ObjectRef gg_gemAnim;        // the gold spent, shown from the start press to the first turn
    sg::ObjectRef gg_uiPanelReward;  // the game's panel
    sg::ObjectRef Prg_ui;            // the clock, shown while a game runs
    sg::ObjectRef btn_start;
    sg::Ref<sg::AudioSource> audioStart, audioSetEvent, audioSetEventClick;
    sg::Ref<TopGameMan> man;
    sg::ObjectRef txt_rewardVal;              // the prize amount, a 3D text
    sg::ObjectRef gg_img_reward;              // the prize kind's picture
    std::vector<std::string> sp_reward;       // prize pictures: 0 money, 1 gold, 2 time
    sg::ObjectRef img_prog;                   // the clock bar
    float timer = 0;                          // game time left, seconds
    std::vector<sg::ObjectRef> gg_item;       // the items, each with a RewardOnClick
    std::vector<sg::ObjectRef> gg_itemLight;  // the light in the middle of each item, tinted with it
    std::vector<sg::Color> colors;
    sg::Color darkColor = sg::Color::Black();
    sg::ObjectRef gg_mainItem, gg_mainItemLight;
    int EventNumber = 0;         // prize kind of the running turn: 1 money, 2 gold, 3 time; 0 none
    int ClickEventNumber = 0;    // prize kind that a hit pays now; 0 while no item is lit
    float FinishEventTimer = 1;  // how long an item stays lit
    int rewardValue = 0;
    sg::ObjectRef GG_RES;  // the result panel
    int colorSelectedForMainItem = 0;
    int colorSelectedForItem = -1;  // -1 while no item is lit

    // Kept by the component: a game has been paid for and its clock has not run out, and the
    // board has been reset and waits for a paid start.
    bool running = false;
    bool readyToStart = false;
    int wonMoney = 0, wonGold = 0, wonSeconds = 0;  // this game's winnings, for the result panel
    sg::ObjectRef txt_time;                         // the seconds left, beside the clock bar
    sg::ObjectRef txt_result;                       // the winnings on the result panel
    // The city's extras (with the way into this game), put away while the board is open, with
    // the rest of the city's interface: the board takes the whole screen.
    sg::ObjectRef gg_cityExtras;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The way in from the city: opens the board through the city manager, only while the city
    // is playing.
    void GoColourGame();
    void ResetGame() override;
    void LitItemTapped() override;
    void Starting();
    void StartButton();
    void SetColorFirst();
    void SetRewardValue();
    void SetColor();
    void EndClickEvent();
    void AfterClickEvent();
    void ShowResult();
    void SetRewardMoney();
    void SetRewardGem();
    void SetRewardTime();
    // Ends a game where it stands: no turn, no lighting, nothing pending.
    void StopGame();

    // The prize kind for a throw of the prize die (1..8): gold on one face, time on one, money
    // on the rest.
    static int PrizeKindOf(int face);

  private:
    city::CityHold board_;  // the board, while it is in front of the city
    kit::UiAside aside_;    // the city's interface, put away while the board is open
    // Tints a tile and its light.
    void Tint(const sg::ObjectRef& item, const sg::ObjectRef& light, sg::Color color) const;
    void TintItem(int i, sg::Color color) const;
    void ShowPrize(int kind);  // 0: no prize shown
};
