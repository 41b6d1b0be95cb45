#pragma once
#include "platform/core/Engine.h"

namespace sg {

class NavMesh;

// Walks its object over the scene's navigation mesh (NavMesh) toward a destination, at most
// `speed` units per second, turning to face the way it goes. Off the mesh, or in a scene without
// one, it walks straight on the flat at the same speed. Moves happen in the fixed steps.
class NavMeshAgent : public Component {
    SG_COMPONENT(NavMeshAgent)
  public:
    float speed = 3.5f;          // units per second
    float acceleration = 8.0f;   // units per second squared, on the mesh
    float stoppingDistance = 0;  // stops this close to the destination

    void SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // Stands still where it is (the destination becomes its own position).
    void Stop();
    // How far it still has to go, straight (horizontal).
    float RemainingDistance() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavMesh;
    // One fixed step of straight walking (no mesh, or not on it).
    void StepStraight(float dt);

    Vec3 destination_;
    bool hasDestination_ = false;
    bool targetChanged_ = false;
    int crowdIndex_ = -1;  // the agent's slot in the mesh's crowd; -1: walks straight
    NavMesh* mesh_ = nullptr;
};

}  // namespace sg
