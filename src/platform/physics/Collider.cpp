/*
 * Ties a collider's life to the scene's PhysicsWorld: enabling adds it, disabling removes it, and
 * removal does nothing while world_ is null.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sg {

SG_REGISTER(Collider) {
    RegisterColliderMembers(r);
}

Collider::Collider() = default;

Collider::~Collider() {
    // Without notification, since the derived part is already destroyed and callbacks would
    // receive a half-dead collider.
    if (world_) world_->Remove(*this, false);
}

void Collider::OnEnable() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        if (Rigidbody* b = o->GetComponent<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

void Collider::Refresh() {
    if (world_) world_->Refresh(*this);
}

}  // namespace sg
