// Physics as game code sees it: triggers and contacts reported once per touch, rays that see
// exactly the colliders in play, bodies that fall, rest and take pushes by the fixed step, and
// colliders that go wherever code puts their objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace sg;

namespace {

// Counts the physics callbacks its object gets.
class PhysProbe : public Component {
    SG_COMPONENT(PhysProbe)
  public:
    int enters = 0, exits = 0, collisions = 0;
    std::vector<std::string> seen;  // "enter Other", "exit Other", "hit Other"
    // A copy of the report from the latest hit. It still points at the other object, so read it
    // while that object exists.
    Collision last;
    bool destroyOtherOnEnter = false;
    bool hideSelfOnEnter = false;

    void OnTriggerEnter(Collider& other) override {
        // Counted and recorded before acting, so the entry is complete whatever destroying or
        // hiding does. With both flags set, the other object is destroyed first and then this one
        // hides.
        ++enters;
        seen.push_back("enter " + other.gameObject().name);
        if (destroyOtherOnEnter) sg::Destroy(&other.gameObject());
        if (hideSelfOnEnter) gameObject().SetActive(false);
    }
    void OnTriggerExit(Collider& other) override {
        ++exits;
        seen.push_back("exit " + other.gameObject().name);
    }
    void OnCollisionEnter(const Collision& c) override {
        ++collisions;
        last = c;
        seen.push_back("hit " + c.gameObject->name);
    }
};
SG_REGISTER(PhysProbe) {
    r.Field("enters", &PhysProbe::enters);
    r.Field("exits", &PhysProbe::exits);
}

// The body tests work out their expected numbers from this step, 0.02 s.
constexpr float kStep = Time::fixedDeltaTime;

class PhysicsTest : public sgtest::EngineFixture {
  protected:
    // Puts the collider and a probe on the same object, so the probe hears that collider's
    // callbacks. It returns the collider, letting a test adjust it inside the builder before the
    // scene starts.
    template <class C>
    static C& Shape(Scene& s, const std::string& name, Vec3 pos, bool trigger = false) {
        GameObject& o = s.CreateObject(name);
        o.localPosition = pos;
        C* c = o.AddComponent<C>();
        c->isTrigger = trigger;
        o.AddComponent<PhysProbe>();
        return *c;
    }
    static BoxCollider& Box(Scene& s, const std::string& name, Vec3 pos, Vec3 size = Vec3::One(),
                            bool trigger = false) {
        BoxCollider& b = Shape<BoxCollider>(s, name, pos, trigger);
        b.size = size;
        return b;
    }
    // Goes on the collider's own object, so the shape has to exist first. Without this call a
    // shape has no body, and only code moves it.
    static Rigidbody& Body(Collider& c) { return *c.gameObject().AddComponent<Rigidbody>(); }

