#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/TransformWatch.h"

class btCollisionShape;
class btRigidBody;

namespace sg {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes that take part in physics. A solid collider blocks rigid bodies and reports
// OnCollisionEnter; a trigger blocks nothing and reports OnTriggerEnter/OnTriggerExit with every
// collider it touches, moving or not. A collider is in the world while it is enabled on an active
// object, so SetEnabled(false) or hiding the object takes it out.
//
// It follows its object's world position, rotation and scale (LossyScale). A collider on an
// object with a Rigidbody, or below one, moves with that body; any other collider is static and
// follows its object wherever code puts it. Changes to the fields are picked up before the next
// physics step or ray test; Refresh() is there for code that wants it at once.
class Collider : public Component {
    SG_COMPONENT(Collider)
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center;                 // offset from the object's origin, in its local (scaled) space
    bool ignoreRaycast = false;  // rays pass through this collider

    // The nearest enabled Rigidbody on this object or one of its parents; null for a static
    // collider.
    Rigidbody* attachedRigidbody() const;
    // Rebuilds the shape from the current fields and placement now.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The shape's own size fields, compared before each step to notice changes.
    virtual std::array<float, 3> Dimensions() const = 0;
    // The shape in world units for the object's world scale (logs and fixes bad sizes).
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale) const = 0;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    uint32_t id_ = 0;  // never reused, names the collider in the world's pair table
    size_t slot_ = 0;  // index in the world's collider list
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> object_;  // own world object (static collider or trigger)
    Rigidbody* body_ = nullptr;            // the body it is attached to
    bool part_ = false;                    // its shape is part of body_'s shape
    bool built_ = false;
    bool attachDirty_ = true;
    const GameObject* parentSeen_ = nullptr;

    // What the current shape was built from.
    std::array<float, 3> dims_{};
    Vec3 scale_;
    Vec3 centerBuilt_;
    bool triggerBuilt_ = false;

    // Placement: world for an own object, relative to the body's object for a part.
    Vec3 pos_;
    Quat rot_;
    bool moved_ = false;  // own object moved by code since the last step
    bool badPlacementLogged_ = false;
    physics::TransformWatch watch_;  // placement inputs at the last look
    // A trigger's placement at the last step, the start of its swept test.
    Vec3 stepPos_;
    Quat stepRot_;
    bool hasStepPos_ = false;
    float sweepBelow_ = 0;  // moves shorter than this need no swept test
};

// Registers the fields and operations every collider shares under a concrete collider's name.
template <class T>
void RegisterColliderMembers(Registrar<T>& r) {
    r.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    r.Field("center", static_cast<Vec3 T::*>(&Collider::center));
    r.Field("ignoreRaycast", static_cast<bool T::*>(&Collider::ignoreRaycast));
    r.Op("Refresh", static_cast<void (T::*)()>(&Collider::Refresh));
}

}  // namespace sg
