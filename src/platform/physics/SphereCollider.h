#pragma once
#include "platform/physics/Collider.h"

namespace sg {

// A sphere around `center`. A non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
    SG_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;

  protected:
    std::array<float, 3> Dimensions() const override { return {radius, 0, 0}; }
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const override;
};

}  // namespace sg
