#pragma once
// Conversions between the engine's math types and Bullet's. Only the physics sources include
// this; game code never sees Bullet types.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Math.h"

namespace sg::physics {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Both use (x, y, z, w) with the same product, so a rotation means the same thing in both.
inline btQuaternion ToBt(Quat q) {
    Quat n = q.Normalized();
    return {n.x, n.y, n.z, n.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat{q.x(), q.y(), q.z(), q.w()}.Normalized();
}
inline btTransform ToBt(Vec3 p, Quat q) {
    return btTransform(ToBt(q), ToBt(p));
}

inline bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace sg::physics
