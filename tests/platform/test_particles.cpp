// Particle systems as the engine simulates them, headless: how many are out over time, where they
// go, how they look over their life, and what hiding, stopping and bad settings do to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/device/Random.h"
#include "platform/media/ParticleSystem.h"

using namespace sg;

namespace {

// Both helpers reach the object through its scene path each time, so a test may call Start once
// per case and work on the scene that is current.
class ParticleTest : public sgtest::EngineFixture {
  protected:
    // A scene with one particle system on "Fx" at `at`, set up by `init` before the scene wakes.
    ParticleSystem* Start(std::function<void(ParticleSystem&)> init, Vec3 at = {}) {
        // The setup function and position are captured by value, so the scene builder holds its
        // own copies rather than references to the parameters of Start.
        StartScene([init, at](Scene& s) {
            GameObject& o = s.CreateObject("Fx");
            o.localPosition = at;
            init(*o.AddComponent<ParticleSystem>());
        });
        // Looked up again once the scene is up, not carried out of the builder. The pointer
        // belongs to this scene: a later Start in the same test gives a new one to use.
        return Fx().GetComponent<ParticleSystem>();
    }
    // The lookup has to find hidden objects too, because the hiding test calls this to show the
    // object again. The result is dereferenced unchecked, so "/Fx" must exist.
    GameObject& Fx() { return *scene().FindPath("/Fx"); }
};

// Gives degrees. Rounding can push the dot product of two unit vectors just past 1, where acos
// returns NaN, and std::max in the caller would then drop that NaN silently; the clamp prevents
// this.
float AngleBetween(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f)) * kRad2Deg;
}

