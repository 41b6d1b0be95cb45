#pragma once
#include "platform/core/Math.h"

namespace sg {

class Collider;
class GameObject;

// What OnCollisionEnter tells a component about the contact that just began. Everything is
// seen from the receiving side: `collider` and `gameObject` are the other party.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 point;                        // a world point of the contact
    Vec3 normal;                       // unit contact normal, pointing from the other toward this side
    // Velocity of the other side relative to this one just before the contact: a ball landing on
    // the floor sees the floor rise toward it, the floor sees the ball come down.
    Vec3 relativeVelocity;
};

}  // namespace sg
