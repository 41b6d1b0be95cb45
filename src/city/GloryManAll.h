#pragma once
#include "city/CityHold.h"
#include "platform/core/Engine.h"

// The city's glory panel: shows the player's glory and, from 50 glory, the way to the attack.
// From then on the panel is an invitation that holds the city: a dimmer behind it covers the
// city, and a tap on the dimmer says why nothing behind it answers.
class GloryManAll : public sg::Component {
    SG_COMPONENT(GloryManAll)
  public:
    static constexpr int kAttackGlory = 50;  // glory from which the panel opens the attack
    // The guidance stage that the first way to the attack reaches (HelperState 1).
    static constexpr int kStageAttackSeen = 1;
    // The invitation holds the city's taps once the press that opened it is over.
    static constexpr float kHoldCityAfter = 0.4f;

    sg::ObjectRef txt_glory_number;
    sg::ObjectRef gg_btn_attack;
    sg::ObjectRef gg_btn_waiting;
    sg::ObjectRef gg_glory;   // the front part that HideGG closes
    sg::ObjectRef gg_dimmer;  // shown behind the front part while it holds the city

    void Start() override;
    void CheckingGloryUi();
    void GoToAttack();
    void HideGG();
    // The delayed step of the check: the invitation takes the city's taps.
    void BlockCityTaps();

  private:
    void ShowDimmer();
    city::CityHold invitation_;
};
