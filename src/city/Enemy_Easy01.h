#pragma once
#include "platform/core/Engine.h"

class TopGameMan;

// A tap target over the city: each tap takes one of its `blood`; the last one pays `reward`
// money, shows the explosion and hides the target.
class Enemy_Easy01 : public sg::Component {
    SG_COMPONENT(Enemy_Easy01)
  public:
    sg::Ref<TopGameMan> man;
    int reward = 0;            // money paid when it goes down
    sg::ObjectRef audio1;      // the hit sound (an AudioSource)
    int blood = 1;             // taps still needed
    int tempBlood = 0;         // the starting blood; below 1 it is taken from `blood` at the start
    sg::ObjectRef prg;         // the health bar (an Image; a drawn bar also shortens with it)
    sg::ObjectRef gg_expload;  // the explosion, outside the target so it outlives it

    void Start() override;
    void OnMouseDown() override;
    // One tap, for the runner and for tests as well as for the pointer.
    void Tapped();
    void SetReward();

  private:
    float barWidth_ = 0;  // the drawn bar's full width, when the bar is drawn in the world
};