    GameObject& Obj(const std::string& path) {
        GameObject* o = scene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    PhysProbe& Probe(const std::string& path) { return *Obj(path).GetComponent<PhysProbe>(); }
    // Exactly one fixed step per call (frames of one fixed step).
    void FixedSteps(int n) {
        for (int i = 0; i < n; ++i) Step(kStep);
    }
    // Turns the nearest hit into a name, so a whole ray check fits on one line; "none" stands for
    // no hit, so no test object may have that name.
    std::string HitName(Vec3 origin, Vec3 dir, float maxDistance = 1e6f) {
        RaycastHit hit;
        if (!Physics::Raycast(Ray{origin, dir}, hit, maxDistance)) return "none";
        return hit.gameObject->name;
    }
};

// --- Triggers

TEST_F(PhysicsTest, TriggerMovedByCodeIntoAndOutOfABoxEntersAndExitsOnce) {
    StartScene([](Scene& s) {
        Box(s, "Crate", {0, 0, 0});
        Box(s, "Zone", {5, 0, 0}, Vec3::One(), true);
    });
    FixedSteps(3);
    EXPECT_EQ(Probe("/Zone").enters, 0);

    // The boxes are 1 m wide, so centres 0.5 m apart overlap by half. Neither has a Rigidbody: the
    // touch must be found for two colliders placed by code alone.
    Obj("/Zone").localPosition = {0.5f, 0, 0};  // overlapping, moved between steps
    FixedSteps(5);
    EXPECT_EQ(Probe("/Zone").seen, (std::vector<std::string>{"enter Crate"}));  // still inside
    Obj("/Zone").localPosition = {5, 0, 0};
    FixedSteps(5);

    // Both sides hear the enter and the exit, the solid crate as well as the trigger. A touch with
    // a trigger must not count as a collision.
    for (const char* side : {"/Zone", "/Crate"}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(Probe(side).enters, 1);
        EXPECT_EQ(Probe(side).exits, 1);
        EXPECT_EQ(Probe(side).collisions, 0);
    }
    EXPECT_EQ(Probe("/Zone").seen, (std::vector<std::string>{"enter Crate", "exit Crate"}));
}

TEST_F(PhysicsTest, TriggerSeesABodyThatRestsAndSleepsInIt) {
    StartScene([](Scene& s) {
        Box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        Body(Shape<SphereCollider>(s, "Ball", {0, 0.5f, 0}));
        // Its bottom is at 0.6 - 0.5 = 0.1, above the floor's top at 0, so the floor can't add an
        // entry to what the zone has seen, now or after the move.
        Box(s, "Zone", {10, 0.6f, 0}, {1, 1, 1}, true);  // clear of the floor
    });
    Run(4);  // long enough for the ball to fall asleep
    // An awake ball would prove nothing here: the point is that a trigger arriving around a body
    // at rest is still noticed.
    ASSERT_TRUE(Obj("/Ball").GetComponent<Rigidbody>()->IsSleeping());
    Obj("/Zone").localPosition = {0, 0.6f, 0};
    FixedSteps(2);
    EXPECT_EQ(Probe("/Ball").enters, 1);
    EXPECT_EQ(Probe("/Zone").seen, (std::vector<std::string>{"enter Ball"}));
}

TEST_F(PhysicsTest, ColliderLeavingWhileTouchingSendsExitOnceAndNeverAgain) {
    struct Case {
        const char* name;
        // A plain function pointer, so the ways of leaving can't capture anything; each gets the
        // crate passed in.
        void (*leave)(GameObject& crate);
        int crateExits;  // the leaving side hears it only when just the collider was switched off
    };
    const Case cases[] = {
        {"collider switched off", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }, 1},
        {"object hidden", [](GameObject& o) { o.SetActive(false); }, 0},
        {"object destroyed", [](GameObject& o) { sg::Destroy(&o); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from fresh process state, so nothing from the scene before it carries
        // over.
        ResetProcessState();
        StartScene([](Scene& s) {
            Box(s, "Crate", {0, 0, 0});
            Box(s, "Zone", {0.5f, 0, 0}, Vec3::One(), true);
        });
        FixedSteps(2);
        ASSERT_EQ(Probe("/Zone").enters, 1);
        // Fetched before the crate leaves. In the destroyed case this pointer is dead afterwards,
        // which is why the check below reads it only if the crate is still in the scene.
        PhysProbe* crate = Obj("/Crate").GetComponent<PhysProbe>();
        c.leave(Obj("/Crate"));
        FixedSteps(3);
        // The zone's record is the same for all three ways of leaving: one exit, although three
        // steps run afterwards.
        EXPECT_EQ(Probe("/Zone").seen, (std::vector<std::string>{"enter Crate", "exit Crate"}));
        if (scene().FindPath("/Crate")) {
            EXPECT_EQ(crate->exits, c.crateExits);
        }
        // The world's own list must be empty as well; a leftover pair could bring another exit
        // later.
        EXPECT_EQ(scene().System<PhysicsWorld>().TouchingPairCount(), 0);
    }
}

TEST_F(PhysicsTest, DestroyingOrHidingInsideTriggerCallbacksIsSafe) {
    StartScene([](Scene& s) {
        // Made before the shot and after it, so each side of a pair gets to hide first.
        Box(s, "EarlyHider", {0, 0, -0.3f}).gameObject().GetComponent<PhysProbe>()->hideSelfOnEnter = true;
        Box(s, "Shot", {-5, 0, 0}, {0.2f, 0.2f, 0.2f}, true)
            .gameObject()
            .GetComponent<PhysProbe>()
            ->destroyOtherOnEnter = true;
        Box(s, "Target", {0, 0, 0});
        Box(s, "LateHider", {0, 0, 0.3f}).gameObject().GetComponent<PhysProbe>()->hideSelfOnEnter = true;
    });
    // The shot now spans z 0.05 to 0.25. EarlyHider reaches from -0.8 to 0.2, Target from -0.5 to
    // 0.5 and LateHider from -0.2 to 0.8, so it overlaps all three.
    Obj("/Shot").localPosition = {0, 0, 0.15f};  // touches all three at once
    FixedSteps(3);
    // The shot destroys whatever it enters, so even the two that hid themselves must be gone from
    // the scene, not just inactive.
    for (const char* gone : {"/EarlyHider", "/Target", "/LateHider"})
        EXPECT_EQ(scene().FindPath(gone), nullptr) << gone;
    const std::vector<std::string>& seen = Probe("/Shot").seen;
    EXPECT_EQ(Probe("/Shot").enters, 3);
    // Whoever hides inside its enter callback, the shot hears the enter before the exit.
    for (std::string name : {"EarlyHider", "Target", "LateHider"}) {
        auto enter = std::find(seen.begin(), seen.end(), "enter " + name);
        auto exit = std::find(seen.begin(), seen.end(), "exit " + name);
        // This also fails when either entry is missing: a missing enter gives end(), which can't
        // come before exit, and a missing exit is caught by the second half.
        EXPECT_TRUE(enter < exit && exit != seen.end()) << name;
    }
    FixedSteps(3);
    // Three enters and three exits.
    EXPECT_EQ(Probe("/Shot").seen.size(), 6u);  // nothing more about colliders that went away

    // A reload with a trigger still touching is quiet.
    Probe("/Shot").destroyOtherOnEnter = false;
    // Added to the running scene, on top of the shot. With the destroy flag off it stays touching,
    // so the reload comes while a pair is still open.
    Box(scene(), "Late", {0, 0, 0});
    FixedSteps(2);
    ASSERT_EQ(Probe("/Shot").enters, 4);
    Scenes::Reload();
    Frames(3);
    EXPECT_NE(scene().FindPath("/Shot"), nullptr);
}

TEST_F(PhysicsTest, FastTriggerMovedByCodeCannotPassThroughAThinWall) {
    StartScene([](Scene& s) {
        Box(s, "Wall", {0, 0, 0}, {4, 4, 0.05f});
        // The shot is 0.2 m across and the wall 0.05 m thick, far less than the 12 m jump that
        // follows.
        Shape<SphereCollider>(s, "Shot", {0, 0, -6}, true).radius = 0.1f;
    });
    FixedSteps(1);
    // Neither the start nor the end position touches the wall, so comparing places step by step
    // would miss it; the path between them has to be checked.
    Obj("/Shot").localPosition = {0, 0, 6};  // crosses the wall within one step
    FixedSteps(1);
    EXPECT_EQ(Probe("/Shot").seen, (std::vector<std::string>{"enter Wall"}));
    FixedSteps(1);
    // The shot is already past the wall when the enter is reported, so the exit follows on the
    // next step with no further move.
    EXPECT_EQ(Probe("/Shot").seen, (std::vector<std::string>{"enter Wall", "exit Wall"}));
    EXPECT_EQ(Probe("/Wall").enters, 1);
}

TEST_F(PhysicsTest, TriggerOnAChildOfABodyTellsTheBodyObjectButNeverSeesItsOwnBody) {
    StartScene([](Scene& s) {
        BoxCollider& hull = Box(s, "Ship", {0, 0, 0});
        Rigidbody& rb = Body(hull);
        rb.useGravity = false;
        GameObject& sensor = hull.gameObject().AddChild("Sensor");
        // Radius 0.8 reaches beyond the hull's half width of 0.5, so the two overlap from the
        // start and a pair of one body's own parts would show up at once.
        SphereCollider* range = sensor.AddComponent<SphereCollider>();  // overlaps the hull
        range->isTrigger = true;
        range->radius = 0.8f;
        sensor.AddComponent<PhysProbe>();
        Box(s, "Buoy", {10, 0, 0});
    });
    FixedSteps(3);
    EXPECT_EQ(Probe("/Ship").enters, 0);
    // A collider without a Rigidbody on its own object belongs to the one on its parent.
    EXPECT_EQ(Obj("/Ship/Sensor").GetComponent<SphereCollider>()->attachedRigidbody(),
              Obj("/Ship").GetComponent<Rigidbody>());
    // The buoy's near face is at 9.5. The sensor reaches 8.95 + 0.8 = 9.75, while the hull ends at
    // 8.95 + 0.5 = 9.45.
    Obj("/Ship").localPosition = {8.95f, 0, 0};  // the sensor reaches the buoy, the hull does not
    FixedSteps(2);
    EXPECT_EQ(Probe("/Ship/Sensor").seen, (std::vector<std::string>{"enter Buoy"}));
    // The body's object hears what its child's trigger touches, while the buoy is told the name of
    // the collider that touched it, not the body's.
    EXPECT_EQ(Probe("/Ship").seen, (std::vector<std::string>{"enter Buoy"}));
    EXPECT_EQ(Probe("/Buoy").seen, (std::vector<std::string>{"enter Sensor"}));
    // A trigger touch must not push: the ship stays exactly where code put it.
    EXPECT_NEAR(Obj("/Ship").Position().x, 8.95f, 1e-4f);
}

// --- Bodies

TEST_F(PhysicsTest, BodyFallingOntoAFloorHitsItOnceAndComesToRest) {
    StartScene([](Scene& s) {
        Box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        Body(Shape<SphereCollider>(s, "Ball", {0, 3, 0}));
    });
    Run(3);
    PhysProbe& ball = Probe("/Ball");
    // One hit for the whole touch, although the ball goes on resting on the floor for the
    // remaining time.
    EXPECT_EQ(ball.collisions, 1);
    EXPECT_EQ(Probe("/Floor").collisions, 1);
    EXPECT_EQ(ball.last.gameObject, &Obj("/Floor"));
    EXPECT_TRUE(Near(ball.last.normal, Vec3::Up(), 0.01f));
    EXPECT_NEAR(ball.last.point.y, 0, 0.1f);  // within one step's travel of the surface
    // It came down at about sqrt(2 g h) = 7 m/s; from the ball the floor rises toward it.
    EXPECT_GT(ball.last.relativeVelocity.y, 6.0f);
    EXPECT_LT(Probe("/Floor").last.relativeVelocity.y, -6.0f);
    // At rest the centre is one radius, 0.5 m, above the floor's top at 0.
    EXPECT_NEAR(Obj("/Ball").Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, FreeFallFollowsOneStepPerFixedStepAndHonoursGravitySettings) {
    struct Case {
        const char* name;
        bool useGravity, kinematic, turnOffAfterStart;
        float expectedY;
    };
    // One step of dt each: v_n = n g dt, y_n = -g dt^2 n (n + 1) / 2.
    const float fall = -9.81f * kStep * kStep * 50 * 51 / 2;
    const Case cases[] = {
        {"gravity on", true, false, false, fall},
        {"gravity off before the body is added", false, false, false, 0},
        {"gravity off once it is in the world", true, false, true, 0},
        {"kinematic", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        StartScene([&](Scene& s) {
            Rigidbody& rb = Body(Shape<SphereCollider>(s, "Ball", {0, 0, 0}));
            // Set in the builder, before the scene starts; the turnOffAfterStart case covers
            // changing the flag on a body already being simulated.
            rb.useGravity = c.useGravity;
            rb.isKinematic = c.kinematic;
        });
        Rigidbody& rb = *Obj("/Ball").GetComponent<Rigidbody>();
        if (c.turnOffAfterStart) {
            // This step lets the body enter the world and gain some speed. Speed and position are
            // then cleared, so any movement over the next fifty steps can only come from gravity
            // still acting.
            FixedSteps(1);
            rb.useGravity = false;
            rb.SetVelocity({});
            Obj("/Ball").localPosition = {};
        }
        FixedSteps(50);
        EXPECT_NEAR(Obj("/Ball").Position().y, c.expectedY, 1e-3f);
        // The comparison is exact because those cases hold a literal 0, not a computed value.
        if (c.expectedY == 0) {
            EXPECT_TRUE(Near(rb.Velocity(), Vec3::Zero(), 1e-6f));
        }
    }
}

TEST_F(PhysicsTest, OnePushChangesVelocityByTheFixedStepAmount) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        Vec3 expectedChange;  // mass 2, one step of 0.02 s
    };
    // Force is divided by mass and spread over the step: 10 / 2 * 0.02 = 0.1. Acceleration ignores
    // mass: 10 * 0.02 = 0.2. Impulse is divided by mass but not by time: 10 / 2 = 5.
    // VelocityChange is added as it stands.
    const Case cases[] = {
        {ForceMode::Force, {10, 0, 0}, {0.1f, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, {0.2f, 0, 0}},
        {ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}},
        {ForceMode::VelocityChange, {0, 0, 10}, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ResetProcessState();
        StartScene([](Scene& s) {
            Rigidbody& rb = Body(Box(s, "Crate", {0, 0, 0}));
            rb.mass = 2;
            rb.useGravity = false;
        });
        Rigidbody& rb = *Obj("/Crate").GetComponent<Rigidbody>();
        // Starting from a known speed shows that a push adds to the velocity rather than replacing
        // it, and that a step without a push leaves it alone.
        rb.SetVelocity({1, 0, 0});
        FixedSteps(1);
        rb.AddForce(c.push, c.mode);
        EXPECT_TRUE(Near(rb.Velocity(), {1, 0, 0}, 1e-6f));  // nothing before the step
        FixedSteps(1);
        EXPECT_TRUE(Near(rb.Velocity() - Vec3{1, 0, 0}, c.expectedChange, 1e-4f));
        FixedSteps(1);  // a force lasts one step only
        EXPECT_TRUE(Near(rb.Velocity() - Vec3{1, 0, 0}, c.expectedChange, 1e-4f));
    }
}

TEST_F(PhysicsTest, PushWakesASleepingBodyAndCodeCanTeleportIt) {
    StartScene([](Scene& s) {
        Box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        Body(Box(s, "Crate", {0, 0.5f, 0}));
    });
    Run(4);
    Rigidbody& rb = *Obj("/Crate").GetComponent<Rigidbody>();
    // The push has to find the body asleep, or the wake-up would go untested.
    ASSERT_TRUE(rb.IsSleeping());
    rb.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    FixedSteps(1);
    EXPECT_FALSE(rb.IsSleeping());
    // One step at 5 m/s lifts the crate about 0.1 m from 0.5, and gravity takes only about 0.004 m
    // of it back.
    EXPECT_GT(Obj("/Crate").Position().y, 0.55f);

    Obj("/Crate").localPosition = {3, 8, 0};  // moved by code: the body goes there
    FixedSteps(1);
    EXPECT_NEAR(Obj("/Crate").Position().x, 3, 1e-4f);
    // The body goes on from the new place with the velocity it had, so its height is checked with
    // some slack, not for exactly 8.
    EXPECT_GT(Obj("/Crate").Position().y, 7.9f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByCodePushesADynamicOne) {
    StartScene([](Scene& s) {
        Rigidbody& pusher = Body(Box(s, "Pusher", {-2, 0, 0}));
        pusher.isKinematic = true;
        // With gravity off, no floor is needed, and sideways movement of the crate comes from the
        // pusher alone.
        Body(Box(s, "Crate", {0, 0, 0})).useGravity = false;
    });
    for (int i = 0; i < 50; ++i) {
        Obj("/Pusher").localPosition.x += 0.05f;  // 2.5 m/s
        FixedSteps(1);
    }
    // Fifty moves of 0.05 m from -2 end at 0.5: the crate must not hold back a kinematic body.
    EXPECT_NEAR(Obj("/Pusher").Position().x, 0.5f, 1e-4f);
    // The pusher's front face ends at 0.5 + 0.5 = 1.0, so a crate pushed clear of it has its
    // centre near 1.5 or beyond. The 0.1 m below that allows for slight overlap.
    EXPECT_GT(Obj("/Crate").Position().x, 1.4f);
    EXPECT_GE(Probe("/Crate").collisions, 1);
}

TEST_F(PhysicsTest, CollidersAndBodiesChangeRoleAtRunTime) {
    StartScene([](Scene& s) {
        Box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        Body(Shape<SphereCollider>(s, "Ball", {0, 0.5f, 0}));
    });
    Run(1);
    EXPECT_NEAR(Obj("/Ball").Position().y, 0.5f, 0.02f);

    // The floor turns into a trigger: the ball drops through it and the floor notices.
    Obj("/Floor").GetComponent<BoxCollider>()->isTrigger = true;
    FixedSteps(10);
    // Ten steps of falling cover 9.81 * 0.0004 * 55 = 0.216 m, which takes the ball from 0.5 to
    // about 0.28. A later start of the fall would leave it above 0.3.
    EXPECT_LT(Obj("/Ball").Position().y, 0.3f);
    // The old contact and the new trigger touch are separate events, in this order, and the solid
    // contact's end adds no entry of its own.
    EXPECT_EQ(Probe("/Floor").seen, (std::vector<std::string>{"hit Ball", "enter Ball"}));

    // Without its body the ball stays put, still solid for rays.
    Obj("/Ball").GetComponent<Rigidbody>()->SetEnabled(false);
    float y = Obj("/Ball").Position().y;
    FixedSteps(10);
    // Compared exactly: with its body switched off, nothing in the simulation may move the ball at
    // all.
    EXPECT_EQ(Obj("/Ball").Position().y, y);
    EXPECT_EQ(Obj("/Ball").GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    // Fired at the ball's present height, since it stopped partway through the floor.
    EXPECT_EQ(HitName({0, y, -5}, {0, 0, 1}), "Ball");
}

// --- Rays

TEST_F(PhysicsTest, RaySeesTriggersButNotSwitchedOffHiddenOrIgnoringColliders) {
    StartScene([](Scene& s) {
        // The first three boxes all stand in front of the zone, so any of them that a ray wrongly
        // saw would be the nearest hit.
        Box(s, "Ignoring", {0, 0, 2}).ignoreRaycast = true;
        Box(s, "Off", {0, 0, 3}).SetEnabled(false);
        Box(s, "Hidden", {0, 0, 4}).gameObject().SetActive(false);
        Box(s, "Zone", {0, 0, 6}, Vec3::One(), true);
        Box(s, "Wall", {0, 0, 10});
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject->name, "Zone");
    EXPECT_EQ(hit.collider, Obj("/Zone").GetComponent<BoxCollider>());
    // The zone is centred at z = 6 and 1 m deep, so its near face is at 5.5. The normal points
    // back toward the ray's start.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_TRUE(Near(hit.point, {0, 0, 5.5f}, 1e-3f));
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 1e-3f));

    std::vector<std::string> all;
    for (const RaycastHit& h : Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}))
        all.push_back(h.gameObject->name);
    // Hits are expected nearest first. Both the trigger and the solid wall are listed, while the
    // three boxes in front stay out.
    EXPECT_EQ(all, (std::vector<std::string>{"Zone", "Wall"}));

    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 5.0f), "none");  // short of the zone
    Obj("/Zone").GetComponent<BoxCollider>()->SetEnabled(false);
    // Switching the collider back on puts it in play at once, with no step between; at z = 3 it is
    // now the first thing hit.
    Obj("/Off").GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Off");
    Obj("/Off").SetActive(false);
    // The zone's collider is still off from above, so once this box is hidden the wall is the next
    // one left.
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Wall");
}

TEST_F(PhysicsTest, RayStartingInsideAColliderSkipsIt) {
    struct Case {
        const char* name;
        void (*make)(Scene&);
    };
    const Case cases[] = {
        {"box",
         [](Scene& s) {
             Box(s, "Around", {0, 0, 0}, {3, 3, 3});
         }},
        {"sphere",
         [](Scene& s) {
             Shape<SphereCollider>(s, "Around", {0, 0, 0}).radius = 1.5f;
         }},
        {"capsule",
         [](Scene& s) {
             Shape<CapsuleCollider>(s, "Around", {0, 0, 0}).radius = 1.5f;
         }},
        {"body",
         [](Scene& s) {
             // A box with a body of its own is covered as well, and kinematic keeps it in place.
             Body(Box(s, "Around", {0, 0, 0}, {3, 3, 3})).isKinematic = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        StartScene([&](Scene& s) {
            c.make(s);
            Box(s, "Beyond", {0, 0, 5});
        });
        // The ray starts at the centre of the shape, which must neither be reported nor stop the
        // search for what lies behind it.
        EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Beyond");
        EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}), "Around");  // from outside it is there
    }
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsMovedByCodeBeforeAnyStep) {
    StartScene([](Scene& s) {
        GameObject& door = s.CreateObject("Door");
        GameObject& panel = door.AddChild("Panel");
        panel.AddComponent<BoxCollider>();
        Box(s, "Target", {0, 0, 20});
    });
    EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}), "Panel");
    // No step runs between this move and the rays, so the query itself has to see where the
    // objects are now, including through a parent.
    Obj("/Door").localPosition = {3, 0, 0};  // the parent moves, the child's collider with it
    EXPECT_EQ(HitName({0, 0, -5}, {0, 0, 1}), "Target");
    EXPECT_EQ(HitName({3, 0, -5}, {0, 0, 1}), "Panel");

    // Scale and size changes reshape it.
    Obj("/Door").localScale = {4, 1, 1};
    // The panel is 1 m wide and its parent's scale makes it 4 m, so it covers x from 1 to 5 around
    // the door at 3; unscaled it would end at 3.5.
    EXPECT_EQ(HitName({4.9f, 0, -5}, {0, 0, 1}), "Panel");
    Obj("/Door/Panel").GetComponent<BoxCollider>()->size = {1, 1, 4};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{3, 0, -5}, {0, 0, 1}}, hit));
    // A depth of 4 puts the near face at z = -2, which is 3 m from the start at -5.
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
}

