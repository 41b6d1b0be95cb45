/*
 * Script-facing side of a physics body: it checks what callers ask for and either passes it to the
 * Bullet body or stores it for PhysicsWorld to use. Velocities go straight to rb_ when it exists
 * and are also kept in velocity_ and angularVelocity_, which answer reads while there is no rb_.
 * Forces and torques just add up in per-mode slots until the next fixed step. Enabling registers
 * the body with the scene's PhysicsWorld; disabling or destroying it unregisters it through
 * world_.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/base/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace sg {

using physics::Finite;
using physics::FromBt;
using physics::ToBt;

SG_REGISTER(Rigidbody) {
    r.Field("mass", &Rigidbody::mass);
    r.Field("useGravity", &Rigidbody::useGravity);
    r.Field("isKinematic", &Rigidbody::isKinematic);
    r.Field("drag", &Rigidbody::drag);
    r.Field("angularDrag", &Rigidbody::angularDrag);
    r.Field("freezeRotation", &Rigidbody::freezeRotation);
    r.Op("SetVelocity", &Rigidbody::SetVelocity);
    r.Op("SetAngularVelocity", &Rigidbody::SetAngularVelocity);
    r.Op("AddForce", &Rigidbody::AddForce);
    r.Op("AddTorque", &Rigidbody::AddTorque);
    r.Op("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

Vec3 Rigidbody::Velocity() const {
    return rb_ ? FromBt(rb_->getLinearVelocity()) : velocity_;
}

Vec3 Rigidbody::AngularVelocity() const {
    return rb_ ? FromBt(rb_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Finite(v)) {
        Log::Write("Rigidbody on " + gameObject().Path() + ": SetVelocity needs finite numbers");
        return;
    }
    // Tested after the finite check, so bad numbers are logged for a kinematic body too.
    if (isKinematic) return;
    velocity_ = v;
    if (rb_) {
        rb_->setLinearVelocity(ToBt(v));
        // Bullet does not wake a sleeping body when its velocity is set, so without this it would
        // stay put.
        rb_->activate(true);
    }
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Finite(w)) {
        Log::Write("Rigidbody on " + gameObject().Path() + ": SetAngularVelocity needs finite numbers");
        return;
    }
    if (isKinematic) return;
    // Storing zero, not w, keeps a refused spin from showing up once rotation is unfrozen.
    angularVelocity_ = freezeRotation ? Vec3::Zero() : w;
    if (rb_) {
        rb_->setAngularVelocity(ToBt(angularVelocity_));
        rb_->activate(true);
    }
}

namespace {
// The mode indexes four-element arrays, so a cast value such as -1 or 4 must be refused first.
bool KnownMode(ForceMode mode) {
    int m = static_cast<int>(mode);
    return m >= 0 && m < 4;
}
}  // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Finite(force) || !KnownMode(mode)) {
        Log::Write("Rigidbody on " + gameObject().Path() +
                   ": AddForce needs finite numbers and a known ForceMode");
        return;
    }
    // Calls add up per mode: Force pushes of 1 and 2 along x leave 3 in slot 0.
    if (!isKinematic) pendingForce_[static_cast<int>(mode)] += force;
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Finite(torque) || !KnownMode(mode)) {
        Log::Write("Rigidbody on " + gameObject().Path() +
                   ": AddTorque needs finite numbers and a known ForceMode");
        return;
    }
    if (!isKinematic && !freezeRotation) pendingTorque_[static_cast<int>(mode)] += torque;
}

bool Rigidbody::IsSleeping() const {
    return rb_ && inBulletWorld_ && rb_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (rb_) rb_->activate(true);
}

}  // namespace sg
