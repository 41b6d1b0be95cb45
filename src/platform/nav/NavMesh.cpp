/*
 * Turns ground and obstacle boxes into one triangle list, has Recast voxelise it into a polygon
 * mesh, and hands that to Detour as a single tile for path queries and a crowd. Build replaces
 * mesh, query and crowd together, so the query and the crowd exist only once a build has
 * succeeded. Agents register through Join and Leave, before or after a build, and a crowd index of
 * -1 marks one without a slot. Each fixed step passes on new destinations, advances the crowd, and
 * copies its positions back to the objects, while agents without a slot step straight.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/nav/NavMeshAgent.h"

namespace sg {

namespace {

// The voxel grid the mesh is built on: fine enough for 2-unit gaps between obstacles, coarse
// enough that the drone field (160 units square) builds in about 50 ms when the scene opens.
constexpr float kCellSize = 0.5f;
constexpr float kCellHeight = 0.2f;
constexpr float kMaxSlopeDegrees = 45.0f;
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxSimplification = 1.3f;
// Areas are counted in cells: 64 cells of 0.5 by 0.5 cover 16 square units, and a separate
// walkable patch smaller than that is dropped.
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;
constexpr int kVertsPerPoly = 6;
constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr float kWalkable = 1;  // the polygon flag every walkable polygon carries

// Triangles of a box, each wound so that Recast sees its outward side (Recast takes the normal
// of v0, v1, v2 as (v1 - v0) x (v2 - v0)).
void AddBox(const NavMesh::Box& b, std::vector<float>& verts, std::vector<int>& tris) {
    const Quat turn = Quat::Euler(0, b.yaw, 0);
    const Vec3 h = b.size * 0.5f;
    // Index of this box's first corner, so that triangles of later boxes point at their own
    // vertices in the shared array.
    const int base = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of the index picks the x side, bit 1 the y side, bit 2 the z side: corner 5
        // (binary 101) lies at +x, -y, +z before the turn.
        const Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        const Vec3 p = b.center + turn * local;
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    // The six faces as corner indexes (bits: x, y, z) with their outward direction.
    struct Face {
        int a, b, c, d;
        Vec3 out;
    };
    const Face faces[] = {
        {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 5, 4, {0, -1, 0}}, {1, 3, 7, 5, {1, 0, 0}},
        {0, 2, 6, 4, {-1, 0, 0}}, {4, 5, 7, 6, {0, 0, 1}},  {0, 1, 3, 2, {0, 0, -1}},
    };
    auto corner = [&](int i) {
        const float* v = &verts[static_cast<size_t>(base + i) * 3];
        return Vec3{v[0], v[1], v[2]};
    };
    // Swaps two corners when the normal points inward, so the face table needs no winding of its
    // own. For the top face, corners 2, 3, 7 give x cross (x + z), which points down, and the
    // triangle is stored as 2, 7, 3. A ground top left facing down would not be marked walkable.
    auto tri = [&](int a, int b2, int c, Vec3 out) {
        const Vec3 n = Cross(corner(b2) - corner(a), corner(c) - corner(a));
        if (Dot(n, turn * out) < 0) std::swap(b2, c);
        tris.insert(tris.end(), {base + a, base + b2, base + c});
    };
    for (const Face& f : faces) {
        tri(f.a, f.b, f.c, f.out);
        tri(f.a, f.c, f.d, f.out);
    }
}

// Owns the intermediate Recast data of one build.
struct BuildData {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~BuildData() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

// Half extents of the search box around a path end or destination: 2 units to each side, 4 up and
// down.
const float kReach[3] = {2, 4, 2};

}  // namespace

NavMesh::NavMesh(Scene&) {}

// The crowd and the query hold pointers into the mesh, so they go first. Detour's free functions
// accept null, which covers a mesh that was never built.
NavMesh::~NavMesh() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Works on local data until the new mesh is ready: every return of false comes before the members
// are touched, so an earlier mesh stays in use.
bool NavMesh::Build(const std::vector<Box>& ground, const std::vector<Box>& obstacles) {
    std::vector<float> verts;
    std::vector<int> tris;
    for (const Box& b : ground) AddBox(b, verts, tris);
    // The ground must be added first, because marking takes a prefix of the triangle list. Each
    // box gives 12 triangles: one ground box and two obstacles make 36, of which the first 12 can
    // be marked.
    const int groundTris = static_cast<int>(tris.size() / 3);
    for (const Box& b : obstacles) AddBox(b, verts, tris);
    const int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);
    if (groundTris == 0) {
        Log::Write("navigation mesh: no ground to walk on");
        return false;
    }

    rcConfig cfg{};
    cfg.cs = kCellSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = kMaxSlopeDegrees;
    // Recast wants these in voxels. Height and radius round up and climb rounds down, so the mesh
    // never allows more than the agent can do: the radius 0.6 / 0.5 = 1.2 becomes 2 cells, which
    // keeps 1 unit clear.
    cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(kAgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplification;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    BuildData d;
    // Zero is Recast's unwalkable area, so obstacle triangles keep it and still fill the voxels
    // that block the way.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    // Only the ground's upward faces are walkable; an obstacle's top is not a place to go.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), groundTris,
                            areas.data());
    // The steps are chained with &&, so the first failure skips the rest, each of which reads the
    // output of one before it.
    bool ok =
        rcCreateHeightfield(&ctx, *d.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
        rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *d.solid,
                             cfg.walkableClimb);
    if (ok) {
        // The filters have to run before the compact field is built, since that keeps only spans
        // still marked walkable. The first also makes a span walkable when its top is within the
        // climb height of a walkable one below it; the other two clear ledges and places too low
        // to stand in.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *d.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *d.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *d.solid);
        // Erosion must come before the regions, so that they are cut from ground already shrunk by
        // the agent's radius. The distance field is what the region step grows its areas from.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *d.solid, *d.compact) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *d.compact) &&
             rcBuildDistanceField(&ctx, *d.compact) &&
             rcBuildRegions(&ctx, *d.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *d.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *d.contours) &&
             rcBuildPolyMesh(&ctx, *d.contours, cfg.maxVertsPerPoly, *d.poly) &&
             rcBuildPolyMeshDetail(&ctx, *d.poly, *d.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                   *d.detail);
    }
    // The chain can succeed and still leave no polygons, for instance when the ground is narrower
    // than the eroded margin.
    if (!ok || d.poly->npolys == 0) {
        Log::Write("navigation mesh: nothing walkable came out of the field");
        return false;
    }
    // Detour's default filter passes only polygons with at least one flag set, and without this
    // step no query would find anything.
    for (int i = 0; i < d.poly->npolys; ++i)
        d.poly->flags[i] = d.poly->areas[i] == RC_WALKABLE_AREA ? static_cast<unsigned short>(kWalkable) : 0;

    dtNavMeshCreateParams params{};
    params.verts = d.poly->verts;
    params.vertCount = d.poly->nverts;
    params.polys = d.poly->polys;
    params.polyAreas = d.poly->areas;
    params.polyFlags = d.poly->flags;
    params.polyCount = d.poly->npolys;
    params.nvp = d.poly->nvp;
    params.detailMeshes = d.detail->meshes;
    params.detailVerts = d.detail->verts;
    params.detailVertsCount = d.detail->nverts;
    params.detailTris = d.detail->tris;
    params.detailTriCount = d.detail->ntris;
    // These three are in world units, unlike the voxel counts in cfg. The polygon vertices are
    // still in voxels, and Detour uses the bounds, cs and ch to place them in the world.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = kAgentRadius;
    params.walkableClimb = kAgentClimb;
    rcVcopy(params.bmin, d.poly->bmin);
    rcVcopy(params.bmax, d.poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Write("navigation mesh: the mesh data could not be made");
        return false;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds; after a failure it still
    // belongs to this function and is freed here.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        Log::Write("navigation mesh: the mesh could not be set up");
        return false;
    }
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    mesh_ = mesh;
    query_ = dtAllocNavMeshQuery();
    query_->init(mesh_, kMaxQueryNodes);
    crowd_ = dtAllocCrowd();
    crowd_->init(kMaxAgents, kAgentRadius, mesh_);
    // Agents that joined before this build get their slots now; later ones get theirs in Join.
    for (NavMeshAgent* a : agents_) AddToCrowd(a);
    return true;
}

// Searches a box, not a sphere: a reach of 2 looks 2 units each way along every axis. `out` is
// left alone when the answer is false.
bool NavMesh::NearestPoint(Vec3 p, Vec3& out, float reach) const {
    if (!query_) return false;
    const float ext[3] = {reach, reach, reach};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    const float pos[3] = {p.x, p.y, p.z};
    // Detour reports success with a zero reference when no polygon lies in the box, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(pos, ext, &filter, &ref, nearest)) || !ref) return false;
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
}

// First finds the chain of polygons between the two ends, then pulls it tight into corner points.
// When the ends are not connected, Detour gives the chain to the polygon it found closest to the
// goal, and the last corner lies there.
std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) const {
    std::vector<Vec3> out;
    if (!query_) return out;
    dtQueryFilter filter;
    dtPolyRef start = 0, end = 0;
    float s[3], e[3];
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    if (dtStatusFailed(query_->findNearestPoly(a, kReach, &filter, &start, s)) || !start) return out;
    if (dtStatusFailed(query_->findNearestPoly(b, kReach, &filter, &end, e)) || !end) return out;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    query_->findPath(start, end, s, e, &filter, polys, &npolys, kMaxPathPolys);
    if (npolys == 0) return out;
    float corners[kMaxPathPolys * 3];
    int ncorners = 0;
    query_->findStraightPath(s, e, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxPathPolys);
    for (int i = 0; i < ncorners; ++i)
        out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    return out;
}

// Joining twice does nothing. Without a crowd the agent is only listed, and Build picks it up from
// there.
void NavMesh::Join(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
    agents_.push_back(agent);
    agent->mesh_ = this;
    if (crowd_) AddToCrowd(agent);
}

// The crowd slot is released while its index is still known; removing an agent that is not listed
// leaves the list unchanged.
void NavMesh::Leave(NavMeshAgent* agent) {
    if (crowd_ && agent->crowdIndex_ >= 0) crowd_->removeAgent(agent->crowdIndex_);
    agent->crowdIndex_ = -1;
    agent->mesh_ = nullptr;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

void NavMesh::AddToCrowd(NavMeshAgent* agent) {
    Vec3 on;
    const Vec3 p = agent->gameObject().Position();
    if (!NearestPoint(p, on)) {
        Log::Write("navigation mesh: " + agent->gameObject().name +
                   " stands off the mesh and walks straight");
        return;
    }
    dtCrowdAgentParams ap{};
    ap.radius = kAgentRadius;
    ap.height = kAgentHeight;
    ap.maxAcceleration = agent->acceleration;
    ap.maxSpeed = agent->speed;
    ap.collisionQueryRange = kAgentRadius * 12;
    ap.pathOptimizationRange = kAgentRadius * 30;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    ap.separationWeight = 2;
    const float pos[3] = {on.x, on.y, on.z};
    agent->crowdIndex_ = crowd_->addAgent(pos, &ap);
    if (agent->crowdIndex_ < 0) Log::Write("navigation mesh: the crowd is full; an agent walks straight");
    // A destination set before the agent had a slot is still unknown to the crowd, so it is marked
    // for the next fixed step to request.
    agent->targetChanged_ = agent->hasDestination_;
}

void NavMesh::OnFixedStep(float dt) {
    if (crowd_) {
        for (NavMeshAgent* a : agents_) {
            if (a->crowdIndex_ < 0 || !a->targetChanged_) continue;
            // Cleared before the lookup, so a destination off the mesh is tried once rather than
            // in every step; the agent then has its target reset until a new one is set.
            a->targetChanged_ = false;
            dtPolyRef ref = 0;
            float nearest[3];
            const float t[3] = {a->destination_.x, a->destination_.y, a->destination_.z};
            if (dtStatusFailed(query_->findNearestPoly(t, kReach, crowd_->getFilter(0), &ref, nearest)) ||
                !ref) {
                crowd_->resetMoveTarget(a->crowdIndex_);
                continue;
            }
            crowd_->requestMoveTarget(a->crowdIndex_, ref, nearest);
        }
        crowd_->update(dt, nullptr);
    }
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) {
            a->StepStraight(dt);
            continue;
        }
        const dtCrowdAgent* ca = crowd_->getAgent(a->crowdIndex_);
        GameObject& o = a->gameObject();
        const Vec3 p{ca->npos[0], ca->npos[1], ca->npos[2]};
        const Vec3 v{ca->vel[0], 0, ca->vel[2]};
        // For agents with a slot the crowd decides the position: moving the object by other means
        // is overwritten here in the next step.
        o.SetPosition(p);
        // Below a speed of 0.01 units per second (squared, 1e-4) the direction is mostly noise, so
        // the object keeps the way it faces. The vertical part was left out above to keep it
        // upright.
        if (v.SqrLength() > 1e-4f) o.SetRotation(Quat::LookRotation(v, Vec3::Up(), o.Rotation()));
    }
}

}  // namespace sg
