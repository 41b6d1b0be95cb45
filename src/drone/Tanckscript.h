#pragma once
#include "platform/core/Engine.h"

// A tank on the drone field. The drone touching it wrecks it: the intact tank gives way to the
// wreck and two explosions, which die down one after the other before the wreck is cleared.
// Only the first hit counts; the explosions are references that read as none once removed.
class Tanckscript : public sg::Component {
    SG_COMPONENT(Tanckscript)
  public:
    sg::ObjectRef Tank1, Tank2, Bom, Bom1;

    void OnCollisionEnter(const sg::Collision& collision) override;
    void Hit();
    void EndFirstBlast();
    void EndSecondBlast();
    bool wrecked() const { return wrecked_; }

  private:
    bool wrecked_ = false;
};
