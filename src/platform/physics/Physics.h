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

// A trigger met by a moving shape (Physics::TriggersAlong).
struct SweepHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the trigger's object
    float fraction = 0;                // how far along the move it was first touched, 0 to 1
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

    // Every trigger that `shape` touches while its object moves in a straight line from `from`
    // to `to` (positions of the object; rotation, scale and the collider's fields as they are
    // now), each once, in the order the move reaches them: the ones it touches at `from` come
    // first with fraction 0. Triggers are tested where their objects are now, so code that moves
    // something can learn at once what it passed through, in path order, also in a frame without
    // a fixed step. `shape` need not be in the world (a switched-off collider serves as a shape
    // alone); it and the other colliders on its object are never reported.
    static std::vector<SweepHit> TriggersAlong(const Collider& shape, Vec3 from, Vec3 to);

    // The acceleration of every body that uses gravity: 9.81 down unless changed.
    // Process-wide; ResetProcessState() puts it back.
    static Vec3 gravity();
    static void SetGravity(Vec3 g);
};

}  // namespace sg
