// The defence mission's rules on small fixtures: the wave choice, the content table, the flight
// behaviours, the bullets both ways, the gun's limits and the outcome latch.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "EngineFixture.h"
#include "FixtureBits.h"
#include "attack/ManOfAllGamePlay.h"
#include "defence/AircraftHealthBar.h"
#include "defence/BulletMovement.h"
#include "defence/DefenceGameMan.h"
#include "defence/EnemyBulletMovement.h"
#include "defence/EnemyHealth.h"
#include "defence/EnemyShooter.h"
#include "defence/ManualShot.h"
#include "defence/PlayerGunController.h"
#include "defence/defence_data.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace data = defencedata;

namespace sgtest {
namespace {

TEST(DefenceWaves, ChoiceByVariant) {
    // A result of -1 means no wave. The two modes treat a bad number differently: a city level
    // outside the table is clamped to its nearest end (level 9 of 7 waves gives 6, level -3 gives
    // 0), while a hub map number outside it is refused. An empty table gives -1 in both modes,
    // because there is no last wave to fall back on.
    struct Case {
        int isSookht, level, map, count, wave;
    } cases[] = {
        {0, 0, 0, 7, 0},  {0, 9, 0, 7, 6},  {0, -3, 0, 7, 0},   // the city caps the level
        {0, 9, 0, 4, 3},                                        // a shorter table: its last wave
        {1, 0, 3, 7, 3},  {1, 0, 7, 7, -1}, {1, 0, -1, 7, -1},  // the hub's map number, checked
        {0, 0, 0, 0, -1}, {0, 9, 0, 0, -1}, {1, 0, 0, 0, -1},   // no wave at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefenceGameMan::ChooseWave(c.isSookht, c.level, c.map, c.count), c.wave)
            << c.isSookht << " " << c.level << " " << c.map << " " << c.count;
}

// The angle in degrees between where the gun camera looks at the start and a world point.
float AngleFromStartAim(sg::Vec3 point) {
    // The angle is measured from the camera's eye, which sits at an offset from the gun, because
    // the crosshair belongs to the camera.
    const sg::Vec3 eye = data::kGunPosition + data::kCameraOffset;
    const sg::Vec3 aim = sg::Quat::Euler({data::kStartPitch, 0, 0}) * sg::Vec3::Forward();
    const sg::Vec3 d = (point - eye).Normalized();
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN. The clamp keeps a point dead ahead at 0 degrees. The factor turns radians into degrees.
    return std::acos(std::clamp(sg::Dot(aim, d), -1.0f, 1.0f)) * 57.29578f;
}

TEST(DefenceWaves, ContentIsWinnableAndRises) {
    ASSERT_EQ(data::CityWaves().size(), 7u);
    for (const auto waves : {data::CityWaves(), data::HubWaves()}) {
        for (size_t i = 0; i < waves.size(); ++i) {
            const auto& w = waves[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(w.types.size(), w.styles.size());
            for (int s : w.styles) EXPECT_TRUE(s >= 0 && s < data::kLookCount);
            for (int t : w.types) EXPECT_TRUE(t >= data::kStraight && t <= data::kDefensive);
            EXPECT_GE(w.jetShowNumber, 0);
            EXPECT_LE(w.jetShowNumber, static_cast<int>(data::JetPoints().size()));
            // Every kill needed can come from the wave's own aircraft and the jets it shows.
            EXPECT_GT(w.count, 0);
            EXPECT_LE(w.count, static_cast<int>(w.styles.size()) + w.jetShowNumber);
            EXPECT_LE(w.count, static_cast<int>(w.styles.size()));
            if (i > 0) {
                EXPECT_GE(w.count, waves[i - 1].count);
                EXPECT_GE(w.health, waves[i - 1].health);
                EXPECT_GE(w.speed, waves[i - 1].speed);
            }
        }
    }
    // Entries and jets can be aimed at, with room for the flown paths around the entries; so can
    // the place where an aircraft that flies in from an entry parks, with room for a zigzag's
    // swing, and it parks beyond its own size from the gun camera.
    for (sg::Vec3 p : data::SpawnPoints()) {
        EXPECT_TRUE(data::InAimCone(p, data::kFlightPathReach)) << p.x << "," << p.y << "," << p.z;
        const sg::Vec3 park =
            data::kGunPosition + (p - data::kGunPosition).Normalized() * data::kParkDistance;
        EXPECT_TRUE(data::InAimCone(park, 2.0f)) << p.x << "," << p.y << "," << p.z;
    }
    EXPECT_GT(data::kParkDistance, 2 * (data::kAircraftRadius + data::kCameraOffset.Length()));
    for (sg::Vec3 p : data::JetPoints()) EXPECT_TRUE(data::InAimCone(p, 2.5f));
    for (int go = 1; go <= data::kFlightPaths; ++go)
        for (sg::Vec3 k : data::FlightPath(go)) EXPECT_LE(k.Length(), data::kFlightPathReach + 1e-3f);
    // The player has to aim: an aircraft entering, or circling where it entered, is not under
    // the first aim.
    for (sg::Vec3 p : data::SpawnPoints()) {
        const float dist = sg::Distance(p, data::kGunPosition);
        const float pathCover = std::atan2(data::kFlightPathReach, dist) * 57.29578f;
        const float planeCover = std::atan2(data::kAircraftRadius, dist) * 57.29578f;
        EXPECT_GT(AngleFromStartAim(p) - pathCover, planeCover) << p.x << "," << p.y << "," << p.z;
    }
    for (sg::Vec3 p : data::JetPoints())
        EXPECT_GT(
            AngleFromStartAim(p),
            std::atan2(data::kAircraftRadius * 1.2f, sg::Distance(p, data::kGunPosition)) * 57.29578f * 2);
    EXPECT_EQ(std::size(data::kToolDamage), static_cast<size_t>(data::kToolCount));
    for (int t = 1; t < data::kToolCount; ++t) EXPECT_GT(data::kToolDamage[t], data::kToolDamage[t - 1]);
}

// With four tools the valid numbers are 0 to 3. An absent, empty, non-numeric or out-of-range
// saved value falls back to tool 0, so "4" gives 0 and is not clamped to 3.
TEST(DefenceGun, ToolNumberPicksItsBullet) {
    struct Case {
        std::optional<std::string> saved;
        int tool;
    } cases[] = {{std::nullopt, 0}, {"", 0}, {"2", 2}, {"3", 3}, {"4", 0}, {"-1", 0}, {"tool", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(EnemyShooter::ToolFor(c.saved, 4), c.tool) << c.saved.value_or("absent");
}

class DefenceFixture : public EngineFixture {
  protected:
    PlayerGunController* gun = nullptr;
    sg::GameObject* win = nullptr;
    sg::GameObject* loss = nullptr;

    void Build() {
        StartScene([this](sg::Scene& s) {
            sg::GameObject& g = Root(s, "Gun");
            g.tag = "Player";
            gun = g.AddComponent<PlayerGunController>();
            win = &Root(s, "Win", false);
            loss = &Root(s, "Loss", false);
            gun->gg_win = win;
            gun->gg_loose = loss;
        });
    }
    // The gun with its camera looking down +z and automatic fire of one bullet template.
    EnemyShooter* shooter = nullptr;
    void BuildWithCamera() {
        StartScene([this](sg::Scene& s) {
            sg::GameObject& g = Root(s, "Gun");
            g.tag = "Player";
            gun = g.AddComponent<PlayerGunController>();
            sg::GameObject& c = Child(g, "Camera");
            auto* cam = c.AddComponent<sg::Camera>();
            shooter = c.AddComponent<EnemyShooter>();
            shooter->cam = cam;
            // The shipped gun's fire.
            shooter->shootDistance = data::kShootDistance;
            shooter->fireCooldown = data::kFireCooldown;
            shooter->bulletSpeed = data::kBulletSpeed;
            shooter->gg_bullets.push_back([](sg::GameObject& b) { b.AddComponent<BulletMovement>(); });
        });
    }
    EnemyHealth* Plane(sg::Vec3 at, EnemyType type, bool withBullet = true) {
        sg::GameObject* o = scene().Instantiate(
            [&](sg::GameObject& root) {
                root.tag = "Enemy";
                auto* e = root.AddComponent<EnemyHealth>();
                e->enemyType = type;
                if (withBullet)
                    e->bullet = [](sg::GameObject& b) {
                        b.tag = "E_Tir";
                        b.AddComponent<EnemyBulletMovement>();
                    };
                e->hitEffect = &Child(root, "Hit", false);
                e->explosion = &Child(root, "Explosion", false);
                root.AddComponent<sg::BoxCollider>();
                root.AddComponent<sg::Rigidbody>()->isKinematic = true;
            },
            at);
        return o->GetComponent<EnemyHealth>();
    }
    int Bullets() { return scene().CountComponents(EnemyBulletMovement::StaticType()); }
    void TearDown() override {
        PlayerGunController::EnemyKills = 0;
        EngineFixture::TearDown();
    }
};

TEST_F(DefenceFixture, ShooterFiresOnArrivalThenEveryCooldown) {
    Build();
    EnemyHealth* e = Plane({0, 0, 10}, EnemyType::Shooter);
    e->attackDistance = 3;
    e->moveSpeed = 5;
    e->shootCooldown = 2;
    e->EnemyBulletSpeed = 0.1f;  // slow enough that none arrives during the test
    // Arrival is due at 1.4 seconds, so this stops just short of it and the next 0.2 seconds cross
    // it.
    Run(1.3);                    // 7 units to go at 5 a second: still flying
    EXPECT_EQ(Bullets(), 0);
    Run(0.2);
    EXPECT_NEAR(sg::Distance(e->gameObject().Position(), {}), 3.0f, 0.1f);
    EXPECT_EQ(Bullets(), 1);  // at once on arrival
    // The first shot fell at about 1.4 seconds and the cooldown is 2, so the second is due near
    // 3.4. This run ends right at that edge, and the one after it passes it.
    Run(1.9);
    EXPECT_EQ(Bullets(), 1);
    Run(0.2);
    EXPECT_EQ(Bullets(), 2);
}

TEST_F(DefenceFixture, KamikazeDoublesThenQuadruples) {
    Build();
    EnemyHealth* e = Plane({0, 0, 100}, EnemyType::Kamikaze);
    e->moveSpeed = 5;
    Step();  // its first frame starts the charge
    const float z0 = e->gameObject().Position().z;
    Run(0.5);
    EXPECT_NEAR(z0 - e->gameObject().Position().z, 0.5f * 5 * 2, 0.3f);
    // This second is not measured. It lets the change from double to fourfold speed pass, so that
    // each measured stretch lies within one stage: 5 units in the first half second, 20 in the
    // last full one. Starting 100 units out leaves room for the whole charge.
    Run(1.0);
    const float z1 = e->gameObject().Position().z;
    Run(1.0);
    EXPECT_NEAR(z1 - e->gameObject().Position().z, 1.0f * 5 * 4, 0.3f);
}

TEST_F(DefenceFixture, ZigzagHasNoSwingOnTheUpAxisAndStopsAtTheGun) {
    Build();
    // Directly overhead, the line to the gun runs along the up axis, where a sideways swing has no
    // natural direction. The aircraft should simply come down, with x and z staying at 0.
    EnemyHealth* above = Plane({0, 50, 0}, EnemyType::Zigzag);
    above->zigzagDistance = 3;
    // This one starts exactly at the gun, so its direction to the target has zero length.
    // Normalising that carelessly would turn the position into NaN, which the checks below look
    // for.
    EnemyHealth* at = Plane({0, 0, 0}, EnemyType::Zigzag);
    Run(1.0);
    const sg::Vec3 a = above->gameObject().Position();
    EXPECT_NEAR(a.x, 0, 1e-4f);
    EXPECT_NEAR(a.z, 0, 1e-4f);
    EXPECT_LT(a.y, 50);
    const sg::Vec3 b = at->gameObject().Position();
    EXPECT_FALSE(std::isnan(b.x) || std::isnan(b.y) || std::isnan(b.z));
    EXPECT_TRUE(sg::Near(b, {0, 0, 0}));
}

// Straight, kamikaze and zigzag aircraft that fly at the gun hold at their park distance, and
// there they do the gun no harm; a shooter stops at its own range.
TEST_F(DefenceFixture, AircraftReachingTheGunStayAndDoNoDamage) {
    struct Case {
        EnemyType type;
        float distanceAfter;  // from the gun, at the end
    } cases[] = {{EnemyType::Straight, data::kParkDistance},
                 {EnemyType::Kamikaze, data::kParkDistance},
                 {EnemyType::Zigzag, data::kParkDistance},
                 {EnemyType::Shooter, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Build();
        EnemyHealth* e = Plane({0, 0, 40}, c.type, false);
        e->moveSpeed = 10;
        e->attackDistance = 25;
        e->zigzagDistance = 0.8f;
        Run(5.0);  // every one has arrived
        const sg::Vec3 arrived = e->gameObject().Position();
        Run(5.0);
        const float dist = sg::Distance(e->gameObject().Position(), gun->gameObject().Position());
        EXPECT_NEAR(dist, c.distanceAfter, 0.05f);
        EXPECT_TRUE(sg::Near(e->gameObject().Position(), arrived));  // it stays
        EXPECT_FLOAT_EQ(gun->health, 100);
        EXPECT_EQ(gun->outcome(), PlayerGunController::Outcome::None);
        EXPECT_FALSE(e->isDown);
        EXPECT_FLOAT_EQ(e->Blood, 100);
        EXPECT_FALSE(e->explosion->activeSelf());
        EXPECT_EQ(PlayerGunController::EnemyKills, 0);
    }
}

// The fill is blood divided by the start, kept between 0 and 1. A start below 1 is raised to 1,
// which also avoids dividing by zero: 0.5 against 0 gives 0.5.
TEST(DefenceHealthBar, FillIsHealthAgainstTheStartClamped) {
    struct Case {
        float blood, start, fill;
    } cases[] = {{100, 100, 1},  {60, 100, 0.6f}, {1, 220, 1.0f / 220},
                 {-100, 100, 0}, {150, 100, 1},   {0.5f, 0, 0.5f}};  // a start below 1 counts as 1
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AircraftHealthBar::Fill(c.blood, c.start), c.fill) << c.blood << "/" << c.start;
}

// The bar hangs above its aircraft facing the viewer, follows its health, goes when the
// aircraft is down and with it.
TEST_F(DefenceFixture, HealthBarFollowsItsAircraftAndFacesTheViewer) {
    Build();
    sg::GameObject* eye = &scene().CreateObject("Eye");
    eye->localPosition = {0, 2, 0};
    EnemyHealth* e = Plane({10, 20, 40}, EnemyType::Straight, false);
    e->moveSpeed = 0;
    e->SetBlood(100);
    auto* hb = e->gameObject().AddComponent<AircraftHealthBar>();
    hb->viewer = eye;
    Step();
    ASSERT_TRUE(hb->bar && hb->fill);
    sg::GameObject* bar = hb->bar.Get();
    EXPECT_TRUE(sg::Near(bar->Position(), e->gameObject().Position() + sg::Vec3{0, hb->height, 0}));
    const sg::Vec3 toEye = (eye->Position() - bar->Position()).Normalized();
    // A dot product above 0.999 means the bar faces the eye to within about 2.6 degrees.
    EXPECT_GT(sg::Dot(bar->Forward(), toEye), 0.999f);
    EXPECT_NEAR(bar->Right().y, 0, 1e-3f);  // level, never rolled
    EXPECT_FLOAT_EQ(hb->fill->localScale.x, hb->width);
    // Writing the field directly lowers the health and leaves the starting value at 100, so the
    // fill shrinks to 40/100 of the full width.
    e->Blood = 40;
    Step();
    EXPECT_FLOAT_EQ(hb->fill->localScale.x, hb->width * 0.4f);
    e->StopFighting();
    Step();
    EXPECT_FALSE(bar->activeSelf());
    sg::Destroy(&e->gameObject());
    Frames(2);
    // The bar is looked up at the scene's root, not under the aircraft, so it does not vanish as a
    // child would and its own removal has to be checked.
    EXPECT_EQ(scene().FindPath("/HealthBar"), nullptr);
}

// A manual shot flies straight, hits the first aircraft it meets once, like a homing bullet.
TEST_F(DefenceFixture, ManualShotHitsTheAircraftInItsWayOnce) {
    Build();
    EnemyHealth* e = Plane({0, 0, 20}, EnemyType::Straight, false);
    e->moveSpeed = 0;
    e->SetBlood(100);
    sg::GameObject* shot = scene().Instantiate(
        [](sg::GameObject& r) {
            auto* c = r.AddComponent<sg::CapsuleCollider>();
            c->isTrigger = true;
            c->radius = 0.3f;
            // Without gravity the shot keeps the straight line that its starting velocity gives
            // it.
            r.AddComponent<sg::Rigidbody>()->useGravity = false;
            r.AddComponent<ManualShot>()->blood_mines = 40;
        },
        {0, 0, 2});
    shot->GetComponent<sg::Rigidbody>()->SetVelocity({0, 0, 50});
    // The 18 units at speed 50 take about 0.36 seconds, so the rest of the run would expose a
    // second hit: the blood would then be 20 and not 60.
    Run(1.0);
    EXPECT_FLOAT_EQ(e->Blood, 60);
    EXPECT_EQ(PlayerGunController::EnemyKills, 0);
}

TEST_F(DefenceFixture, ShotDownAircraftNeverFiresAgain) {
    Build();
    EnemyHealth* jet = Plane({0, 0, 40}, EnemyType::Straight);
    jet->typeJet = 1;
    // One frame lets the jet start its repeating shots, so that stopping it afterwards has
    // something to cancel.
    Step();
    jet->StopFighting();  // its repeating shots end with it
    EnemyHealth* shooter = Plane({0, 0, 2}, EnemyType::Shooter);
    shooter->StopFighting();  // within range, yet it neither fires nor moves
    Run(8.0);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_TRUE(sg::Near(shooter->gameObject().Position(), {0, 0, 2}));
}

TEST_F(DefenceFixture, TenEnemyBulletsEndTheGunOnce) {
    Build();
    for (int i = 1; i <= 10; ++i) {
        gun->TakeHit(data::kEnemyBulletDamage);
        // Each round takes 10 from the gun's 100, so the loss must appear at the tenth hit and not
        // a moment earlier.
        EXPECT_EQ(loss->activeSelf(), i == 10) << i;
    }
    EXPECT_FLOAT_EQ(gun->health, 0);
    EXPECT_FLOAT_EQ(sg::Time::timeScale, data::kOutcomeTimeScale);
    // The first outcome is latched. ShowWin reports false when it had no effect, and the win panel
    // stays hidden.
    EXPECT_FALSE(gun->ShowWin());  // a win after the loss changes nothing
    EXPECT_FALSE(win->activeSelf());
    EXPECT_EQ(gun->outcome(), PlayerGunController::Outcome::Lost);
}

TEST_F(DefenceFixture, LossAfterTheWinChangesNothing) {
    Build();
    EXPECT_TRUE(gun->ShowWin());
    EXPECT_FALSE(gun->ShowWin());
    // Twelve hits are two more than would normally lose the mission, so the win is what holds the
    // loss back.
    for (int i = 0; i < 12; ++i) gun->TakeHit(data::kEnemyBulletDamage);
    EXPECT_TRUE(win->activeSelf());
    EXPECT_FALSE(loss->activeSelf());
    EXPECT_EQ(gun->outcome(), PlayerGunController::Outcome::Won);
}

TEST_F(DefenceFixture, EnemyBulletHomesOnTheGun) {
    Build();
    sg::GameObject* b =
        scene().Instantiate([](sg::GameObject& r) { r.AddComponent<EnemyBulletMovement>(); }, {3, 5, 20});
    // The bullet starts off to the side and above, about 20.8 units away, so it has to turn
    // towards the gun. At speed 20 it arrives after roughly a second, well within the run.
    b->GetComponent<EnemyBulletMovement>()->SetTarget(&gun->gameObject(), 20);
    Run(2.0);
    EXPECT_FLOAT_EQ(gun->health, 90);
    EXPECT_EQ(Bullets(), 0);
}

TEST_F(DefenceFixture, ThirdHitOfFortyDownsAHundredAndCountsOnce) {
    Build();
    EnemyHealth* e = Plane({0, 0, 40}, EnemyType::Straight);
    e->SetBlood(100);
    e->moveSpeed = 0;
    auto fire = [&] {
        sg::GameObject* shot = scene().Instantiate(
            [](sg::GameObject& r) { r.AddComponent<BulletMovement>()->blood_mines = 40; }, {0, 0, 39});
        shot->GetComponent<BulletMovement>()->SetTarget(&e->gameObject(), 50);
        Step();
    };
    fire();
    fire();
    EXPECT_FLOAT_EQ(e->Blood, 20);
    EXPECT_EQ(PlayerGunController::EnemyKills, 0);
    fire();
    EXPECT_FLOAT_EQ(e->Blood, data::kShotDownBlood);
    EXPECT_EQ(PlayerGunController::EnemyKills, 1);
    EXPECT_TRUE(e->isDown);
    EXPECT_TRUE(e->explosion->activeSelf());
    fire();
    fire();
    EXPECT_EQ(PlayerGunController::EnemyKills, 1);
    EXPECT_FLOAT_EQ(e->Blood, data::kShotDownBlood);
}

// Wherever it is along the aim ray, however fast the shipped aircraft fire it, an enemy bullet
// under the crosshair is met before it reaches the gun.
TEST_F(DefenceFixture, EnemyBulletUnderTheCrosshairIsShotDown) {
    // Takes the highest bullet speed from the wave tables as well as the jets', so a faster wave
    // added later is tested without touching this code.
    float fastest = data::kJetBulletSpeed;
    for (const auto waves : {data::CityWaves(), data::HubWaves()})
        for (const auto& w : waves) fastest = std::max(fastest, w.bulletSpeed);
    struct Case {
        // The start is a distance along the aim ray. The short ones are the hard cases, since they
        // leave the gun the least time to react.
        float from, speed;
    } cases[] = {{40, data::kJetBulletSpeed}, {40, fastest}, {5, fastest}, {3, data::kJetBulletSpeed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.speed));
        BuildWithCamera();
        sg::GameObject* b = scene().Instantiate(
            [](sg::GameObject& r) {
                r.tag = "E_Tir";
                auto* sphere = r.AddComponent<sg::SphereCollider>();
                sphere->isTrigger = true;
                sphere->radius = 0.6f;  // the shipped round's
                r.AddComponent<EnemyBulletMovement>()->rotateSpeed = data::kBulletRotateSpeed;
            },
            {0, 0, c.from});
        b->GetComponent<EnemyBulletMovement>()->SetTarget(&gun->gameObject(), c.speed);
        Run(5.0);
        // The three checks belong together: full health shows that the bullet never arrived, a
        // count of zero that it is gone, and the shot count that the gun fired at it.
        EXPECT_FLOAT_EQ(gun->health, 100);
        EXPECT_EQ(Bullets(), 0);
        EXPECT_GE(shooter->shots, 1);
    }
}

TEST_F(DefenceFixture, CrosshairOnAnAircraftFiresTenTimesASecondAtMost) {
    BuildWithCamera();
    EnemyHealth* e = Plane({0, 0, 60}, EnemyType::Straight, false);
    // Enough blood to outlast the whole run, so the target stays under the crosshair and the fire
    // is not cut short.
    e->SetBlood(1e6f);
    e->moveSpeed = 0;
    Step();
    // Shots from the first frame are left out, so the limit of 20 applies to exactly 2 seconds at
    // ten a second. The lower bound shows that the fire really repeats.
    const int before = shooter->shots;
    Run(2.0);
    EXPECT_LE(shooter->shots - before, 20);
    EXPECT_GE(shooter->shots - before, 15);
    EXPECT_FLOAT_EQ(shooter->cam->fieldOfView, data::kAimFov);
}

TEST_F(DefenceFixture, NothingUnderTheCrosshairNoShotNoZoom) {
    BuildWithCamera();
    // At 30 to the side and 60 ahead the aircraft is about 27 degrees off the aim, and it stands
    // still so that it cannot drift under the crosshair.
    Plane({30, 0, 60}, EnemyType::Straight, false)->moveSpeed = 0;
    const float fov = shooter->cam->fieldOfView;
    Run(1.0);
    EXPECT_EQ(shooter->shots, 0);
    EXPECT_FLOAT_EQ(shooter->cam->fieldOfView, fov);
}

// A hub operation whose map number is not in the table: nothing is indexed or spawned, and
// the player has a way out that neither pays nor charges.
TEST_F(DefenceFixture, OperationWithoutAWaveHasAWayOut) {
    SaveAndLoad::money = "100";
    SaveAndLoad::SaveMoney();
    DefenceGameMan* man = nullptr;
    sg::GameObject* noWave = nullptr;
    ManOfAllGamePlay::Map_Number = 9;
    StartScene([&](sg::Scene& s) {
        man = Root(s, "Man").AddComponent<DefenceGameMan>();
        man->IsSookht = 1;
        man->waveTemplates.resize(7);
        man->spawnPoints.push_back({0, 0, 10});
        noWave = &Root(s, "NoWave", false);
        man->gg_noWave = noWave;
    });
    EXPECT_EQ(man->WaveNumber, -1);
    EXPECT_TRUE(noWave->activeSelf());
    Run(20.0);
    EXPECT_EQ(man->spawned, 0);
    man->LeaveWithoutWave();
    EXPECT_EQ(SavedOnDisk("money"), "100");
    EXPECT_EQ(SavedOnDisk("DefToday"), std::nullopt);
    EXPECT_EQ(SavedOnDisk("glory"), std::nullopt);  // its way in took nothing: nothing comes back
    ManOfAllGamePlay::Map_Number = 0;
}

TEST_F(DefenceFixture, DragStopsAtTheGunsLimits) {
    Build();
    // Drags far beyond the limits show the clamping on both axes. The horizontal target stays
    // within -20 and 10 and the vertical one within -60 and 20. The vertical axis is reversed, so
    // dragging by +1000 ends at -60.
    gun->Drag({1000, 0});
    EXPECT_FLOAT_EQ(gun->targetRotation.x, 10);
    gun->Drag({-1000, 1000});
    EXPECT_FLOAT_EQ(gun->targetRotation.x, -20);
    EXPECT_FLOAT_EQ(gun->targetRotation.y, -60);
    gun->Drag({0, -1000});
    EXPECT_FLOAT_EQ(gun->targetRotation.y, 20);
    // A drag sets the target angles, and the frames that follow turn the gun towards them, so the
    // object's own angles are checked only after 3 seconds.
    Run(3.0);
    EXPECT_NEAR(gun->gameObject().LocalEulerAngles().x, 20, 0.1f);
    EXPECT_NEAR(gun->gameObject().LocalEulerAngles().y, -20, 0.1f);
}

}  // namespace
}  // namespace sgtest