TEST_F(PhysicsTest, RayHitsTheRightColliderOfABodyMadeOfSeveral) {
    StartScene([](Scene& s) {
        GameObject& cart = s.CreateObject("Cart");
        Rigidbody* rb = cart.AddComponent<Rigidbody>();
        rb->useGravity = false;
        GameObject& front = cart.AddChild("Front");
        front.localPosition = {0, 0, 2};
        front.AddComponent<BoxCollider>();
        GameObject& back = cart.AddChild("Back");
        back.localPosition = {0, 0, -2};
        // The offset belongs to the collider, not the object: the sphere covers y from 0.5 to 1.5,
        // leaving the way open for a ray at y = 0.
        back.AddComponent<SphereCollider>()->center = {0, 1, 0};
    });
    FixedSteps(1);
    EXPECT_EQ(HitName({0, 0, 10}, {0, 0, -1}), "Front");
    // A hit names the child whose collider was struck, not the cart that carries the Rigidbody.
    EXPECT_EQ(HitName({0, 1, -10}, {0, 0, 1}), "Back");
    EXPECT_EQ(HitName({0, 0, -10}, {0, 0, 1}), "Front");  // below the raised sphere
    Obj("/Cart/Front").SetActive(false);
    // With the front hidden, this ray runs through its old place and then under the raised sphere,
    // so nothing is left to hit, though the body itself is still in the world.
    EXPECT_EQ(HitName({0, 0, 10}, {0, 0, -1}), "none");
}

