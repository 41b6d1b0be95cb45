#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeSize.h"

namespace sg {

SG_REGISTER(BoxCollider) {
    r.Field("size", &BoxCollider::size);
    RegisterColliderMembers(r);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 s) const {
    using physics::AbsScale;
    using physics::UsableExtent;
    btVector3 half(UsableExtent(size.x, *this, "size.x") * AbsScale(s.x) * 0.5f,
                   UsableExtent(size.y, *this, "size.y") * AbsScale(s.y) * 0.5f,
                   UsableExtent(size.z, *this, "size.z") * AbsScale(s.z) * 0.5f);
    half.setMax(btVector3(physics::kMinExtent, physics::kMinExtent, physics::kMinExtent));
    auto box = std::make_unique<btBoxShape>(half);
    // The margin lies inside the box; a thin box needs a thinner one to keep its faces where
    // they are.
    btScalar thinnest = std::min({half.x(), half.y(), half.z()});
    if (thinnest < box->getMargin() * 2) box->setMargin(thinnest * 0.5f);
    return box;
}

}  // namespace sg
