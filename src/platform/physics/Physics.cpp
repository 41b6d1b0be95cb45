/*
 * Forwards ray and sweep queries to the PhysicsWorld of the current scene, answers with nothing
 * found when there is no scene, and holds the process-wide gravity that the world reads while
 * syncing bodies.
 */
#include "platform/physics/Physics.h"

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace sg {

namespace {
constexpr Vec3 kEarthGravity{0, -9.81f, 0};
Vec3 g_gravity = kEarthGravity;
// The comma expression turns the registration call into a bool, so the reset hook is installed
// during static initialisation.
const bool kResetRegistered = (RegisterProcessReset([] { g_gravity = kEarthGravity; }), true);
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    Scene* s = Engine::CurrentScene();
    return s && s->System<PhysicsWorld>().Raycast(ray, hit, maxDistance);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    Scene* s = Engine::CurrentScene();
    if (!s) return {};
    return s->System<PhysicsWorld>().RaycastAll(ray, maxDistance);
}

std::vector<SweepHit> Physics::TriggersAlong(const Collider& shape, Vec3 from, Vec3 to) {
    Scene* s = Engine::CurrentScene();
    if (!s) return {};
    return s->System<PhysicsWorld>().TriggersAlong(shape, from, to);
}

Vec3 Physics::gravity() {
    return g_gravity;
}

void Physics::SetGravity(Vec3 g) {
    // A refused value leaves the previous gravity in force.
    if (!physics::Finite(g)) {
        Log::Write("Physics.SetGravity needs finite numbers");
        return;
    }
    g_gravity = g;
}

}  // namespace sg