TEST_F(ParticleTest, RateEmitsForTheRunAndLifetimeEndsParticles) {
    struct Case {
        const char* name;
        float rate, duration, lifetime;
        bool loop;
        float speed;  // simulationSpeed
        double seconds;
        int emitted, alive;
    };
    // Emitted is rate times the simulated seconds inside the run, and alive is what the lifetime
    // leaves of it. "Old ones die" emits 30 * 2 = 60, of which the last 0.5 s, 15 particles, are
    // out. At simulation speed 2, one second counts as two, so 60 come.
    const Case cases[] = {
        {"within the run", 30, 2, 10, false, 1, 1.0, 30, 30},
        {"emission ends with the run", 30, 1, 10, false, 1, 2.0, 30, 30},
        {"old ones die", 30, 10, 0.5f, false, 1, 2.0, 60, 15},
        {"a loop keeps emitting", 30, 1, 10, true, 1, 2.5, 75, 75},
        {"simulation speed", 30, 5, 10, false, 2, 1.0, 60, 60},
        {"a run over in its first frame", 30, 0, 10, false, 1, 1.0, 0, 0},
        {"a looping run of no length emits until stopped", 30, 0, 10, true, 1, 1.0, 30, 30},
        {"negative rate", -5, 2, 10, false, 1, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Start([&](ParticleSystem& p) {
            p.rateOverTime = c.rate;
            p.duration = c.duration;
            p.startLifetime = c.lifetime;
            p.loop = c.loop;
            p.simulationSpeed = c.speed;
        });
        // The first frame (the scene's load) is one step already.
        Run(c.seconds - kFrame);
        // One particle of slack, because the rate is added up in frame-sized parts and the last
        // one may fall on either side of the final frame.
        EXPECT_NEAR(ps->emitted(), c.emitted, 1);
        EXPECT_NEAR(ps->particleCount(), c.alive, 1);
        // Strictly less: a particle that has reached its lifetime must already be out of the list,
        // not wait there for the next frame.
        for (const ParticleSystem::Particle& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
    }
}

TEST_F(ParticleTest, BurstsComeAtTheStartOfEachRun) {
    struct Case {
        const char* name;
        int burst, max;
        float duration;
        bool loop;
        double seconds;
        int alive;
    };
    // The looping case has runs starting at 0, 0.5, 1.0 and 1.5 s within its 1.6 s, so four bursts
    // of 10 give 40. The second case looks at 2.1 s, just past the 2 s lifetime.
    const Case cases[] = {
        {"one burst", 50, 1000, 1, false, 0.5, 50},
        {"gone when their lifetime is over", 50, 1000, 1, false, 2.1, 0},
        {"each repeat of a loop bursts", 10, 1000, 0.5f, true, 1.6, 40},
        {"held to maxParticles", 50, 20, 1, false, 0.1, 20},
        {"no room at all", 50, 0, 1, false, 0.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Start([&](ParticleSystem& p) {
            p.burstCount = c.burst;
            p.maxParticles = c.max;
            p.duration = c.duration;
            p.loop = c.loop;
            // Loops get a lifetime longer than the test, so the count is the sum of all bursts.
            // The others get 2 s, which lets the second case outlive them.
            p.startLifetime = c.loop ? 10.0f : 2.0f;
        });
        Run(c.seconds - kFrame);
        // Exact, unlike the rate test: bursts come in whole numbers, and the rate is left at its
        // default, which must add nothing.
        EXPECT_EQ(ps->particleCount(), c.alive);
    }
}

TEST_F(ParticleTest, ParticlesMoveAlongTheirDirectionUnderGravity) {
    struct Case {
        const char* name;
        Vec3 direction, gravity;
        Vec3 turn;  // the object's Euler angles
        float speed;
        Vec3 after;  // where the particle is after one second, from the emitter
    };
    // The second case turns forward (+Z) by 90 degrees about Y, which gives +X, so direction is
    // read in the object's own axes. In the third, one second at -4 falls 4 / 2 = 2 while speed 1
    // carries it 1 sideways.
    const Case cases[] = {
        {"straight up", Vec3::Up(), {}, {}, 2, {0, 2, 0}},
        {"along its own axis", Vec3::Forward(), {}, {0, 90, 0}, 3, {3, 0, 0}},
        {"falls", Vec3::Right(), {0, -4, 0}, {}, 1, {1, -2, 0}},
        {"no direction means up", Vec3::Zero(), {}, {}, 1, {0, 1, 0}},
    };
    // Away from the origin, so a system that ignored its object's position would fail; the check
    // subtracts it again.
    const Vec3 at{5, 1, -2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Start(
            [&](ParticleSystem& p) {
                p.burstCount = 1;
                // Without a spread the single particle leaves exactly along the direction, which
                // makes its end point predictable.
                p.spreadAngle = 0;
                p.direction = c.direction;
                p.gravity = c.gravity;
                p.startSpeed = c.speed;
                p.startLifetime = 5;
            },
            at);
        // Turned after waking: the burst left from the unturned object, so turn it first and play.
        Fx().SetLocalEulerAngles(c.turn);
        ps->Play();
        Run(1.0);
        // The burst from waking lives 5 s and would still be out, so a count of one also shows
        // that Play dropped it and that index 0 is the turned particle.
        ASSERT_EQ(ps->particleCount(), 1);
        const Vec3 got = ps->WorldPosition(ps->particles()[0]) - at;
        // Stepped once a frame, the fall runs a little ahead of the exact curve.
        EXPECT_TRUE(Near(got, c.after, 0.1f)) << got.x << "," << got.y << "," << got.z;
    }
}

TEST_F(ParticleTest, SpreadAndRadiusBoundWhereParticlesGo) {
    struct Case {
        float spread, radius;
    };
    const Case cases[] = {{0, 0}, {30, 0}, {90, 0.5f}, {180, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        ParticleSystem* ps = Start([&](ParticleSystem& p) {
            // Enough samples that the widest and farthest of them come near the limits, as the
            // lower bounds below demand.
            p.burstCount = 200;
            p.spreadAngle = c.spread;
            p.emitRadius = c.radius;
            p.direction = Vec3::Right();
            // Slow enough that the particles are still practically where they were born when
            // measured, yet not zero, since the angle is taken from the velocity.
            p.startSpeed = 0.001f;
            p.startLifetime = 5;
        });
        // Measured right after the load's first frame, with no further Run.
        float widest = 0, farthest = 0;
        for (const ParticleSystem::Particle& p : ps->particles()) {
            widest = std::max(widest, AngleBetween(p.velocity, Vec3::Right()));
            // The emitter stands at the origin here, so the length of the position is the distance
            // from the emitter.
            farthest = std::max(farthest, p.position.Length());
        }
        EXPECT_LE(widest, c.spread + 0.5f);
        // For a spread of 180 some particle must be at least 144 degrees off the axis. The half
        // degree allowed above covers the rounding of acos for small angles.
        EXPECT_GE(widest, c.spread * 0.8f) << "the cone is filled, not only its axis";
        EXPECT_LE(farthest, c.radius + 0.01f);
        EXPECT_GE(farthest, c.radius * 0.8f);
    }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAndLocalOnesFollow) {
    for (bool world : {true, false}) {
        SCOPED_TRACE(world ? "world" : "local");
        ParticleSystem* ps = Start([&](ParticleSystem& p) {
            p.burstCount = 1;
            // With no speed of its own, the particle can change place only through its object.
            p.startSpeed = 0;
            p.startLifetime = 5;
            p.worldSpace = world;
        });
        Fx().localPosition = {10, 0, 0};
        Step();
        const Vec3 got = ps->WorldPosition(ps->particles()[0]);
        // The burst was born at the origin before the move. A world particle stays there, while a
        // local one is carried to x = 10 by the object.
        EXPECT_TRUE(Near(got, world ? Vec3{} : Vec3{10, 0, 0}));
    }
}

TEST_F(ParticleTest, AMovingEmitterLaysItsParticlesAlongItsPath) {
    ParticleSystem* ps = Start([](ParticleSystem& p) {
        p.rateOverTime = 600;  // ten a frame
        p.startSpeed = 0;
        p.startLifetime = 5;
        p.worldSpace = true;
    });
    // The particles of the first frame were born at the origin. None die within the 5 s lifetime,
    // so the entries from this index on are those of the moving frame.
    const int before = ps->particleCount();
    Fx().localPosition = {1, 0, 0};
    Step();
    std::vector<float> xs;
    for (size_t i = static_cast<size_t>(before); i < ps->particles().size(); ++i)
        xs.push_back(ps->particles()[i].position.x);
    ASSERT_EQ(xs.size(), 10u);
    // Sorted so that the checks don't depend on the order in which a frame places its particles.
    std::sort(xs.begin(), xs.end());
    EXPECT_GT(xs.front(), 0.0f);
    EXPECT_LT(xs.back(), 1.0f);
    // Ten particles spread evenly over the 1 m path span about 0.9 m, while a clump would span
    // nothing.
    EXPECT_GT(xs.back() - xs.front(), 0.8f) << "a trail, not a clump at the new place";
}

TEST_F(ParticleTest, ColourAndSizeChangeOverTheLifetime) {
    ParticleSystem* ps = Start([](ParticleSystem& p) {
        // Started by hand, so that the load's frame does not age the particle and the first case
        // sees it at age 0.
        p.playOnAwake = false;
        p.burstCount = 1;
        p.startLifetime = 1;
        p.startSize = 2;
        p.sizeOverLifetime = 0.5f;
        p.startColor = {1, 0.5f, 0, 1};
        p.colorOverLifetime = {1, 0, 1, 0};
    });
    ps->Play();
    struct Case {
        double at;
        float size;
        Color color;
    };
    // Start values are multiplied by a factor running from 1 to the end value. At 0.75 the size
    // factor is 1 - 0.75 * 0.5 = 0.625, giving 2 * 0.625 = 1.25; green is 0.5 * 0.25 = 0.125, and
    // alpha 0.25.
    const Case cases[] = {
        {0, 2, {1, 0.5f, 0, 1}},
        {0.5, 1.5f, {1, 0.25f, 0, 0.5f}},
        {0.75, 1.25f, {1, 0.125f, 0, 0.25f}},
    };
    double now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Cases hold absolute times, so just the difference from the last one is run. The first
        // runs zero seconds, which means Play itself must have sent the burst.
        Run(c.at - now);
        now = c.at;
        ASSERT_EQ(ps->particleCount(), 1);
        const ParticleSystem::Particle& p = ps->particles()[0];
        const float life = p.Life();
        // With a lifetime of one second, the fraction of life used equals the seconds since birth.
        EXPECT_NEAR(life, c.at, 1e-4);
        const float tol = 1e-4f;
        EXPECT_NEAR(ps->SizeOf(p), c.size, tol);
        const Color got = ps->ColorOf(p);
        EXPECT_NEAR(got.r, c.color.r, tol);
        EXPECT_NEAR(got.g, c.color.g, tol);
        EXPECT_NEAR(got.b, c.color.b, tol);
        EXPECT_NEAR(got.a, c.color.a, tol);
    }
    // A new tint applies to particles born after it; the ones out keep theirs.
    ps->startColor = {0, 0, 1, 1};
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 0.5f, 0, 1}));
}

