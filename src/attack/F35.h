#pragma once
#include "platform/core/Engine.h"

class AttackGameMan;

// An enemy jet flying toward a bomb object: a missile that meets it stops it; reaching the bomb
// loses the mission. The player is told in the map's popup some seconds before that happens, so
// a jet never loses a mission unannounced.
class F35 : public sg::Component {
    SG_COMPONENT(F35)
  public:
    bool Kill = false;
    sg::ObjectRef GaameObject;  // the object it moves
    float Speed = 2.0f;
    sg::Ref<AttackGameMan> man;
    sg::ObjectRef gg_bomb;  // the bomb object it must not reach, for the warning

    void Update() override;
    void OnTriggerEnter(sg::Collider& other) override;
    // The jet's own step for a frame of `dt` seconds (Update calls it with the frame time).
    void Fly(float dt);
    // Seconds until the jet touches its bomb at its speed; infinity when it never will (stopped,
    // no bomb, no speed).
    float SecondsToBomb() const;
    bool warned() const { return warned_; }

  private:
    void WarnIfNear();
    bool warned_ = false;
};
