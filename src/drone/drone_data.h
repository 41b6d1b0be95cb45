#pragma once
// The drone game's numbers and scene content: the field with its ground, tanks and props, the
// hub's panels and limits, and the rail ride's path with its stops.
#include <string>
#include <vector>

#include "city/city_data.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dronedata {

using Words = citydata::Words;

// --- Tags and names the components look for.
inline constexpr const char* kTagGround = "Zam";     // the ground: a drone touching it crashes
inline constexpr const char* kTagDamage = "Zam2";    // damaging zones the drone flies through
inline constexpr const char* kTagTank = "Tan";       // the tanks: a drone touching one is lost
inline constexpr const char* kTagDrone = "Player";   // the drone, as the tanks know it
inline constexpr const char* kTagWall = "Divar";     // a car reaching a wall is gone
inline constexpr const char* kTagBomb = "Bom";       // a car reaching a mine blows up
inline constexpr const char* kTagMissile = "Tir01";  // what breaks the billboard (the drone's bomb)
inline constexpr const char* kTagQuarry = "Atish2";  // what the pursuer chases (the cars)
inline constexpr const char* kJoystickName = "Variable Joystick";

// --- Preferences keys.
inline constexpr const char* kPrefStock = "Fpv";
inline constexpr const char* kPrefTab = "Tab";
inline constexpr const char* kPrefPanel = "Panel";
inline constexpr const char* kPrefAdsDate = "AdsDailyDate";
inline constexpr const char* kPrefAdsCount = "AdsDailyCount";

// --- The drone's flight.
constexpr int kDroneStock = 100;                  // drones per run of the app
constexpr float kFlightSpeed = 2.5f;              // units per second, whatever the stick's tilt
constexpr float kStickDeadZone = 0.1f;            // a stick tilt up to this hangs in place
constexpr float kPitchPerPixel = 0.2f;            // degrees of pitch per reference pixel of swipe
constexpr float kTurnPerPixel = 0.2f;             // degrees of turn per reference pixel of swipe
constexpr float kMinPitch = -30, kMaxPitch = 30;  // the nose never goes further up or down
constexpr float kLiftStep = 0.2f;                 // units the drone rises at each lift...
constexpr float kLiftPeriod = 1.0f;               // ...every second, the first a second after launch
constexpr float kZoneDamage = 0.25f;              // health lost in each damaging zone
constexpr float kRemoveAfterTank = 4.0f;          // seconds a drone that hit a tank stays
constexpr float kRemoveAfterGround = 1.0f;        // seconds a crashed drone stays
constexpr float kCrashPanelAfter = 2.0f;          // seconds from a crash to the next-drone panel
constexpr int kLoadingCount = 3;                  // the launch countdown shows 2, 1, 0...
constexpr float kLoadingStep = 1.0f;              // ...a second each
constexpr float kReloadSeconds = 2.0f;            // the bomb bay reloads in this time
constexpr float kBombLife = 6.0f;                 // seconds before a dropped bomb is cleared away
constexpr float kDroneRadius = 0.35f;
constexpr float kMotorClipSeconds = 2.0f;  // the motor's hum, looped

// --- The hub.
constexpr int kAdsPerDay = 2;           // rewarded adverts a calendar date
constexpr int kAdGlory = 3;             // glory for one advert...
constexpr float kAdRewardAfter = 3.0f;  // ...paid this long after the advert starts

// --- Props.
constexpr int kCarSpeed = 10;            // units per second, backwards along the car's x axis
constexpr float kCarSpawnGap = 1.0f;     // seconds between the spawner's cars
constexpr float kCarAfterBomb = 4.0f;    // a car hit by a mine burns this long
constexpr float kCarLifetime = 30.0f;    // safety net: a car that never meets a wall goes
constexpr float kTankBombFor = 1.0f;     // the first explosion lasts this long...
constexpr float kTankSmokeFor = 1.0f;    // ...the second this much longer...
constexpr float kTankWreckStays = 4.0f;  // ...and the wreck is cleared this much later
constexpr float kDetectRange = 15.0f;    // the pursuer sees quarry this far
constexpr float kAttackDistance = 2.0f;  // and stops this close
constexpr float kPursuerRethink = 0.2f;  // seconds between its choices of quarry
constexpr float kPursuerSpeed = 6.0f;    // units per second on the navigation mesh

