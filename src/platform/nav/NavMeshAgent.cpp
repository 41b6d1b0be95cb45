/*
 * Holds an agent's destination and registers it with the scene's mesh while it is enabled.
 * SetDestination only records the target and raises a flag, which the mesh's fixed step reads and
 * clears; StepStraight is the walk used when the agent has no crowd slot.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavMesh.h"

namespace sg {

SG_REGISTER(NavMeshAgent) {
    r.Field("speed", &NavMeshAgent::speed);
    r.Field("acceleration", &NavMeshAgent::acceleration);
    r.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    r.Op("SetDestination", &NavMeshAgent::SetDestination);
    r.Op("Stop", &NavMeshAgent::Stop);
}

void NavMeshAgent::SetDestination(Vec3 target) {
    // Repeating nearly the same target each frame must not trigger a new path request each time.
    if (hasDestination_ && Near(target, destination_)) return;
    destination_ = target;
    hasDestination_ = true;
    targetChanged_ = true;
}

void NavMeshAgent::Stop() {
    SetDestination(gameObject().Position());
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination_) return 0;
    Vec3 d = destination_ - gameObject().Position();
    d.y = 0;
    return d.Length();
}

void NavMeshAgent::OnEnable() {
    scene().System<NavMesh>().Join(this);
}

void NavMeshAgent::OnDisable() {
    if (mesh_) mesh_->Leave(this);
}

void NavMeshAgent::StepStraight(float dt) {
    if (!hasDestination_) return;
    GameObject& o = gameObject();
    const Vec3 p = o.Position();
    Vec3 goal{destination_.x, p.y, destination_.z};
    Vec3 way = goal - p;
    // With 5 units to go and a stopping distance of 1, at most 4 are walked, so the last step
    // cannot overshoot.
    const float left = way.Length() - stoppingDistance;
    if (left <= 0) return;
    o.SetPosition(MoveTowards(p, goal, std::min(left, speed * dt)));
    o.SetRotation(Quat::LookRotation(way, Vec3::Up(), o.Rotation()));
}

}  // namespace sg
