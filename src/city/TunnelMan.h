#pragma once
#include <string>

#include "city/CityHold.h"
#include "platform/core/Engine.h"
#include "scenekit/UiAside.h"

class TopGameMan;

// The tunnel game: a path of steps under the city. Each press of the advance button buys one
// step for gold (10 for the first, 2 more for every step taken) and 2 energy, and pays 10 glory.
// The steps taken are marked on the path of dots. Progress is the saved tunnelGameLevel, which
// only grows.
//
// Opening swaps the city camera for the tunnel's and puts the city's interface away (menus, the
// task strip: the tunnel takes the whole screen); closing flies a transition camera back up to
// the city before the city camera and interface return. Reopening during that flight cancels
// the rest of it, so the city never comes back over an open tunnel.
class TunnelMan : public sg::Component {
    SG_COMPONENT(TunnelMan)
  public:
    sg::ObjectRef MyPanel;
    sg::Vec3 firstTargetPos;         // where the city camera stands when the player comes back
    sg::ObjectRef Cam1, Cam3, Cam4;  // the city camera, the tunnel camera, the way back up
    sg::ObjectRef AfterUpPanel;      // the reward card after a step
    sg::Ref<TopGameMan> man;
    std::string spSuc;                        // the picture of a reached milestone
    sg::ObjectRef Points;                     // the path: children "dots" and "big dot", in order
    sg::ObjectRef txt_cost;                   // the price of the next step
    sg::ObjectRef gg_main_menu, gg_menu_bar;  // hidden while the tunnel is open
    sg::ObjectRef txt_steps;                  // the steps taken so far, on the panel

    void Start() override;

    void GetAllPoints();
    void UpdateTunnel();
    void GoToTunnel();
    void HideMe();
    void InHideMeP1();
    void HideReward();

    // The saved steps taken as a number of steps: absent, unreadable or negative text counts as
    // none (with a log line), so a damaged save can never make a step cheap or paid for.
    static int StepsTaken();
    // The gold for the next step after `level` steps, in 64 bits so that it never wraps.
    static long long StepPrice(int level);

  private:
    void ShowProgress(int level);
    city::CityHold tunnel_;  // the tunnel, while it is open
    // The city's interface, put away from the opening to the end of the flight back up: what
    // was up when the tunnel opened, and only that, comes back.
    kit::UiAside aside_;
};