// --- The field (world units; +Z is ahead of the launch point).
struct Piece {
    const char* name;
    sg::Vec3 position;
    sg::Vec3 size;
    sg::Color color;
    float yaw = 0;
};
constexpr sg::Vec3 kGroundSize{160, 1, 160};  // its top is at height 0
constexpr sg::Color kGroundColour{0.36f, 0.42f, 0.26f, 1};
constexpr sg::Color kSky = style::kSky;
constexpr sg::Vec3 kLaunchPoint{0, 4, -30};
constexpr sg::Vec3 kOverviewCamera{0, 18, -48};  // the second camera, looking over the field
constexpr float kOverviewPitch = 22;
const std::vector<sg::Vec3>& Tanks();
// Boxes the pursuer walks around: buildings and rocks; also obstacles of the navigation mesh.
const std::vector<Piece>& Obstacles();
// Damaging zones: translucent boxes in the air.
const std::vector<Piece>& DamageZones();

// The road: cars leave the spawner and drive toward -X (their backward x); the first lane ends
// at a wall, the second crosses a mine before its wall.
constexpr sg::Vec3 kSpawner{40, 0.6f, 20};
constexpr sg::Vec3 kCar1At{40, 0.6f, 18};  // first lane, world
constexpr sg::Vec3 kCar2Local{0, 0, 4};    // second lane, from the spawner
constexpr sg::Vec3 kCarSize{2.4f, 1.2f, 1.4f};
constexpr sg::Color kCar1Colour{0.75f, 0.20f, 0.15f, 1};
constexpr sg::Color kCar2Colour{0.20f, 0.35f, 0.75f, 1};
constexpr sg::Vec3 kWallAt{-40, 1.5f, 21};
constexpr sg::Vec3 kWallSize{1, 3, 12};
constexpr sg::Vec3 kMineAt{0, 0.6f, 24};
constexpr sg::Vec3 kMineSize{2, 1.2f, 2};
constexpr sg::Vec3 kPursuerAt{-10, 0.5f, 12};
constexpr sg::Vec3 kBillboardAt{-14, 3, 6};
constexpr sg::Vec3 kWindmillAt{14, 0, 4};

// --- The rail ride: the viewpoint's stops, in order, and where it starts.
constexpr sg::Vec3 kRailStart{-20, 3, -30};
const std::vector<sg::Vec3>& RailStops();
constexpr float kRailMoveSpeed = 3;     // units per second along the rail
constexpr float kRailRotateSpeed = 5;   // share of the turn toward the next stop per second
constexpr float kRailArrive = 0.1f;     // closer than this is arrived
constexpr float kRailTaskAfter = 0.2f;  // the task comes up this long after arriving
// The task at each stop: a marker sweeps along a bar; fire while it is inside the window.
constexpr float kClickerSweep = 1.5f;  // seconds from one end of the bar to the other
constexpr float kClickerWindowFrom = 0.4f, kClickerWindowTo = 0.6f;
constexpr float kClickerTimeOut = 6.0f;  // an unanswered task is lost after this
constexpr float kResultShownFor = 1.0f;  // the hit or miss card stays this long (whole seconds)

namespace text {
extern const Words kHubTitle, kHubAbout, kFly, kRailRide, kWatchAdvert, kOfferAbout, kWatch, kNotNow,
    kLimitReached, kOk, kToWordGame, kToHub, kToMenu, kDronesLeft, kNextDrone, kCrashed, kLaunching, kHealth,
    kDropBomb, kReload, kBackToHub, kAdvert, kRailAbout, kFire, kHit, kMiss, kRideOver, kGlory, kToAttack,
    kNeedGlory, kClose;
}  // namespace text

}  // namespace dronedata
