#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace sg {

class NavMeshAgent;

// The scene's navigation mesh and the crowd that moves its agents over it (Recast builds the
// mesh, Detour plans the paths and steers the agents). The scene builder gives it the walkable
// ground and the obstacles as boxes once the field stands; agents then walk the ground around
// the obstacles. Until a mesh is built, or where a point lies off it, agents walk straight at
// their destination on the flat, which is enough for the small open fields the game uses.
class NavMesh : public SceneSystem {
  public:
    // A box in world units: its centre, full size along its own axes, and its turn about the
    // vertical (degrees); boxes under navigation do not tilt.
    struct Box {
        Vec3 center;
        Vec3 size;
        float yaw = 0;
    };

    explicit NavMesh(Scene& scene);
    ~NavMesh() override;

    // Builds the mesh: the tops of `ground` are walkable, `obstacles` block the way (with the
    // agents' radius kept clear around them). False, with a log line, when nothing walkable
    // comes out; the agents then walk straight.
    bool Build(const std::vector<Box>& ground, const std::vector<Box>& obstacles);
    bool Built() const { return mesh_ != nullptr; }
    // The nearest point of the mesh within `reach` of `p` (horizontally and vertically); false
    // when there is none or no mesh.
    bool NearestPoint(Vec3 p, Vec3& out, float reach = 2.0f) const;
    // The corner points of the planned way from `from` to `to`, `to`'s nearest mesh point last;
    // empty when either end is off the mesh.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;

    // The agent radius the mesh keeps clear of obstacles, and the tallest step it climbs.
    static constexpr float kAgentRadius = 0.6f;
    static constexpr float kAgentHeight = 2.0f;
    static constexpr float kAgentClimb = 0.4f;
    static constexpr int kMaxAgents = 64;

    // --- For NavMeshAgent.
    void Join(NavMeshAgent* agent);
    void Leave(NavMeshAgent* agent);
    void OnFixedStep(float dt) override;

  private:
    void AddToCrowd(NavMeshAgent* agent);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace sg