TEST_F(ParticleTest, HidingClearsAndShowingStartsAFreshRun) {
    ParticleSystem* ps = Start([](ParticleSystem& p) {
        p.burstCount = 20;
        p.rateOverTime = 10;
        p.startLifetime = 10;
        p.startSpeed = 1;
        p.spreadAngle = 180;
        p.duration = 3;
    });
    Run(1.0);
    ASSERT_NEAR(ps->particleCount(), 30, 1);
    // Copied by value, because hiding the object empties the list it comes from.
    const Vec3 firstRunFirst = ps->particles()[0].velocity;

    Fx().SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    Run(1.0);
    EXPECT_EQ(ps->particleCount(), 0);

    Fx().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // No frame has run since the object was shown, so the restart and its burst must happen inside
    // SetActive. That is also why the count below is exactly 20, with nothing yet from the rate.
    EXPECT_EQ(ps->time(), 0.0f);
    EXPECT_EQ(ps->plays(), 2);
    EXPECT_EQ(ps->particleCount(), 20) << "the burst of the new run";
    EXPECT_FALSE(Near(ps->particles()[0].velocity, firstRunFirst)) << "each run scatters its own way";

    // Without playOnAwake, showing it again leaves it empty.
    ps->playOnAwake = false;
    // The flag is read each time the object is shown, not just when the scene wakes, so changing
    // it on a live system counts.
    Fx().SetActive(false);
    Fx().SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, StopClearsAndStopEmittingLetsThemFade) {
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "Stop" : "StopEmitting");
        ParticleSystem* ps = Start([](ParticleSystem& p) {
            p.rateOverTime = 60;
            p.startLifetime = 1;
        });
        Run(0.5);
        const int out = ps->particleCount();
        ASSERT_GT(out, 20);
        // Both calls end emission at once; they differ in what happens to the particles already
        // out.
        clear ? ps->Stop() : ps->StopEmitting();
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), clear ? 0 : out);
        Run(0.5);
        // Less than 1 means none after Stop. After StopEmitting the oldest have passed their one
        // second by now, so the count must have dropped.
        EXPECT_LT(ps->particleCount(), clear ? 1 : out) << "no new ones";
        if (!clear) {
            EXPECT_GT(ps->particleCount(), 0) << "the younger ones are still out";
        }
        // 1.1 s after the stop, even the last particle born has outlived its one second.
        Run(0.6);
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

