#pragma once
#include "platform/core/Engine.h"
#include "platform/ui/WorldDrag.h"

namespace sg {

// Pans the city camera rig with primary-pointer drags: the city follows the finger, so dragging
// right moves the rig toward -X and dragging up moves it toward -Z. Each reference pixel of
// pointer movement moves the rig `speed` world units. The rig's world X and Z stay inside the
// bounds; its height is left alone.
//
// A drag starts on the frame the pointer goes down and moves the rig from the next frame on. A
// press on the interface never pans the city behind it; to stop a drag that is under way,
// disable the component or call CancelDrag().
class CameraDragController : public Component {
    SG_COMPONENT(CameraDragController)
  public:
    float speed = 0.05f;  // world units per reference pixel
    float minX = -50, maxX = 50;
    float minZ = -50, maxZ = 50;

    bool dragging() const { return drag_.held(); }
    // Ends the current drag; the rig stays where it is until the next press.
    void CancelDrag() { drag_.Cancel(); }
    // Moves the rig by a pointer movement in reference pixels, within the bounds (what a drag
    // does each frame).
    void Pan(Vec2 delta);

    void Update() override;
    void OnDisable() override;

  private:
    WorldDrag drag_;
    bool warned_ = false;  // bad bounds are reported once
};

}  // namespace sg
