#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

class btCollisionShape;
class btRigidBody;

namespace sg {

class Collider;
class PhysicsWorld;

// How AddForce applies its vector.
enum class ForceMode {
    Force,           // newtons, spread over the next fixed step (mass counts)
    Impulse,         // newton-seconds, at once (mass counts)
    VelocityChange,  // metres per second added at once (mass ignored)
    Acceleration,    // metres per second squared over the next fixed step (mass ignored)
};

// Puts its object under physics. The body's shape is every solid collider on the object and on
// its children (down to the next Rigidbody); a body without colliders still moves but touches
// nothing. A dynamic body falls, is pushed and writes its place back to the object after each
// step; a kinematic one is moved only by code and pushes dynamic bodies out of its way. Setting
// the object's position or rotation from code moves a dynamic body there (keeping its
// velocity).
class Rigidbody : public Component {
    SG_COMPONENT(Rigidbody)
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;  // kilograms
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;          // velocity decays as exp(-drag * seconds)
    float angularDrag = 0.05f;  // the same for the spin
    bool freezeRotation = false;

    // World velocity in metres per second. Reads and writes go straight to the simulation, so
    // a write is seen by the next step; setting it wakes a sleeping body. A kinematic body's
    // velocity is the one its moves by code gave it in the last step, and writing it does nothing.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    // World spin axis times radians per second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    // Pushes take effect in the next fixed step (an impulse too), so a push given in Update is
    // seen after the next step. A kinematic body ignores them.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps (is not simulated) until something touches or pushes it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;
    std::unique_ptr<btRigidBody> rb_;
    std::unique_ptr<btCollisionShape> compound_;  // when the shape is made of several colliders
    std::unique_ptr<btCollisionShape> empty_;     // when there is no collider
    std::vector<Collider*> colliders_;            // every collider attached, triggers too
    std::vector<Collider*> shapeColliders_;       // the collider of each part of the current shape
    bool inBulletWorld_ = false;
    bool shapeDirty_ = true;

    // Values the simulation was last set up with.
    float massBuilt_ = -1;
    bool kinematicBuilt_ = false;
    float dragBuilt_ = -1, angularDragBuilt_ = -1;

    // What AddForce/AddTorque asked for since the last step, by ForceMode; applied at the next.
    Vec3 pendingForce_[4], pendingTorque_[4];
    Vec3 velocity_, angularVelocity_;  // kept while out of the world
    Vec3 preStepVelocity_;
    Vec3 pos_;  // placement last written to (or read from) the object
    Quat rot_;
    bool moved_ = false;  // kinematic: moved by code since the last step
    bool badPlacementLogged_ = false;
};

}  // namespace sg
