#pragma once
#include "platform/physics/Collider.h"

namespace sg {

// A capsule standing along the object's local Y axis: `height` is the whole length, caps
// included (a height below twice the radius gives a sphere). The radius scales with the larger
// of the X and Z scales, the height with the Y scale.
class CapsuleCollider : public Collider {
    SG_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f;

  protected:
    std::array<float, 3> Dimensions() const override { return {radius, height, 0}; }
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const override;
};

}  // namespace sg
