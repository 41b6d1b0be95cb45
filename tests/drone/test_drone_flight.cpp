// The drone's flight: swipes, the stick, damage, crashes and the stock of drones.
#include <gtest/gtest.h>

#include <cmath>

#include "DroneFixture.h"
#include "drone/Tanckscript.h"
#include "drone/drone_data.h"
#include "platform/device/Prefs.h"
#include "platform/device/Screen.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"

using namespace sgtest;
using sg::Log;
namespace dd = dronedata;

TEST(DroneControls, SwipesPitchTheNoseWithinItsLimits) {
    struct Case {
        float pitch, swipe, expected;
    } cases[] = {
        {0, 100, -20},    // swiping up 100 px raises the nose by 20 degrees
        {-20, 100, -30},  // and a further 100 px stops at the limit
        {0, -250, 30},    // down as far as the other limit
        {350, 0, -10},    // an angle above 180 reads as its negative
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(JoystickPlayerExample1::PitchAfterSwipe(c.pitch, c.swipe, dd::kPitchPerPixel,
                                                                dd::kMinPitch, dd::kMaxPitch),
                        c.expected)
            << c.pitch << " " << c.swipe;
}

TEST(DroneControls, TheStickGivesFullSpeedOutsideItsDeadZone) {
    struct Case {
        float h, v;
        sg::Vec3 velocity;
    } cases[] = {
        {0.1f, 0, {0, 0, 0}},       // a tilt of 0.1 hangs in place
        {0.06f, 0.08f, {0, 0, 0}},  // so does a diagonal of length 0.1
        {0, 0.5f, {0, 0, 2.5f}},    // half a tilt ahead is full speed ahead
        {0.3f, 0.4f, {1.5f, 0, 2.0f}}, {-1, 0, {-2.5f, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sg::Near(JoystickPlayerExample1::StickVelocity(c.h, c.v, dd::kFlightSpeed), c.velocity))
            << c.h << "," << c.v;
}

TEST_F(DroneTest, ASwipeOnTheRightHalfSteersAndOneOnTheMiddleLineDoesNot) {
    Fly();
    const float half = static_cast<float>(sg::Screen::Width() / 2);
    auto swipe = [&](float x, float dy, float dx = 0) {
        sg::HeadlessInput::TouchEvent(3, sg::TouchPhase::Began, {x, 300});
        Step();
        sg::HeadlessInput::TouchEvent(3, sg::TouchPhase::Moved, {x + dx, 300 + dy});
        Step();
        sg::HeadlessInput::TouchEvent(3, sg::TouchPhase::Ended, {x + dx, 300 + dy});
        Step();
    };
    swipe(half, 100);
    EXPECT_NEAR(drone()->gameObject().LocalEulerAngles().x, 0, 1e-3);
    swipe(half + 1, 100);
    EXPECT_NEAR(drone()->gameObject().LocalEulerAngles().x, -20, 1e-2);
    // A diagonal swipe pitches and turns in one go, and the limit holds after the turn.
    swipe(half + 50, 100, 50);
    const sg::Vec3 e = drone()->gameObject().LocalEulerAngles();
    EXPECT_NEAR(e.x, -30, 1e-2);
    EXPECT_NEAR(e.y, 10, 1e-2);
    EXPECT_NEAR(e.z, 0, 1e-2);
}

// Only swipes steer: a finger that comes down and lifts without moving leaves the nose where it
// was, and a finger that came down on the bomb button, or before the flight began, steers
// nothing however it moves.
TEST_F(DroneTest, TapsAndPressesOnTheBombBayNeverSteer) {
    Fly();
    sg::GameObject& d = drone()->gameObject();
    auto nose = [&] { return d.LocalEulerAngles(); };
    const sg::Vec3 start = nose();
    // Taps on the right half, far from one another.
    for (sg::Vec2 at : {sg::Vec2{700, 300}, sg::Vec2{1200, 650}, sg::Vec2{900, 400}}) {
        sg::HeadlessInput::TouchEvent(0, sg::TouchPhase::Began, at);
        Step();
        sg::HeadlessInput::TouchEvent(0, sg::TouchPhase::Ended, at);
        Step();
    }
    EXPECT_TRUE(sg::Near(nose(), start, 1e-4f));
    // A press on the bomb button that slides up and across.
    sg::GameObject* bomb = At("/Canvas/Flight/FlightPanel/Bomb");
    ASSERT_TRUE(bomb);
    const sg::Vec2 onBomb = bomb->GetComponent<sg::UIRect>()->ScreenRect().Center();
    sg::HeadlessInput::TouchEvent(1, sg::TouchPhase::Began, onBomb);
    Step();
    sg::HeadlessInput::TouchEvent(1, sg::TouchPhase::Moved, onBomb + sg::Vec2{-60, 120});
    Step();
    sg::HeadlessInput::TouchEvent(1, sg::TouchPhase::Ended, onBomb + sg::Vec2{-60, 120});
    Step();
    EXPECT_TRUE(sg::Near(nose(), start, 1e-4f));
    // A swipe from the open right half still steers.
    sg::HeadlessInput::TouchEvent(2, sg::TouchPhase::Began, {900, 300});
    Step();
    sg::HeadlessInput::TouchEvent(2, sg::TouchPhase::Moved, {900, 350});
    Step();
    sg::HeadlessInput::TouchEvent(2, sg::TouchPhase::Ended, {900, 350});
    Step();
    EXPECT_LT(nose().x, start.x - 1);
}

// A thumb on the stick and a finger swiping on the right half fly together, whichever of the two
// came down first (only the first finger is the primary pointer).
TEST_F(DroneTest, TheStickAndASwipeWorkAtOnceInEitherOrder) {
    for (const bool stickFirst : {true, false}) {
        SCOPED_TRACE(stickFirst ? "the thumb on the stick first" : "the swipe first");
        Fly();
        sg::GameObject& d = drone()->gameObject();
        const float pitch = d.LocalEulerAngles().x;
        const int thumb = stickFirst ? 0 : 1, swipe = stickFirst ? 1 : 0;
        const sg::Vec2 onStick = stick().gameObject().GetComponent<sg::UIRect>()->ScreenRect().Center();
        const sg::Vec2 onRight{1000, 300};
        sg::HeadlessInput::TouchEvent(stickFirst ? thumb : swipe, sg::TouchPhase::Began,
                                      stickFirst ? onStick : onRight);
        Step();
        sg::HeadlessInput::TouchEvent(stickFirst ? swipe : thumb, sg::TouchPhase::Began,
                                      stickFirst ? onRight : onStick);
        Step();
        for (int k = 1; k <= 4; ++k) {
            sg::HeadlessInput::TouchEvent(thumb, sg::TouchPhase::Moved, onStick + sg::Vec2{0, 20.0f * k});
            sg::HeadlessInput::TouchEvent(swipe, sg::TouchPhase::Moved, onRight + sg::Vec2{0, 10.0f * k});
            Step();
        }
        Frames(2);
        EXPECT_TRUE(stick().held());
        EXPECT_GT(stick().Vertical(), 0.5f);
        EXPECT_GT(drone()->rb->Velocity().Length(), 1.0f);
        EXPECT_LT(d.LocalEulerAngles().x, pitch - 1);
        sg::HeadlessInput::TouchEvent(thumb, sg::TouchPhase::Ended, onStick + sg::Vec2{0, 80});
        sg::HeadlessInput::TouchEvent(swipe, sg::TouchPhase::Ended, onRight + sg::Vec2{0, 40});
        Frames(2);
        EXPECT_FALSE(stick().held());
        EXPECT_NEAR(stick().Vertical(), 0, 1e-6f);
    }
}

TEST_F(DroneTest, TheStickFliesInTheDronesOwnPlaneAndLetGoItHangs) {
    Fly();
    drone()->gameObject().localRotation = sg::Quat::Euler(0, 90, 0);
    stick().SetInput({0, stick().handleRange * 0.5f});
    Frames(3);
    EXPECT_TRUE(sg::Near(drone()->rb->Velocity(), {2.5f, 0, 0}, 1e-3f));
    stick().Release();
    Frames(3);
    EXPECT_TRUE(sg::Near(drone()->rb->Velocity(), {}, 1e-4f));
}

TEST_F(DroneTest, FourDamagingZonesEmptyTheBarAndTheFlightGoesOn) {
    Fly();
    sg::GameObject* zone = At("/Field/Flak1");
    ASSERT_TRUE(zone);
    sg::GameObject& d = drone()->gameObject();
    // Through the zone and back, twice, on the stick.
    for (int i = 0; i < 4; ++i) {
        const bool ahead = i % 2 == 0;
        d.SetPosition({0, zone->Position().y, d.Position().z});
        stick().SetInput({0, (ahead ? 1 : -1) * stick().handleRange});
        for (int f = 0; f < 60 * 10; ++f) {
            Step();
            const float z = d.Position().z - zone->Position().z;
            if (ahead ? z > 3 : z < -3) break;
        }
        EXPECT_FLOAT_EQ(drone()->Jan->value(), 1 - dd::kZoneDamage * (i + 1)) << i;
    }
    EXPECT_FLOAT_EQ(drone()->Jan->value(), 0);
    EXPECT_FALSE(drone()->Crashed());
    EXPECT_EQ(Panelbacjt::Kill, 0);
}

TEST_F(DroneTest, ACrashShowsTheCrashPanelOnceAndTheNextDroneKeepsItAway) {
    Fly();
    DiveIntoGround();
    int frames = 0;
    while (Panelbacjt::Kill == 0 && frames < 60 * 20) Step(), ++frames;
    ASSERT_EQ(Panelbacjt::Kill, 1);
    EXPECT_TRUE(Log::Contains("drone crashed"));
    EXPECT_TRUE(Shown("/Dorbin2"));
    Run(1.9);
    EXPECT_FALSE(Shown("/Canvas/Flight/CrashPanel"));
    Run(0.2);
    EXPECT_TRUE(Shown("/Canvas/Flight/CrashPanel"));
    EXPECT_FALSE(Shown("/Canvas/Flight/FlightPanel"));
    // Only one panel was ever due, however long the crash lasted.
    Run(1);
    Click("/Canvas/Flight/CrashPanel/Card/Next");
    EXPECT_EQ(Swapfpv::Numberfpv, 99);
    EXPECT_EQ(swap().Loding, 2);
    Step();
    EXPECT_EQ(kit::TextOf(At("/Canvas/Flight/Panelloding/Count")), style::Digits("2"));
    for (int i = 0; i < 150; ++i) {
        Step();
        ASSERT_FALSE(Shown("/Canvas/Flight/CrashPanel")) << "frame " << i;
        ASSERT_TRUE(Shown("/Canvas/Flight/FlightPanel"));
    }
    EXPECT_EQ(swap().Loding, 0);
    Run(0.6);
    EXPECT_FALSE(Shown("/Canvas/Flight/Panelloding"));
    EXPECT_FALSE(Shown("/Dorbin2"));
    EXPECT_EQ(kit::TextOf(At("/Canvas/Flight/FlightPanel/Top/Stock")), style::Digits("99"));
}

TEST_F(DroneTest, AWreckWaitingToGoCannotEndTheNextFlight) {
    Fly();
    JoystickPlayerExample1* first = drone();
    sg::GameObject* tank = At("/Field/Tank00");
    ASSERT_TRUE(tank);
    first->gameObject().SetPosition(tank->Position() + sg::Vec3{0, 1.0f, 0});
    Frames(3);
    ASSERT_TRUE(first->Crashed());
    EXPECT_TRUE(tank->GetComponent<Tanckscript>()->wrecked());
    Run(2.1);
    Click("/Canvas/Flight/CrashPanel/Card/Next");
    Step();
    ASSERT_NE(drone(), first);
    // The old drone, still in the scene for a while, lands on the ground: nothing happens.
    first->gameObject().SetPosition({30, 0.2f, -30});
    Frames(10);
    EXPECT_EQ(Panelbacjt::Kill, 0);
    EXPECT_FALSE(drone()->Crashed());
    Run(2.5);
    EXPECT_FALSE(Shown("/Canvas/Flight/CrashPanel"));
    EXPECT_EQ(Swapfpv::Numberfpv, 99);
    // And it lifts no drone but itself: the new one rose 0.2 a second, once.
    const float y = drone()->gameObject().Position().y;
    Run(1);
    EXPECT_NEAR(drone()->gameObject().Position().y - y, dd::kLiftStep, 0.01f);
}

TEST_F(DroneTest, AfterAHundredLaunchesTheLauncherDoesNothing) {
    Fly();
    for (int i = 0; i < 100; ++i) swap().Swap();
    EXPECT_EQ(Swapfpv::Numberfpv, 0);
    const int drones = scene().CountComponents(JoystickPlayerExample1::StaticType());
    swap().Swap();
    EXPECT_EQ(Swapfpv::Numberfpv, 0);
    EXPECT_EQ(scene().CountComponents(JoystickPlayerExample1::StaticType()), drones);
    EXPECT_TRUE(Log::Contains("no drones left"));
}

TEST_F(DroneTest, TheStockComesFromThePreferencesAndACrashIsForgottenOnReturn) {
    sg::Prefs::SetInt(dd::kPrefStock, 7);
    Panelbacjt::Kill = 1;  // left over from a crash in an earlier visit
    Fly();
    EXPECT_EQ(Swapfpv::Numberfpv, 7);
    EXPECT_EQ(kit::TextOf(At("/Canvas/Flight/FlightPanel/Top/Stock")), style::Digits("7"));
    Run(2.5);
    EXPECT_EQ(Panelbacjt::Kill, 0);
    EXPECT_FALSE(Shown("/Canvas/Flight/CrashPanel"));
}

TEST_F(DroneTest, TheHubHoldsTheControls) {
    OpenDrone();
    const sg::Quat before = drone()->gameObject().localRotation;
    sg::HeadlessInput::TouchEvent(2, sg::TouchPhase::Began, {1000, 300});
    Step();
    sg::HeadlessInput::TouchEvent(2, sg::TouchPhase::Moved, {1100, 400});
    Step();
    EXPECT_EQ(drone()->gameObject().localRotation, before);
    EXPECT_FALSE(Shown("/Canvas/Flight"));
}
