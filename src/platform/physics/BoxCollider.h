#pragma once
#include "platform/physics/Collider.h"

namespace sg {

// A box centred on `center`, `size` long along the object's local axes before scaling.
class BoxCollider : public Collider {
    SG_COMPONENT(BoxCollider)
  public:
    Vec3 size = Vec3::One();

  protected:
    std::array<float, 3> Dimensions() const override { return {size.x, size.y, size.z}; }
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const override;
};

}  // namespace sg
