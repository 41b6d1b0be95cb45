/*
 * Turns the radius and height fields into a Bullet capsule shape, scaled by the object's world
 * scale and with a lower limit on the radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeSize.h"

namespace sg {

SG_REGISTER(CapsuleCollider) {
    r.Field("radius", &CapsuleCollider::radius);
    r.Field("height", &CapsuleCollider::height);
    RegisterColliderMembers(r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 s) const {
    using physics::AbsScale;
    float r =
        std::max(physics::UsableExtent(radius, *this, "radius") * std::max(AbsScale(s.x), AbsScale(s.z)),
                 physics::kMinExtent);
    // Radius 0.5 and height 2 at scale 1 leave a straight part of 1.
    float h = physics::UsableExtent(height, *this, "height") * AbsScale(s.y);
    // Bullet's capsule height is the straight part between the two cap centres.
    return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
}

}  // namespace sg
