#pragma once
#include "platform/core/Engine.h"

class TunnelMan;

// The tunnel's entrance in the city: a tap on it (a press and release without a drag of the
// city) opens the tunnel game.
class TunnelDoor : public sg::Component {
    SG_COMPONENT(TunnelDoor)
  public:
    sg::Ref<TunnelMan> tunnel;
    sg::ObjectRef cityCamera;  // the rig that a drag of the city moves

    void OnMouseDown() override;
    void OnMouseUp() override;

  private:
    sg::Vec3 pressedAt_;
    bool pressed_ = false;
};
