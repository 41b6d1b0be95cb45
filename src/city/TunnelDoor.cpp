#include "city/TunnelDoor.h"

#include "city/TunnelMan.h"
#include "platform/base/Log.h"

SG_REGISTER(TunnelDoor) {
    r.Field("tunnel", &TunnelDoor::tunnel);
    r.Field("cityCamera", &TunnelDoor::cityCamera);
}

void TunnelDoor::OnMouseDown() {
    pressed_ = true;
    pressedAt_ = cityCamera ? cityCamera->Position() : sg::Vec3{};
}

void TunnelDoor::OnMouseUp() {
    if (!pressed_) return;
    pressed_ = false;
    const sg::Vec3 now = cityCamera ? cityCamera->Position() : sg::Vec3{};
    // A press that became a drag of the city is not a tap on the entrance.
    if ((now - pressedAt_).SqrLength() >= 1e-10f) return;
    if (!tunnel) {
        sg::Log::Write("city: the tunnel entrance has no tunnel game to open");
        return;
    }
    tunnel->GoToTunnel();
}
