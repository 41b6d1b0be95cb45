#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace sg {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Vec3 point;                        // world point where the ray meets the surface
    Vec3 normal;                       // unit surface normal there
    float distance = 0;                // from the ray's origin
};

// Queries over the running scene's physics world.
//
// Rays see every collider that is in the world (triggers too) except those marked
// ignoreRaycast; a collider whose shape contains the ray's origin is not hit. Colliders moved by
// code since the last step are tested where they are now.
class Physics {
  public:
    // The nearest hit within maxDistance; false when nothing is hit (or there is no scene).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e6f);
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e6f);

    // The acceleration of every body that uses gravity: 9.81 down unless changed.
    // Process-wide; ResetProcessState() puts it back.
    static Vec3 gravity();
    static void SetGravity(Vec3 g);
};

}  // namespace sg
