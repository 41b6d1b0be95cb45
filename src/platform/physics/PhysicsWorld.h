#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

class btCollisionObject;
class btCollisionShape;

namespace sg {

class Collider;
class Rigidbody;

// The physics of one scene (scene.System<PhysicsWorld>()), created when the first collider or
// body is enabled and gone with the scene.
//
// Each fixed step, after FixedUpdate: colliders and kinematic bodies are brought to where code
// put their objects, the simulation advances by exactly one step of dt, dynamic bodies write
// their places back to their objects, then OnTriggerEnter/OnTriggerExit and OnCollisionEnter go
// out for the pairs that began or stopped touching in that step. Each goes to every component
// of both objects, and to the components of a collider's body object when that is a parent.
// A trigger that code moves further in one step than its own thickness is also swept along the
// move, so a fast one cannot pass through a thin collider unseen.
//
// A collider leaving the world while it touches a trigger (switched off, hidden, destroyed)
// sends OnTriggerExit to the other side at once; its own object hears it too when only the
// collider was switched off. Nothing is sent while the scene unloads.
class PhysicsWorld : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnFixedStep(float dt) override;

    // Brings the simulation up to date with the scene: collider placements, sizes and scales,
    // attachments to bodies, bodies moved by code. Runs before every step and every ray test.
    void SyncTransforms();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e6f);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e6f);
    // See Physics::TriggersAlong.
    std::vector<SweepHit> TriggersAlong(const Collider& shape, Vec3 from, Vec3 to);

    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    // Pairs of colliders touching at the last step (triggers and solid ones).
    int TouchingPairCount() const { return static_cast<int>(touching_.size()); }

  private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;
    struct Event;
    // Two colliders touching at the last step; the normal points from b toward a.
    struct Contact {
        Ref<Collider> a, b;
        bool trigger = false;
        Vec3 point, normal;
        Vec3 velocityA, velocityB;
        bool announced = false;  // its enter went out, so its end is reported too
    };

    void Add(Collider& c);
    // notify: send OnTriggerExit for the triggers it touched (not from a destructor).
    void Remove(Collider& c, bool notify = true);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Refresh(Collider& c);

    void Attach(Collider& c, Rigidbody* b);
    void Detach(Collider& c);
    Rigidbody* FindBody(const GameObject& o) const;
    void SyncCollider(Collider& c);
    void BuildCollider(Collider& c);
    void DropObject(Collider& c);
    void SyncBody(Rigidbody& b);
    void BuildBody(Rigidbody& b);
    void CollectContacts(std::unordered_map<uint64_t, Contact>& now) const;
    void SweepTriggers(std::unordered_map<uint64_t, Contact>& now) const;
    void ApplyPushes(Rigidbody& b);
    void WriteBack(Rigidbody& b);
    void Dispatch(std::vector<Event>& events);
    void Deliver(Event& e);
    Vec3 VelocityOf(const Collider& c) const;
    bool RayTest(const Ray& ray, float maxDistance, bool all, std::vector<RaycastHit>& out);

    static Collider* Resolve(const btCollisionObject* obj, int part);

    Scene& scene_;
    std::unique_ptr<Bullet> bt_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // shapes a body may still point at
    std::unordered_map<uint64_t, Contact> touching_;
    // Exits caused by a callback (a collider switched off inside OnTriggerEnter) wait until the
    // event being delivered has reached both sides.
    std::vector<Event> queued_;
    int delivering_ = 0;
    uint32_t nextId_ = 1;
    bool reattachAll_ = false;
    bool syncing_ = false;
};

}  // namespace sg
