/*
 * Turns pointer drags into movement of the object the component sits on. Each Update reads the
 * drag's movement and hands anything nonzero to Pan, which subtracts it from the position and
 * clamps X and Z.
 */
#include "platform/ui/CameraDragController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace sg {

SG_REGISTER(CameraDragController) {
    r.Field("speed", &CameraDragController::speed);
    r.Field("minX", &CameraDragController::minX);
    r.Field("maxX", &CameraDragController::maxX);
    r.Field("minZ", &CameraDragController::minZ);
    r.Field("maxZ", &CameraDragController::maxZ);
    r.Op("CancelDrag", &CameraDragController::CancelDrag);
    r.Getter("dragging", &CameraDragController::dragging);
}

namespace {
// Clamps into [a, b] whichever way round the bounds were given.
float ClampEither(float v, float a, float b) {
    // Sorted because std::clamp is undefined when its low bound exceeds its high one.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}
}  // namespace

void CameraDragController::Pan(Vec2 delta) {
    // A NaN would pass through the clamp into the position, and every later pan would start from
    // it.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        Log::Write("camera drag: ignoring a pointer movement that is not a number");
        return;
    }
    if (!warned_ && (minX > maxX || minZ > maxZ)) {
        warned_ = true;
        Log::Write("camera drag: " + gameObject().Path() + " has bounds min > max; using them swapped");
    }
    GameObject& rig = gameObject();
    Vec3 p = rig.Position();
    // With speed 0.05, a delta.x of -100 moves X from 48 to 53, which the default bounds cut to
    // 50.
    p.x = ClampEither(p.x - delta.x * speed, minX, maxX);
    p.z = ClampEither(p.z - delta.y * speed, minZ, maxZ);
    rig.SetPosition(p);
}

void CameraDragController::Update() {
    const Vec2 d = drag_.Read(scene());
    if (d.x != 0 || d.y != 0) Pan(d);
}

void CameraDragController::OnDisable() {
    drag_.Cancel();
}

}  // namespace sg
