/*
 * Keeps a Bullet dynamics world in step with the colliders and rigidbodies of a scene. A fixed
 * step pulls placements, shapes and settings from the scene objects into Bullet, applies the
 * gathered pushes, steps once, writes awake dynamic bodies back, and compares the touching pairs
 * with those of the step before to raise enter and exit events. Ray and sweep queries run the same
 * sync first, so they see moves made since the last step. Replaced shapes, touching pairs and
 * queued events outlive the call that made them, because bodies may still point at a shape and
 * callbacks may remove colliders.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "platform/base/Log.h"
#include "platform/base/Std20.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sg {

using physics::Finite;
using physics::FromBt;
using physics::ToBt;

namespace {

// Collision groups. Static colliders and kinematic bodies never test against each other (code
// moves both, nothing would come of it); triggers test against everything.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
// Taking both bits out of the full mask still leaves dynamic bodies and triggers for a static or
// kinematic object to meet.
constexpr int kMovedByCodeMask = kAllGroups & ~(kStaticGroup | kKinematicGroup);

// btCollisionObject::getUserIndex() says what its user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

constexpr float kTouchDistance = 1e-3f;   // contact points closer than this are touching
constexpr float kInsideDistance = 1e-4f;  // a ray hit this near its origin started inside
// Longer rays are cut to this, so an infinite maxDistance still gives Bullet a finite end point.
constexpr float kMaxRayLength = 1e7f;
// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Collider ids stay below 2^31, so the top bit can tell trigger pairs from solid ones.
uint64_t PairKey(uint32_t a, uint32_t b, bool trigger) {
    // Ordering the ids makes (7, 3) and (3, 7) the same pair: the solid key is 0x0000000300000007
    // and the trigger key 0x8000000300000007.
    if (a > b) std::swap(a, b);
    return (uint64_t{a} << 32 | b) | (trigger ? (uint64_t{1} << 63) : 0);
}
bool KeyHas(uint64_t key, uint32_t id) {
    // The mask strips the trigger bit from the upper id before the compare; the lower id carries
    // no flag.
    return static_cast<uint32_t>((key >> 32) & 0x7fffffffu) == id || static_cast<uint32_t>(key) == id;
}

// Compares bits, not values, so a NaN matches itself and a bad mass or drag does not look freshly
// changed at every sync. 0 and -0 count as different, which costs one needless update.
bool SameFloat(float a, float b) {
    return sg::BitCast<uint32_t>(a) == sg::BitCast<uint32_t>(b);
}
// q and -q are the same rotation, hence the absolute value. For unit quaternions the dot is the
// cosine of half the angle between them, so the limit lets through less than about a thousandth of
// a radian.
bool NearRotation(Quat a, Quat b) {
    return std::fabs(Dot(a, b)) > 1 - 1e-7f;
}

}  // namespace

// Member order matters: the world holds pointers to the four members before it, so they have to be
// constructed first and, as members die in reverse order, destroyed after it.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// One delivery owed for a pair. The order of the kinds is the order of delivery within a step, as
// OnFixedStep sorts by kind first. The contact is a copy, so an exit can still be told after its
// pair has left touching_.
struct PhysicsWorld::Event {
    enum Kind { TriggerExit, TriggerEnter, CollisionEnter } kind;
    uint64_t key;
    Contact contact;
    // Either side can be muted; Remove does this for a collider that leaves while its own enabled
    // flag is still set.
    bool toA = true, toB = true;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), bt_(std::make_unique<Bullet>()) {
    bt_->world.setGravity(ToBt(Physics::gravity()));
    // Objects that did not move keep their bounds; moved ones are updated where they move.
    bt_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies leave in their OnDisable, before the scene's systems go; whatever is
    // still here is only unhooked.
    for (Collider* c : colliders_) {
        // Bullet objects have to leave while bt_ is still alive. A collider's object is freed here
        // as well, whereas a body keeps its rb_ and is just taken out of the world.
        DropObject(*c);
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inBulletWorld_) bt_->world.removeRigidBody(b->rb_.get());
        b->inBulletWorld_ = false;
        b->world_ = nullptr;
    }
}

// --- Membership

void PhysicsWorld::Add(Collider& c) {
    // Registration makes no Bullet object. The cleared built_ and the set attachDirty_ leave it to
    // the next SyncTransforms to find the body and build the shape.
    if (c.world_) return;
    c.world_ = this;
    // A collider that is added again gets a fresh id, so keys left in touching_ from its earlier
    // stay do not match it.
    c.id_ = nextId_++;
    // slot_ is the collider's index in colliders_, so Remove needs no search.
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    c.built_ = false;
    c.attachDirty_ = true;
    // Without a position from an earlier step SweepTriggers skips the collider; otherwise a
    // trigger switched on again would sweep from where it stood long ago.
    c.hasStepPos_ = false;
}

// Ends the collider's pairs, unhooks it from its body and from Bullet, and delivers the exits
// last, when the lists are consistent again, because a callback may itself add or remove
// colliders.
void PhysicsWorld::Remove(Collider& c, bool notify) {
    if (c.world_ != this) return;
    std::vector<Event> exits;
    // While the scene unloads nothing is told; the pairs left behind name a collider that is
    // about to die and are never reported (their references read as gone).
    if (notify && !c.gameObject().IsDestroyed()) {
        for (auto it = touching_.begin(); it != touching_.end();) {
            if (!KeyHas(it->first, c.id_)) {
                ++it;
                continue;
            }
            // A pair whose enter was not delivered gets no exit either, so listeners see the two
            // matched. Solid pairs just vanish, as there is no exit event for collisions.
            if (it->second.trigger && it->second.announced) {
                Event e{Event::TriggerExit, it->first, it->second};
                // The collider's own side hears it only when it alone was switched off.
                bool selfIsA = it->second.a.Get() == &c;
                if (c.enabled()) (selfIsA ? e.toA : e.toB) = false;
                exits.push_back(std::move(e));
            }
            it = touching_.erase(it);
        }
    }
    Detach(c);
    DropObject(c);
    // A body may use this shape, directly or inside its compound, until BuildBody runs again, so
    // the shape is parked rather than freed.
    if (c.shape_) retired_.push_back(std::move(c.shape_));
    c.built_ = false;
    // Fills the gap with the last element: when slot 1 of five leaves, element 4 moves to slot 1
    // and its slot_ is rewritten. If c is the last element, this assigns it to itself. The order
    // of colliders_ is therefore not stable.
    colliders_[c.slot_] = colliders_.back();
    colliders_[c.slot_]->slot_ = c.slot_;
    colliders_.pop_back();
    c.world_ = nullptr;
    if (exits.empty()) return;
    // During a callback the exits wait in queued_, and the running Dispatch delivers them once the
    // current event is done, so the callbacks of two events do not interleave.
    if (delivering_)
        queued_.insert(queued_.end(), exits.begin(), exits.end());
    else
        Dispatch(exits);
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.world_) return;
    for (Rigidbody* other : bodies_)
        if (&other->gameObject() == &b.gameObject()) {
            Log::Write("Rigidbody on " + b.gameObject().Path() +
                       ": the object already has one; this one is ignored");
            // The ignored one keeps a null world_, so FindBody passes over it and a later Remove
            // returns at once.
            return;
        }
    b.world_ = this;
    b.slot_ = bodies_.size();
    bodies_.push_back(&b);

    b.empty_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.empty_.get());
    b.rb_ = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *b.rb_;
    rb.setUserPointer(&b);
    rb.setUserIndex(kBodyTag);
    // Gravity is set on the body before every step (useGravity may change at any time).
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Remembering the placement lets SyncBody tell later moves by code from this one. A non-finite
    // placement is stored too; it compares unequal to any finite one, so the body is placed as
    // soon as the object has usable numbers.
    b.pos_ = b.gameObject().Position();
    b.rot_ = b.gameObject().Rotation();
    if (Finite(b.pos_) && Finite(b.rot_)) {
        rb.setWorldTransform(ToBt(b.pos_, b.rot_));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
    }
    // Velocities set while the body was outside the world carry over. Remove saves them back, so
    // taking a body out and adding it again keeps its motion.
    rb.setLinearVelocity(ToBt(b.velocity_));
    rb.setAngularVelocity(ToBt(b.angularVelocity_));
    b.shapeDirty_ = true;
    b.inBulletWorld_ = false;
    // No usable drag equals -1, so the first SyncBody sets the damping.
    b.dragBuilt_ = b.angularDragBuilt_ = -1;
    reattachAll_ = true;  // colliders below it now belong to it
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b.world_ != this) return;
    // The Bullet body is about to be freed, so its velocities are saved for a later Add.
    b.velocity_ = FromBt(b.rb_->getLinearVelocity());
    b.angularVelocity_ = FromBt(b.rb_->getAngularVelocity());
    if (b.inBulletWorld_) bt_->world.removeRigidBody(b.rb_.get());
    b.inBulletWorld_ = false;
    for (Collider* c : b.colliders_) {
        c->body_ = nullptr;
        c->part_ = false;
        c->built_ = false;  // becomes a static collider or part of a body further up
        c->attachDirty_ = true;
    }
    b.colliders_.clear();
    b.shapeColliders_.clear();
    // rb_ goes first, because it points at the compound or at the empty shape.
    b.rb_.reset();
    b.compound_.reset();
    b.empty_.reset();
    bodies_[b.slot_] = bodies_.back();
    bodies_[b.slot_]->slot_ = b.slot_;
    bodies_.pop_back();
    b.world_ = nullptr;
    reattachAll_ = true;
}

// Forces a rebuild and a new search for the body, then syncs the whole world at once. Called from
// within a running sync it just sets the flags, as SyncTransforms then returns early.
void PhysicsWorld::Refresh(Collider& c) {
    c.built_ = false;
    c.attachDirty_ = true;
    SyncTransforms();
}

// Expects the collider to have left its former body, which is why SyncTransforms calls Detach
// first. With a null body the collider stands alone.
void PhysicsWorld::Attach(Collider& c, Rigidbody* b) {
    c.body_ = b;
    if (!b) return;
    b->colliders_.push_back(&c);
    b->shapeDirty_ = true;
}

void PhysicsWorld::Detach(Collider& c) {
    Rigidbody* b = c.body_;
    if (!b) return;
    // colliders_ can simply shrink, but shapeColliders_ has to keep its length, because Resolve
    // indexes it by child number. Erasing entry 0 of three would make Bullet's child 0 resolve to
    // the collider of child 1.
    std::erase(b->colliders_, &c);
    // The body's shape keeps its part until the next rebuild; the part no longer names anyone.
    std::replace(b->shapeColliders_.begin(), b->shapeColliders_.end(), &c, static_cast<Collider*>(nullptr));
    b->shapeDirty_ = true;
    c.body_ = nullptr;
    c.part_ = false;
}

// Walks from the object itself up to the root, so the nearest body wins. The world_ test skips
// bodies that are not registered here, such as an ignored duplicate.
Rigidbody* PhysicsWorld::FindBody(const GameObject& o) const {
    for (const GameObject* p = &o; p; p = p->Parent())
        for (auto& comp : p->Components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->world_ == this) return b;
    return nullptr;
}

// Bullet keeps a raw pointer to the object, so it leaves the world before it is freed. The object
// in turn points at shape_, so callers run this before they retire the shape. Parts of a body have
// no object_ of their own and return at once.
void PhysicsWorld::DropObject(Collider& c) {
    if (!c.object_) return;
    bt_->world.removeRigidBody(c.object_.get());
    c.object_.reset();
}

// --- Bringing the simulation up to date

void PhysicsWorld::SyncTransforms() {
    // Colliders go before bodies: they settle their shapes and local placements and mark bodies as
    // dirty, and SyncBody then rebuilds from the results. The flag stops a nested call from
    // starting a second pass over the same lists.
    if (syncing_) return;
    syncing_ = true;
    for (Collider* c : colliders_) {
        const GameObject* parent = c->gameObject().Parent();
        // The search up the parents runs when its answer may have changed: a body came or went,
        // the collider was refreshed, or its direct parent is not the one seen last time.
        if (reattachAll_ || c->attachDirty_ || parent != c->parentSeen_) {
            c->attachDirty_ = false;
            c->parentSeen_ = parent;
            Rigidbody* b = FindBody(c->gameObject());
            if (b != c->body_) {
                Detach(*c);
                Attach(*c, b);
                c->built_ = false;
            }
        }
        SyncCollider(*c);
    }
    reattachAll_ = false;
    for (Rigidbody* b : bodies_) SyncBody(*b);
    // Every body that used a retired shape has just been rebuilt.
    retired_.clear();
    syncing_ = false;
}

// Compares the collider with the values it was last built from and does the least that fits:
// nothing, a move, or a rebuild. A solid collider with a body becomes part of the body's shape;
// others, including triggers below a body, get a Bullet object of their own.
void PhysicsWorld::SyncCollider(Collider& c) {
    GameObject& o = c.gameObject();
    bool part = c.body_ && !c.isTrigger;
    // The common case, a collider nobody touched since the last look, costs a few compares.
    if (c.watch_.Unchanged(o) && c.built_ && part == c.part_ && c.isTrigger == c.triggerBuilt_ &&
        c.Dimensions() == c.dims_ && c.center == c.centerBuilt_ && !(part && c.body_->shapeDirty_))
        return;

    Vec3 p = o.TransformPoint(c.center);
    Quat q = o.Rotation().Normalized();
    if (!Finite(p) || !Finite(q)) {
        // Logged once per bad spell; the flag clears at the next finite placement.
        if (!c.badPlacementLogged_)
            Log::Write(
                c.Type().name + " on " + o.Path() +
                ": the object's position or rotation is not a number; the collider stays where it was");
        c.badPlacementLogged_ = true;
        return;
    }
    c.badPlacementLogged_ = false;

    if (!c.built_ || part != c.part_ || c.isTrigger != c.triggerBuilt_ || c.Dimensions() != c.dims_ ||
        !(o.LossyScale() == c.scale_) || !(c.center == c.centerBuilt_)) {
        DropObject(c);
        // A collider that stops being a part, for example by becoming a trigger, still sits in the
        // body's shape until that is rebuilt.
        if (c.part_ && c.body_) c.body_->shapeDirty_ = true;
        if (c.shape_) retired_.push_back(std::move(c.shape_));
        c.dims_ = c.Dimensions();
        c.scale_ = o.LossyScale();
        c.centerBuilt_ = c.center;
        c.triggerBuilt_ = c.isTrigger;
        c.part_ = part;
        c.shape_ = c.MakeShape(c.scale_);
        c.built_ = true;
        c.hasStepPos_ = false;
        btVector3 lo, hi;
        c.shape_->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Half the smallest side of the bounds. Bounds of 1 by 2 by 0.4 give 0.2, and a trigger
        // that moves no farther than that in a step is left to the overlap test.
        c.sweepBelow_ = std::min({half.x(), half.y(), half.z()});
        if (part) {
            // A part carries on below to work out its place relative to the body, while a
            // standalone collider is placed in full by BuildCollider and is done.
            c.body_->shapeDirty_ = true;
        } else {
            BuildCollider(c);
            c.pos_ = p;
            c.rot_ = q;
            return;
        }
    }

    // pos_ and rot_ are relative to the body for a part, and in world space for a standalone
    // collider.
    if (c.part_) {
        GameObject& bo = c.body_->gameObject();
        Quat inv = bo.Rotation().Normalized().Inverse();
        // With the body at (10, 0, 0), unrotated, and the part at (12, 0, 0), lp is (2, 0, 0). It
        // stays so while both move together, which is why a moving body needs no rebuild.
        Vec3 lp = inv * (p - bo.Position());
        Quat lq = (inv * q).Normalized();
        // Rounding differs a little each step while the body moves; only real moves rebuild.
        if (c.body_->shapeDirty_ || !Near(lp, c.pos_, 1e-4f) || !NearRotation(lq, c.rot_)) {
            c.pos_ = lp;
            c.rot_ = lq;
            c.body_->shapeDirty_ = true;
        }
    } else if (c.object_ && (!(p == c.pos_) || !(q == c.rot_))) {
        c.pos_ = p;
        c.rot_ = q;
        // The interpolation transform is left behind on purpose. During the step Bullet takes a
        // kinematic object's velocity from the gap between the two, so a move of 0.1 m in a step
        // of 0.02 s pushes bodies at 5 m/s.
        c.object_->setWorldTransform(ToBt(p, q));
        // Bullet does not work out that velocity for a sleeping object.
        c.object_->activate(true);
        c.moved_ = true;
        // Queries between steps look objects up by these bounds, so they have to follow the move
        // at once.
        bt_->world.updateSingleAabb(c.object_.get());
    }
}

void PhysicsWorld::BuildCollider(Collider& c) {
    // A collider without a body is a kinematic object: code moves it, and when it moves it
    // pushes bodies out of its way with the speed of that move.
    GameObject& o = c.gameObject();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape_.get());
    c.object_ = std::make_unique<btRigidBody>(info);
    btRigidBody& obj = *c.object_;
    int flags = obj.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found, which the trigger events need, but the solver does not act on
    // them.
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj.setCollisionFlags(flags);
    obj.setUserPointer(&c);
    obj.setUserIndex(kColliderTag);
    obj.setWorldTransform(ToBt(o.TransformPoint(c.center), o.Rotation().Normalized()));
    // Both transforms start out equal, so that the first step does not take the jump from the
    // construction pose for speed.
    obj.setInterpolationWorldTransform(obj.getWorldTransform());
    if (c.isTrigger) {
        // A trigger keeps testing even against sleeping bodies and untouched static colliders.
        obj.forceActivationState(DISABLE_DEACTIVATION);
        bt_->world.addRigidBody(&obj, kTriggerGroup, kAllGroups);
    } else {
        bt_->world.addRigidBody(&obj, kStaticGroup, kMovedByCodeMask);
        obj.activate(true);  // wakes bodies it appears on; sleeps again after the next step
        // Keeps OnFixedStep from putting the object to sleep right after its first step.
        c.moved_ = true;
    }
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
    // Inertia, collision flags and group all follow from these two values, so a change of either
    // goes through BuildBody.
    if (!SameFloat(b.mass, b.massBuilt_) || b.isKinematic != b.kinematicBuilt_) b.shapeDirty_ = true;
    if (b.shapeDirty_) BuildBody(b);
    btRigidBody& rb = *b.rb_;

    // A drag of 1 becomes a damping of about 0.632, which leaves 37% of the speed after one second
    // and 98% after a step of 0.02 s. As bits are compared, a bad value is logged when it is set
    // and not at every sync.
    if (!SameFloat(b.drag, b.dragBuilt_) || !SameFloat(b.angularDrag, b.angularDragBuilt_)) {
        b.dragBuilt_ = b.drag;
        b.angularDragBuilt_ = b.angularDrag;
        auto usable = [&](float d, const char* what) {
            if (std::isfinite(d) && d >= 0) return d;
            Log::Write("Rigidbody on " + b.gameObject().Path() + ": " + what + " must be zero or more, got " +
                       std::to_string(d) + "; using 0");
            return 0.0f;
        };
        // Bullet damps by (1 - d) per second; this gives exp(-drag * t).
        rb.setDamping(1 - std::exp(-usable(b.drag, "drag")),
                      1 - std::exp(-usable(b.angularDrag, "angularDrag")));
    }
    rb.setGravity(b.useGravity && !b.isKinematic ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
    rb.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    // The factor scales what gets added to the spin, so the spin the body already has must be
    // cleared separately.
    if (b.freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));

    GameObject& o = b.gameObject();
    Vec3 p = o.Position();
    Quat q = o.Rotation().Normalized();
    if (!Finite(p) || !Finite(q)) {
        if (!b.badPlacementLogged_)
            Log::Write("Rigidbody on " + o.Path() +
                       ": the object's position or rotation is not a number; the body stays where it was");
        b.badPlacementLogged_ = true;
        return;
    }
    b.badPlacementLogged_ = false;
    // WriteBack stores the placement exactly as the object returns it, so an exact match means
    // nothing but the simulation has moved the body.
    if (p == b.pos_ && q == b.rot_) return;
    // Moved by code: a kinematic body gets there during the step (and pushes); a dynamic one
    // is put there at once and keeps its velocity.
    b.pos_ = p;
    b.rot_ = q;
    rb.setWorldTransform(ToBt(p, q));
    if (!b.isKinematic) rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
    b.moved_ = true;
    if (b.inBulletWorld_) bt_->world.updateSingleAabb(&rb);
}

// Rebuilds shape, mass and filter with the body outside the Bullet world, because Bullet takes the
// group and mask, and sorts static bodies from moving ones, at the moment a body is added.
void PhysicsWorld::BuildBody(Rigidbody& b) {
    btRigidBody& rb = *b.rb_;
    if (b.inBulletWorld_) bt_->world.removeRigidBody(&rb);
    b.inBulletWorld_ = false;

    std::vector<Collider*> parts;
    // Triggers below the body are left out, and so are colliders that had no finite placement to
    // be built at.
    for (Collider* c : b.colliders_)
        if (c->built_ && c->part_ && c->shape_) parts.push_back(c);
    // Held until the end of the method, as rb points at the old compound until setCollisionShape.
    std::unique_ptr<btCollisionShape> oldCompound = std::move(b.compound_);
    btCollisionShape* shape = b.empty_.get();
    if (parts.size() == 1 && Near(parts[0]->pos_, Vec3::Zero(), 1e-6f) &&
        NearRotation(parts[0]->rot_, Quat::Identity())) {
        shape = parts[0]->shape_.get();  // one collider at the body's origin: its own shape, exact inertia
    } else if (!parts.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (Collider* c : parts) compound->addChildShape(ToBt(c->pos_, c->rot_), c->shape_.get());
        shape = compound.get();
        b.compound_ = std::move(compound);
    }
    // Entry i is child i of the compound. Resolve turns Bullet's child index into a collider
    // through this list, so both must keep the same order.
    b.shapeColliders_ = parts;
    rb.setCollisionShape(shape);

    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_STATIC_OBJECT);
    } else {
        float mass = b.mass;
        if (!std::isfinite(mass) || mass <= 0) {
            // BuildBody also runs when just the shape has changed, so the message is tied to the
            // mass being new.
            if (!SameFloat(b.mass, b.massBuilt_))
                Log::Write("Rigidbody on " + b.gameObject().Path() + ": mass must be positive, got " +
                           std::to_string(b.mass) + "; using 1");
            mass = 1;
        }
        btVector3 inertia(0, 0, 0);
        // An empty shape has no extent to take inertia from. For a ball it is 2/5 * m * r^2, which
        // with r = 0.5 gives the factor 0.1.
        if (parts.empty())
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a solid ball of radius 0.5
        else
            shape->calculateLocalInertia(mass, inertia);
        rb.setCollisionFlags(flags);
        rb.setMassProps(mass, inertia);
    }
    // ApplyPushes reads the world-space tensor before Bullet steps, so it has to match the new
    // mass already.
    rb.updateInertiaTensor();
    int group = b.isKinematic ? kKinematicGroup : kDynamicGroup;
    // A body without parts meets nothing, yet it still falls and answers to pushes.
    int mask = parts.empty() ? 0 : (b.isKinematic ? kMovedByCodeMask : kAllGroups);
    bt_->world.addRigidBody(&rb, group, mask);
    b.inBulletWorld_ = true;
    rb.activate(true);
    if (b.isKinematic) b.moved_ = true;
    b.shapeDirty_ = false;
    b.massBuilt_ = b.mass;
    b.kinematicBuilt_ = b.isKinematic;
}

// --- The step

void PhysicsWorld::ApplyPushes(Rigidbody& b) {
    // Turns the pushes gathered since the last step into velocities and forces by mode. For a body
    // of 2 kg, an impulse of 6 adds 3 m/s, while an acceleration of 3 is handed to Bullet as a
    // force of 6.
    btRigidBody& rb = *b.rb_;
    Vec3* f = b.pendingForce_;
    Vec3* t = b.pendingTorque_;
    auto any = [](const Vec3* v) {
        for (int i = 0; i < 4; ++i)
            if (!(v[i] == Vec3::Zero())) return true;
        return false;
    };
    if (!b.isKinematic && (any(f) || any(t))) {
        // Bullet does not integrate a sleeping body, so a push has to wake it first.
        rb.activate(true);
        btScalar massValue = rb.getInvMass() > 0 ? 1 / rb.getInvMass() : 0;
        rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(f[int(ForceMode::VelocityChange)]) +
                             ToBt(f[int(ForceMode::Impulse)]) * rb.getInvMass());
        rb.applyCentralForce(ToBt(f[int(ForceMode::Force)]) +
                             ToBt(f[int(ForceMode::Acceleration)]) * massValue);

        btVector3 spin = rb.getAngularVelocity() + ToBt(t[int(ForceMode::VelocityChange)]) +
                         rb.getInvInertiaTensorWorld() * ToBt(t[int(ForceMode::Impulse)]);
        // Setting the velocity directly bypasses Bullet's own use of the factor, so it is applied
        // here; with freezeRotation the result is zero.
        rb.setAngularVelocity(spin * rb.getAngularFactor());
        btVector3 torque = ToBt(t[int(ForceMode::Force)]);
        const btMatrix3x3& invI = rb.getInvInertiaTensorWorld();
        // An angular acceleration needs the inertia itself as its factor, and Bullet offers its
        // inverse. The term is skipped when the matrix is too close to singular to be inverted
        // back.
        if (std::fabs(invI.determinant()) > 1e-12f)
            torque += invI.inverse() * ToBt(t[int(ForceMode::Acceleration)]);
        rb.applyTorque(torque);
    }
    // Cleared for kinematic bodies too, so pushes do not pile up and go off when the body turns
    // dynamic.
    for (int i = 0; i < 4; ++i) f[i] = t[i] = Vec3::Zero();
}

void PhysicsWorld::WriteBack(Rigidbody& b) {
    // A kinematic body follows its object, not the other way round, and a sleeping one has nothing
    // new to report.
    if (b.isKinematic || !b.rb_->isActive()) return;
    const btTransform& t = b.rb_->getWorldTransform();
    GameObject& o = b.gameObject();
    o.SetPosition(FromBt(t.getOrigin()));
    o.SetRotation(FromBt(t.getRotation()));
    // Read back what the object holds, so the next step sees no move by code.
    b.pos_ = o.Position();
    b.rot_ = o.Rotation().Normalized();
}

void PhysicsWorld::OnFixedStep(float dt) {
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    SyncTransforms();
    for (Rigidbody* b : bodies_) {
        // The solver changes velocities during the step, so the speed of an impact has to be noted
        // beforehand. This step's pushes are not in it yet.
        b->preStepVelocity_ = FromBt(b->rb_->getLinearVelocity());
        ApplyPushes(*b);
    }
    bt_->world.stepSimulation(dt, 0);  // exactly one step of dt
    for (Rigidbody* b : bodies_) WriteBack(*b);

    std::unordered_map<uint64_t, Contact> now;
    // The order matters: SweepTriggers leaves out pairs that the contacts have already put into
    // now.
    CollectContacts(now);
    SweepTriggers(now);

    // Colliders and kinematic bodies that code left alone go back to sleep, so that bodies
    // resting on them can sleep too.
    for (Collider* c : colliders_) {
        if (!c->object_) continue;
        if (c->triggerBuilt_) {
            // The next step sweeps the trigger from here to wherever it stands by then.
            c->stepPos_ = c->pos_;
            c->stepRot_ = c->rot_;
            c->hasStepPos_ = true;
        } else if (!c->moved_ && c->object_->getActivationState() == ACTIVE_TAG) {
            // An object that moved stays awake for one more step, in which Bullet finds no gap and
            // sets its velocity back to zero. Put to sleep at once, it would keep the speed of its
            // last move.
            c->object_->setActivationState(ISLAND_SLEEPING);
        }
        c->moved_ = false;
    }
    for (Rigidbody* b : bodies_) {
        // The same rule for kinematic bodies: sleep comes after a full step without a move.
        if (b->isKinematic && !b->moved_ && b->rb_->getActivationState() == ACTIVE_TAG)
            b->rb_->setActivationState(ISLAND_SLEEPING);
        b->moved_ = false;
    }

    std::vector<Event> events;
    for (auto& [key, contact] : touching_)
        if (contact.trigger && contact.announced && !now.count(key))
            events.push_back({Event::TriggerExit, key, contact});
    for (auto& [key, contact] : now) {
        // A pair known from the last step raises no event, but it hands on its announced flag, on
        // which its exit will later depend.
        auto old = touching_.find(key);
        if (old != touching_.end())
            contact.announced = old->second.announced;
        else
            events.push_back({contact.trigger ? Event::TriggerEnter : Event::CollisionEnter, key, contact});
    }
    // Replaced before any callback runs, because Deliver looks pairs up here and Remove erases
    // from it during callbacks.
    touching_ = std::move(now);
    // The maps have no fixed order; sorting by kind and then by key makes delivery repeatable.
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return x.kind != y.kind ? x.kind < y.kind : x.key < y.key;
    });
    Dispatch(events);
}

// Maps a Bullet object and child index to a collider. Null is a normal answer: the object may
// carry neither tag, the body may have no parts, or the part may have been detached since the last
// rebuild.
Collider* PhysicsWorld::Resolve(const btCollisionObject* obj, int part) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kColliderTag) return static_cast<Collider*>(obj->getUserPointer());
    if (obj->getUserIndex() != kBodyTag) return nullptr;
    const auto& list = static_cast<Rigidbody*>(obj->getUserPointer())->shapeColliders_;
    if (list.empty()) return nullptr;
    // When a body uses a single shape directly, the index can be -1 or a triangle number; with one
    // entry in the list they all come down to 0.
    if (part < 0 || part >= static_cast<int>(list.size())) part = 0;
    return list[part];
}

// A dynamic body reports its speed from before the step, untouched by the solver. Kinematic bodies
// and standalone colliders report the current one, since Bullet works that out from their move
// during the step.
Vec3 PhysicsWorld::VelocityOf(const Collider& c) const {
    if (c.part_ && c.body_)
        return c.body_->isKinematic ? FromBt(c.body_->rb_->getLinearVelocity()) : c.body_->preStepVelocity_;
    if (c.object_) return FromBt(c.object_->getLinearVelocity());
    return {};
}

// Reads the manifolds the step left behind and keeps one contact per pair, made from the first
// touching point found.
void PhysicsWorld::CollectContacts(std::unordered_map<uint64_t, Contact>& now) const {
    btCollisionDispatcher& d = bt_->dispatcher;
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        for (int j = 0, points = m->getNumContacts(); j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Manifolds also hold points that are close but still apart; the distance is negative
            // where shapes overlap.
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* a = Resolve(m->getBody0(), pt.m_index0);
            Collider* b = Resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b || &a->gameObject() == &b->gameObject()) continue;
            if (a->body_ && a->body_ == b->body_) continue;  // parts of one body
            bool trigger = a->triggerBuilt_ || b->triggerBuilt_;
            uint64_t key = PairKey(a->id_, b->id_, trigger);
            if (now.count(key)) continue;
            Contact contact;
            contact.a = a;
            contact.b = b;
            contact.trigger = trigger;
            contact.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            // Points from b towards a, so Deliver passes it on unchanged to a and negated to b.
            contact.normal = FromBt(pt.m_normalWorldOnB);
            contact.velocityA = VelocityOf(*a);
            contact.velocityB = VelocityOf(*b);
            now.emplace(key, std::move(contact));
        }
    }
}

// Finds what a trigger jumped over between two steps. The overlap test sees just the end position,
// so a small trigger moving 2 m in one step could pass a thin collider unnoticed.
void PhysicsWorld::SweepTriggers(std::unordered_map<uint64_t, Contact>& now) const {
    // Collects everything a trigger's shape meets along its move.
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        const btCollisionObject* self;
        struct Hit {
            const btCollisionObject* obj;
            int part;
            btVector3 point, normal;
        };
        std::vector<Hit> hits;
        explicit Sweep(const btCollisionObject* s) : self(s) {}
        // The trigger itself is in the world that is swept, so it has to be kept from hitting
        // itself.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self && ConvexResultCallback::needsCollision(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            btVector3 n = normalInWorld
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hits.push_back({r.m_hitCollisionObject,
                            r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, r.m_hitPointLocal,
                            n});
            return m_closestHitFraction;  // stays 1: every hit along the way is wanted
        }
    };
    for (Collider* c : colliders_) {
        if (!c->object_ || !c->triggerBuilt_ || !c->hasStepPos_ || !c->shape_->isConvex()) continue;
        if ((c->pos_ - c->stepPos_).Length() <= c->sweepBelow_) continue;
        Sweep sweep(c->object_.get());
        sweep.m_collisionFilterGroup = kTriggerGroup;
        sweep.m_collisionFilterMask = kAllGroups;
        bt_->world.convexSweepTest(static_cast<const btConvexShape*>(c->shape_.get()),
                                   ToBt(c->stepPos_, c->stepRot_), ToBt(c->pos_, c->rot_), sweep);
        for (const auto& hit : sweep.hits) {
            Collider* other = Resolve(hit.obj, hit.part);
            if (!other || other == c || &other->gameObject() == &c->gameObject()) continue;
            if (c->body_ && c->body_ == other->body_) continue;
            uint64_t key = PairKey(c->id_, other->id_, true);
            // Only what it passed through: what it touched at the last step keeps its own
            // enter/exit from the overlap test.
            if (touching_.count(key) || now.count(key)) continue;
            Contact contact;
            contact.a = c;
            contact.b = other;
            contact.trigger = true;
            contact.point = FromBt(hit.point);
            contact.normal = -FromBt(hit.normal).Normalized();
            contact.velocityA = VelocityOf(*c);
            contact.velocityB = VelocityOf(*other);
            // The pair enters at this step. Unless the two really touch at the next one, it is
            // then missing from now and gets its exit.
            now.emplace(key, std::move(contact));
        }
    }
}

// --- Events

namespace {

// Calls fn on every component of the collider's object and, when the collider belongs to a
// body on a parent, of the body's object. Stops when the other collider goes away meanwhile.
template <class F>
void Notify(Collider& self, Rigidbody* body, Collider& other, F&& fn) {
    // Weak references, because fn may destroy either collider or the body's object.
    Ref<Collider> otherAlive(&other);
    ObjectRef targets[2] = {&self.gameObject(), nullptr};
    if (body && &body->gameObject() != &self.gameObject()) targets[1] = &body->gameObject();
    for (ObjectRef& target : targets) {
        for (size_t i = 0;; ++i) {
            GameObject* o = target.Get();
            if (!o || o->IsDestroyed() || !otherAlive) break;
            // The list is fetched and the index checked anew on each turn, as a callback may add
            // or remove components.
            const auto& comps = o->Components();
            if (i >= comps.size()) break;
            fn(*comps[i]);
        }
    }
}

}  // namespace

// Drains the queue after each event, so an exit caused by a callback is heard before the next
// event of the round. While delivering_ is above zero Remove queues its exits instead of calling
// back in here.
void PhysicsWorld::Dispatch(std::vector<Event>& events) {
    ++delivering_;
    for (Event& e : events) {
        Deliver(e);
        while (!queued_.empty()) {
            // Taken out before delivery, because callbacks may append to queued_ while this batch
            // runs; the loop then picks those up too.
            std::vector<Event> more = std::move(queued_);
            queued_.clear();
            for (Event& m : more) Deliver(m);
        }
    }
    --delivering_;
}

void PhysicsWorld::Deliver(Event& e) {
    Collider* a = e.contact.a.Get();
    Collider* b = e.contact.b.Get();
    if (!a || !b) return;
    if (e.kind != Event::TriggerExit) {
        // The pair may have ended in an earlier callback of this round (a collider switched
        // off); then neither side hears of it.
        auto it = touching_.find(e.key);
        if (it == touching_.end()) return;
        // Set before the callbacks, so that a collider removed by one of them still gets its exit.
        it->second.announced = true;
    }
    Rigidbody* bodyA = a->body_;
    Rigidbody* bodyB = b->body_;
    // The first side's callbacks may have destroyed either collider, so both are tested again
    // before the second side hears.
    auto bothAlive = [&] { return e.contact.a && e.contact.b; };
    switch (e.kind) {
        case Event::TriggerExit:
            if (e.toA) Notify(*a, bodyA, *b, [&](Component& comp) { comp.OnTriggerExit(*b); });
            if (e.toB && bothAlive()) Notify(*b, bodyB, *a, [&](Component& comp) { comp.OnTriggerExit(*a); });
            break;
        case Event::TriggerEnter:
            if (e.toA) Notify(*a, bodyA, *b, [&](Component& comp) { comp.OnTriggerEnter(*b); });
            if (e.toB && bothAlive())
                Notify(*b, bodyB, *a, [&](Component& comp) { comp.OnTriggerEnter(*a); });
            break;
        case Event::CollisionEnter: {
            // Velocities are those of the other side relative to the listener. With A at 3 m/s
            // along x and B at rest, A sees -3 and B sees +3.
            Collision seenByA{b, &b->gameObject(), e.contact.point, e.contact.normal,
                              e.contact.velocityB - e.contact.velocityA};
            Collision seenByB{a, &a->gameObject(), e.contact.point, -e.contact.normal,
                              e.contact.velocityA - e.contact.velocityB};
            Notify(*a, bodyA, *b, [&](Component& comp) { comp.OnCollisionEnter(seenByA); });
            if (bothAlive()) Notify(*b, bodyB, *a, [&](Component& comp) { comp.OnCollisionEnter(seenByB); });
            break;
        }
    }
}

// --- Rays

bool PhysicsWorld::RayTest(const Ray& ray, float maxDistance, bool all, std::vector<RaycastHit>& out) {
    // A squared length below 1e-12 means a direction shorter than 1e-6, too short to normalize
    // with any meaning.
    if (!Finite(ray.origin) || !Finite(ray.direction) || ray.direction.SqrLength() < 1e-12f) {
        Log::Write("Physics.Raycast: the ray needs a finite origin and a non-zero direction");
        return false;
    }
    if (std::isnan(maxDistance) || maxDistance < 0) {
        Log::Write("Physics.Raycast: maxDistance must be zero or more, got " + std::to_string(maxDistance));
        return false;
    }
    float length = std::min(maxDistance, kMaxRayLength);
    // Zero is an accepted distance that can hit nothing, so it returns without a message.
    if (length <= 0) return false;
    SyncTransforms();

    Vec3 dir = ray.direction.Normalized();
    struct Collect : btCollisionWorld::RayResultCallback {
        Vec3 origin, dir;
        float length;
        bool all;
        std::vector<RaycastHit>& hits;
        Collect(Vec3 o, Vec3 d, float len, bool a, std::vector<RaycastHit>& h)
            : origin(o), dir(d), length(len), all(a), hits(h) {}
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = PhysicsWorld::Resolve(r.m_collisionObject, part);
            // Returning the current fraction leaves the ray at its length, so it goes on as if
            // this collider were not there.
            if (!c || c->ignoreRaycast) return m_closestHitFraction;
            // The fraction runs from 0 to 1 over the cut length: 0.25 on a ray of 20 is a distance
            // of 5.
            float distance = r.m_hitFraction * length;
            if (distance < kInsideDistance) return m_closestHitFraction;  // began inside it
            btVector3 n = normalInWorld
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            RaycastHit hit{c, &c->gameObject(), origin + dir * distance, FromBt(n).Normalized(), distance};
            if (all) {
                hits.push_back(hit);
                return m_closestHitFraction;
            }
            // When one hit is wanted, each accepted hit shortens the ray to its own fraction.
            // Bullet then looks no farther than that, so what remains at the end is the closest.
            hits.assign(1, hit);
            m_collisionObject = r.m_collisionObject;
            m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    };
    out.clear();
    Collect collect(ray.origin, dir, length, all, out);
    bt_->world.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * length), collect);
    // Bullet does not report hits in order of distance.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return !out.empty();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    std::vector<RaycastHit> hits;
    // On a miss the caller's hit stays untouched.
    if (!RayTest(ray, maxDistance, false, hits)) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    RayTest(ray, maxDistance, true, hits);
    return hits;
}

// --- Sweeps

std::vector<SweepHit> PhysicsWorld::TriggersAlong(const Collider& shape, Vec3 from, Vec3 to) {
    // Lists the triggers the shape would meet on a straight move, each once, without moving
    // anything or raising events. Fraction 0 stands for from and 1 for to; an overlap at the
    // start, a sweep and an overlap at the end all feed the same list.
    std::vector<SweepHit> out;
    const GameObject& o = shape.gameObject();
    const Quat q = o.Rotation().Normalized();
    // from and to are positions of the object, not of the shape's centre. An object at (1, 0, 0)
    // with its centre at (1, 1, 0) gives an offset of (0, 1, 0), which is added to both ends.
    const Vec3 offset = o.TransformPoint(shape.center) - o.Position();
    if (!Finite(from) || !Finite(to) || !Finite(q) || !Finite(offset)) {
        Log::Write("Physics.TriggersAlong: the move of " + o.Path() + " needs finite numbers");
        return out;
    }
    // Built afresh, so the query also works for a collider that is part of a body or not in the
    // world.
    std::unique_ptr<btCollisionShape> made = shape.MakeShape(o.LossyScale());
    if (!made || !made->isConvex()) {
        Log::Write("Physics.TriggersAlong: " + o.Path() + " has no convex shape to sweep");
        return out;
    }
    SyncTransforms();

    const btTransform start = ToBt(from + offset, q);
    const btTransform end = ToBt(to + offset, q);
    // Read after the sync, since a rebuild there replaces object_.
    const btCollisionObject* self = shape.object_.get();  // its own place in the world, if any
    std::vector<std::pair<Collider*, float>> met;
    auto note = [&](const btCollisionObject* obj, int part, float fraction) {
        Collider* c = obj == self ? nullptr : Resolve(obj, part);
        // Tests triggerBuilt_, which says what the Bullet object was made as. Solid colliders and
        // the shape's own object are left out.
        if (!c || c == &shape || &c->gameObject() == &o || !c->triggerBuilt_ || c->world_ != this) return;
        for (auto& [seen, at] : met)
            if (seen == c) {
                // The passes can meet the same trigger more than once; the earliest fraction
                // counts.
                at = std::min(at, fraction);
                return;
            }
        met.emplace_back(c, fraction);
    };

    // What the shape touches where it stands; used at both ends, so a touch is never lost to
    // the tolerance of the swept test.
    struct Overlap : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        std::vector<std::pair<const btCollisionObject*, int>> hits;
        explicit Overlap(const btCollisionObject* p) : probe(p) {}
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > kTouchDistance) return 0;
            // Bullet may hand over the probe as either side of the pair, so the other object and
            // its child index are picked by comparing.
            bool firstIsProbe = w0->getCollisionObject() == probe;
            hits.emplace_back((firstIsProbe ? w1 : w0)->getCollisionObject(), firstIsProbe ? index1 : index0);
            return 0;
        }
    };
    // The probe is not added to the world; the contact test needs no more than its shape,
    // transform and filter.
    btCollisionObject probe;
    probe.setCollisionShape(made.get());
    auto overlapAt = [&](const btTransform& place, float fraction) {
        probe.setWorldTransform(place);
        Overlap overlap(&probe);
        overlap.m_collisionFilterGroup = kTriggerGroup;
        // As a mask this lets through just the objects that were added as triggers.
        overlap.m_collisionFilterMask = kTriggerGroup;
        bt_->world.contactTest(&probe, overlap);
        for (auto& [obj, part] : overlap.hits) note(obj, part, fraction);
    };
    overlapAt(start, 0);

    // Without a real move both ends are the same place, and the overlap at the start has covered
    // it.
    if ((to - from).Length() > 1e-6f) {
        struct Cast : btCollisionWorld::ConvexResultCallback {
            const btCollisionObject* self;
            std::vector<std::tuple<const btCollisionObject*, int, float>> hits;
            explicit Cast(const btCollisionObject* s) : self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != self && ConvexResultCallback::needsCollision(proxy);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
                hits.emplace_back(r.m_hitCollisionObject,
                                  r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                                  r.m_hitFraction);
                return m_closestHitFraction;  // stays 1: every trigger along the way is wanted
            }
        };
        Cast cast(self);
        cast.m_collisionFilterGroup = kTriggerGroup;
        cast.m_collisionFilterMask = kTriggerGroup;
        bt_->world.convexSweepTest(static_cast<const btConvexShape*>(made.get()), start, end, cast);
        for (auto& [obj, part, fraction] : cast.hits) note(obj, part, static_cast<float>(fraction));
        // A trigger the sweep has already met keeps its smaller fraction, so 1 remains for those
        // found at the end alone.
        overlapAt(end, 1);
    }

    // Triggers touched at the start all share fraction 0; breaking ties by id keeps their order
    // independent of how Bullet reports them.
    std::stable_sort(met.begin(), met.end(), [](const auto& x, const auto& y) {
        return x.second != y.second ? x.second < y.second : x.first->id_ < y.first->id_;
    });
    for (auto& [c, fraction] : met) out.push_back({c, &c->gameObject(), fraction});
    return out;
}

}  // namespace sg
