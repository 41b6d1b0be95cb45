/*
 * Builds a Bullet sphere from the radius and the object's scale, whose sign is dropped.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeSize.h"

namespace sg {

SG_REGISTER(SphereCollider) {
    r.Field("radius", &SphereCollider::radius);
    RegisterColliderMembers(r);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 s) const {
    using physics::AbsScale;
    float scale = std::max({AbsScale(s.x), AbsScale(s.y), AbsScale(s.z)});
    // The minimum is applied again because a scale near 0 could shrink a usable radius below it.
    float r = std::max(physics::UsableExtent(radius, *this, "radius") * scale, physics::kMinExtent);
    return std::make_unique<btSphereShape>(r);
}

}  // namespace sg
