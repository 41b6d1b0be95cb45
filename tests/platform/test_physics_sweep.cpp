// Physics::TriggersAlong: what a shape moved by code passes through, in path order, at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace sg;

namespace {

// Sweeps a probe capsule through small scenes and checks which triggers Physics::TriggersAlong
// reports, in what order and at what fraction of the move. Each test builds its scene with Box and
// Probe inside StartScene, then calls Along, which finds the probe by its path and reduces the
// hits to object names. The probe supplies the shape, while the path comes from the two points
// passed in, so one probe serves many moves. A scene therefore has to hold an object named Probe
// before a sweep is made.
class SweepTest : public sgtest::EngineFixture {
  protected:
    static BoxCollider& Box(Scene& s, const std::string& name, Vec3 pos, bool trigger = true,
                            Vec3 size = {0.8f, 2, 0.8f}) {
        GameObject& o = s.CreateObject(name);
        o.localPosition = pos;
        auto* b = o.AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return *b;
    }
    // An upright capsule, like a finger pointer over a tray.
    static CapsuleCollider& Probe(Scene& s, Vec3 pos, bool enabled) {
        GameObject& o = s.CreateObject("Probe");
        o.localPosition = pos;
        auto* c = o.AddComponent<CapsuleCollider>();
        c->radius = 0.2f;
        c->height = 2;
        c->isTrigger = true;
        c->SetEnabled(enabled);
        return *c;
    }
    CapsuleCollider& probe() { return *scene().FindPath("/Probe")->GetComponent<CapsuleCollider>(); }

    // Keeps the order in which the hits come back, so comparing with a list of names checks the
    // order as well as the set. The fractions are dropped here; tests that need them call
    // TriggersAlong directly.
    std::vector<std::string> Along(Vec3 from, Vec3 to) {
        std::vector<std::string> names;
        for (const SweepHit& h : Physics::TriggersAlong(probe(), from, to))
            names.push_back(h.gameObject->name);
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(SweepTest, ReportsTriggersInTheOrderTheMoveReachesThem) {
    // An enabled probe is itself a trigger and stands at x = -2, where the first move starts.
    // Expecting the same names in both passes shows that the probe is left out of its own answer,
    // and that a disabled collider still serves as a shape.
    for (bool probeInWorld : {false, true}) {
        SCOPED_TRACE(probeInWorld ? "probe collider on" : "probe collider off (a shape only)");
        Restart();
        StartScene([probeInWorld](Scene& s) {
            // Made out of path order, so the answer cannot follow creation order.
            Box(s, "C", {4, 0, 0});
            Box(s, "A", {0, 0, 0});
            Box(s, "B", {2, 0, 0});
            Box(s, "Wall", {2, 0, 3}, false);  // solid: never reported
            Probe(s, {-2, 0, 0}, probeInWorld);
        });
        struct Case {
            const char* name;
            Vec3 from, to;
            Names expected;
        };
        // Boxes reach 0.4 from their centre and the probe 0.2, so they meet when the centres are
        // less than 0.6 apart on x and z. The grazing move at x = 0.55 therefore touches A, while
        // the move at z = 1.5 covers 1.3 to 1.7 and misses both the row, which ends at 0.4, and
        // the wall, which begins at 2.6.
        const Case cases[] = {
            {"left to right", {-2, 0, 0}, {6, 0, 0}, {"A", "B", "C"}},
            {"right to left", {6, 0, 0}, {-2, 0, 0}, {"C", "B", "A"}},
            {"starts on B, ends on A", {2, 0, 0}, {0, 0, 0}, {"B", "A"}},
            {"stays on B", {2, 0, 0}, {2, 0, 0}, {"B"}},
            {"passes between rows", {-2, 0, 1.5f}, {6, 0, 1.5f}, {}},
            {"through the solid wall only", {2, 0, 2}, {2, 0, 5}, {}},
            {"grazes A's edge", {0.55f, 0, -3}, {0.55f, 0, 3}, {"A"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Along(c.from, c.to), c.expected);
        }
        std::vector<SweepHit> hits = Physics::TriggersAlong(probe(), {-2, 0, 0}, {6, 0, 0});
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_LT(hits[0].fraction, hits[1].fraction);
        EXPECT_LT(hits[1].fraction, hits[2].fraction);
        // A trigger already overlapped at the start counts as reached at fraction 0, not at the
        // point where the probe leaves it.
        EXPECT_EQ(Physics::TriggersAlong(probe(), {0, 0, 0}, {6, 0, 0}).front().fraction, 0.0f);
    }
}

TEST_F(SweepTest, SeesTriggersWhereTheyAreNowAndOnlyThoseInPlay) {
    StartScene([](Scene& s) {
        // The floor's top is at y = -1, so the key, 0.2 high, comes to rest with its centre near
        // -0.9.
        Box(s, "Floor", {0, -1.5f, 0}, false, {20, 1, 20});
        // A key: a falling body with its trigger on a child.
        GameObject& key = s.CreateObject("Key");
        key.localPosition = {0, 3, 0};
        key.AddComponent<BoxCollider>()->size = {0.8f, 0.2f, 0.8f};
        key.AddComponent<Rigidbody>();
        GameObject& zone = key.AddChild("KeyZone");
        auto* t = zone.AddComponent<BoxCollider>();
        t->isTrigger = true;
        t->size = {0.6f, 1, 0.6f};
        // Hidden and Off both lie on the swept line, so their absence from the results can only
        // come from the inactive object and the disabled collider.
        Box(s, "Hidden", {2, 0, 0});
        Box(s, "Off", {3, 0, 0});
        Probe(s, {-2, 0, 0}, false);
    });
    scene().FindPath("/Hidden")->SetActive(false);
    scene().FindPath("/Off")->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Along({-2, 0, 0}, {6, 0, 0}), Names{}) << "the key is still up in the air";
    Run(2);  // it falls onto the floor
    // Stops the test here if the key has not fallen, since the sweeps below rely on its zone being
    // down at the probe's height.
    ASSERT_LT(scene().FindPath("/Key")->Position().y, 0.0f);
    EXPECT_EQ(Along({-2, 0, 0}, {6, 0, 0}), Names{"KeyZone"});

    // Moved by code in a frame without a fixed step: seen at its new place at once.
    scene().FindPath("/Key")->SetPosition({5, -0.9f, 0});
    // The zone now spans x = 4.7 to 5.3. The first sweep reaches only 3.2 and would still find the
    // zone at its old place near x = 0; the second crosses the new one.
    EXPECT_EQ(Along({-2, 0, 0}, {3, 0, 0}), Names{});
    EXPECT_EQ(Along({3, 0, 0}, {6, 0, 0}), Names{"KeyZone"});
}

TEST_F(SweepTest, BadMovesAreLoggedAndFindNothing) {
    StartScene([](Scene& s) {
        Box(s, "A", {0, 0, 0});
        Probe(s, {0, 0, 0}, false);
    });
    Log::Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Physics::TriggersAlong(probe(), {nan, 0, 0}, {1, 0, 0}).empty());
    EXPECT_TRUE(
        Physics::TriggersAlong(probe(), {0, 0, 0}, {0, std::numeric_limits<float>::infinity(), 0}).empty());
    EXPECT_TRUE(Log::Contains("TriggersAlong"));
    // The same probe with a valid move of zero length finds A, so the empty answers above come
    // from the non-finite points and not from an empty scene.
    EXPECT_EQ(Along({0, 0, 0}, {0, 0, 0}), Names{"A"});
}

}  // namespace