TEST_F(PhysicsTest, CameraRayThroughTheScreenCentreHitsWhatIsAhead) {
    StartScene([](Scene& s) {
        GameObject& cam = s.CreateObject("Cam");
        // Camera::Main below is expected to find the camera by this tag.
        cam.tag = "MainCamera";
        cam.localPosition = {0, 5, -10};
        cam.AddComponent<Camera>();
        cam.LookAt({0, 0, 0});
        Shape<SphereCollider>(s, "Target", {0, 0, 0});
    });
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({640, 360}), hit));
    EXPECT_EQ(hit.gameObject->name, "Target");
    // The camera is about 11 m from a sphere of half a metre radius, so a ray through the corner
    // of the screen passes well clear. This shows the ray depends on the screen point.
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({0, 0}), hit));
}

// --- Bad input

TEST_F(PhysicsTest, BadValuesAreLoggedAndNothingBreaks) {
    StartScene([](Scene& s) {
        // A negative height: the box is expected to be logged and then built with the size made
        // positive, so that the ray check below still finds it.
        Box(s, "Flat", {0, 0, 5}, {2, -2, 2});
        Body(Shape<SphereCollider>(s, "Weightless", {10, 0, 0})).mass = 0;
    });
    FixedSteps(2);
    EXPECT_TRUE(Log::Contains("size.y must be a positive number"));
    EXPECT_TRUE(Log::Contains("mass must be positive"));
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Flat");  // built as if the size were 2
    EXPECT_LT(Obj("/Weightless").Position().y, 0);     // falls like any body

    RaycastHit hit;
    // A ray without a direction, like one with a negative length, counts as a miss and is logged,
    // so callers need just the one check on the result.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit));
    EXPECT_TRUE(Log::Contains("non-zero direction"));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, -1));
    EXPECT_TRUE(Log::Contains("maxDistance"));
    Obj("/Weightless").GetComponent<Rigidbody>()->AddForce({std::nanf(""), 0, 0});
    EXPECT_TRUE(Log::Contains("AddForce needs finite numbers"));
    // NaN would spread through whatever is computed from it. The collider has to keep its last
    // good place, which the ray at the end confirms after two more steps.
    Obj("/Flat").localPosition = {std::nanf(""), 0, 0};
    FixedSteps(2);
    EXPECT_TRUE(Log::Contains("not a number"));
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Flat");  // stays where it was
}

}  // namespace