TEST_F(ParticleTest, RunsRepeatExactlyAndLeaveTheGameRandomAlone) {
    auto positions = [&] {
        ParticleSystem* ps = Start([](ParticleSystem& p) {
            p.rateOverTime = 40;
            p.burstCount = 5;
            p.spreadAngle = 60;
            p.emitRadius = 0.3f;
            p.startLifetime = 3;
        });
        Run(1.0);
        std::vector<Vec3> out;
        // Positions are copied out, since the next call builds another scene with another system.
        for (const auto& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    Random::Seed(7);
    const std::vector<Vec3> first = positions();
    const float next = Random::Value();
    Random::Seed(7);
    // Seeding again and drawing the same value proves the stream had not moved while the first
    // system ran. The second run below then starts from a stream one draw further on and must
    // still match.
    EXPECT_EQ(Random::Value(), next) << "the particles drew nothing from the game's stream";
    EXPECT_EQ(positions(), first);

    // Another seed on a look-alike system scatters differently.
    auto firstVelocity = [&](std::uint32_t seed) {
        return Start([seed](ParticleSystem& p) {
                   p.burstCount = 5;
                   p.spreadAngle = 60;
                   p.randomSeed = seed;
               })
            ->particles()[0]
            .velocity;
    };
    EXPECT_FALSE(Near(firstVelocity(99), firstVelocity(0)));
}

TEST_F(ParticleTest, BadSettingsAreLoggedOrIgnoredAndEmitNothingStrange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> set;
        const char* log;  // a line that must be logged, or null
    };
    // NaN fails every ordered comparison, so a plain "lifetime <= 0" check would let it through;
    // zero and NaN are therefore separate cases. Those with a null log text need no message, but
    // their particles must stay finite.
    const Case cases[] = {
        {"no lifetime", [](ParticleSystem& p) { p.startLifetime = 0; }, "has lifetime 0"},
        {"NaN lifetime", [&](ParticleSystem& p) { p.startLifetime = nan; }, "has lifetime"},
        {"NaN spread and speed",
         [&](ParticleSystem& p) {
             p.spreadAngle = nan;
             p.startSpeed = nan;
             p.startSize = -1;
             p.emitRadius = nan;
         },
         nullptr},
        {"NaN simulation speed", [&](ParticleSystem& p) { p.simulationSpeed = nan; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, or a line logged by an earlier one would satisfy the next: "has
        // lifetime" also matches the zero case's message.
        Log::Clear();
        ParticleSystem* ps = Start([&](ParticleSystem& p) {
            p.burstCount = 10;
            p.rateOverTime = 30;
            c.set(p);
        });
        Run(0.5);
        if (c.log) {
            EXPECT_TRUE(Log::Contains(c.log));
            EXPECT_EQ(ps->particleCount(), 0);
        }
        for (const ParticleSystem::Particle& p : ps->particles()) {
            EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
                        std::isfinite(p.position.z));
            EXPECT_GE(ps->SizeOf(p), 0.0f);
        }
    }
}

TEST_F(ParticleTest, SettingsReadAndWriteByName) {
    // Default settings, so nothing has been emitted and particleCount reads "0" below.
    Start([](ParticleSystem&) {});
    const TypeInfo* type = TypeInfo::Find("ParticleSystem");
    ASSERT_NE(type, nullptr);
    Component* comp = Fx().GetComponentByType(*type);
    struct Case {
        const char* field;
        const char* text;  // set, then read back; null: read only
        const char* reads;
    };
    const Case cases[] = {
        {"rateOverTime", "12.5", "12.5"},        {"burstCount", "30", "30"},
        {"gravity", "(0,-9.8,0)", "(0,-9.8,0)"}, {"colorOverLifetime", "(1,1,1,0)", "(1,1,1,0)"},
        {"worldSpace", "true", "true"},          {"additive", "true", "true"},
        {"particleCount", nullptr, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldInfo* f = type->FindField(c.field);
        ASSERT_NE(f, nullptr);
        // The setter reports whether it took the text. A read-only field is offered "1", which
        // differs from its expected "0", so a write that slipped through would show in the next
        // check.
        EXPECT_EQ(f->set(comp, c.text ? c.text : "1"), c.text != nullptr);
        EXPECT_EQ(f->get(comp), c.reads);
    }
}

}  // namespace
