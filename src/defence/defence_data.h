#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "scenekit/SceneStyle.h"

// The defence mission's content: the wave table, where aircraft enter the sky, the stationary
// jets, the gun's limits, the bullets of each defence tool and the panels' words. Every number
// carries its unit and the reason it has the value it has.
namespace defencedata {

using Words = style::Words;

// Flight behaviours, in the order of the enemy type's values.
constexpr int kStraight = 0, kZigzag = 1, kShooter = 2, kKamikaze = 3, kDefensive = 4;

// One wave. `types` and `styles` are read together: entry i is the i-th aircraft.
struct WaveRow {
    int count;                // kills needed to win
    float health;             // each aircraft's health (a tool-0 bullet takes 25)
    float speed;              // world units per second
    std::vector<int> types;   // behaviour of each aircraft
    std::vector<int> styles;  // look of each aircraft (child index), one per aircraft spawned
    float shootCooldown;      // seconds between a shooter's shots
    float attackDistance;     // world units: where a shooter stops and fires
    float zigzagDistance;     // swing, as a share of the heading
    float zigzagSpeed;        // radians per second
    float bulletSpeed;        // world units per second of the aircraft's bullets
    int jetShowNumber;        // stationary jets shown with the wave
};

// The city's seven waves, by the player's level (capped at the last).
std::span<const WaveRow> CityWaves();
// The hardest city wave the player's level reaches: the seventh. A table with more waves keeps
// those beyond it out of the city's reach.
constexpr int kHardestCityWave = 6;
// The hub's waves, one per operation map, by the map number.
std::span<const WaveRow> HubWaves();

// --- The mission's rule numbers (seconds are game time) ---
constexpr float kTimeBetweenWaves = 5.0f;   // the breath before the first aircraft
constexpr float kSpawnGap = 8.0f;           // seconds between two aircraft of a wave
constexpr float kHelpSeconds = 6.66f;       // the help card stays this long
constexpr float kOutcomeTimeScale = 0.01f;  // the world nearly stops behind an outcome panel
constexpr int kWinGold = 1;                 // the win exit pays this much gold
constexpr int kLossMoney = 300;             // the loss exit costs this much money
constexpr int kOperationScores = 3;         // league points of a won hub operation
constexpr int kDecoysPerAircraft = 2;       // decoys that enter with each aircraft

// --- Aircraft ---
constexpr int kLookCount = 3;                  // looks of an aircraft template (a wave shows one)
constexpr float kJetHealth = 150.0f;           // a stationary jet takes six tool-0 hits
constexpr float kJetBulletSpeed = 16.0f;       // its bullets are slow enough to meet in the air
constexpr float kDefaultMoveSpeed = 5.0f;      // units per second
constexpr float kKamikazeStartFactor = 2.0f;   // a kamikaze's first second
constexpr float kKamikazeChargeFactor = 4.0f;  // and from then on
constexpr float kKamikazeChargeDelay = 1.0f;   // seconds
constexpr float kJetFirstShot = 3.0f, kJetShotPeriod = 6.6f;  // stationary jets
constexpr float kDefensiveFirstShot = 5.15f, kDefensiveShotPeriod = 10.2f;
constexpr float kAircraftRadius = 3.7f;  // half the diagonal of an aircraft's collider (5 x 2 x 5)
// Aircraft that fly at the gun (straight, zigzag, kamikaze) come no nearer than this and hold
// there: far enough that the gun camera is never inside one and its wings do not fill the view
// (about a sixth of the view's height), near enough to be the easiest shot in the sky.
constexpr float kParkDistance = 20.0f;
constexpr float kFallLife = 4.0f;            // a shot-down aircraft is gone after this many seconds
constexpr float kFlightPathSeconds = 12.0f;  // one loop of a flown path (defensive, decoys)
// Decoys fly the same paths this many times as wide: they need not stay within the gun's reach.
constexpr float kDecoySwing = 2.0f;
constexpr int kFlightPaths = 5;  // the "go" paths 1..5

// Offsets from the entry point along flown path `go` (1..5), one loop, in world units; the
// path stays within kFlightPathReach of its entry, so a path that enters inside the aim cone
// stays inside it.
std::vector<sg::Vec3> FlightPath(int go);
constexpr float kFlightPathReach = 5.0f;

// --- Bullets ---
constexpr float kEnemyBulletDamage = 10.0f;  // ten hits end the gun
constexpr float kEnemyBulletReach = 0.6f;    // world units: a hit
constexpr float kEnemyBulletLife = 10.0f;
constexpr float kBulletRotateSpeed = 50.0f;  // slerp rate per second of both homing bullets
constexpr float kPlayerBulletReach = 2.5f;
constexpr float kPlayerBulletLife = 2.0f;
constexpr float kPlayerBulletFade = 1.5f;  // a spent bullet goes this long after its hit
constexpr float kShotDownBlood = -100.0f;  // Blood of a shot-down aircraft
constexpr float kFallingBlood = -30.0f;    // below this an aircraft is already falling

// The defence tools' bullets: damage per hit, by the tool level (the saved tool number).
// Tool 0 needs four hits on a first-wave aircraft; each better tool saves about one hit.
constexpr float kToolDamage[] = {25.0f, 34.0f, 50.0f, 100.0f};
constexpr int kToolCount = 4;
sg::Color ToolColor(int tool);

// --- The gun ---
constexpr float kGunHealth = 100.0f;
constexpr float kSensitivity = 2.0f;  // degrees per drag unit
constexpr float kDragUnit = 0.1f;     // drag units per reference pixel: 30 degrees of yaw = 150 px
constexpr float kSmoothSpeed = 5.0f;
constexpr float kMinYaw = -20.0f, kMinPitch = -60.0f;  // degrees
constexpr float kMaxYaw = 10.0f, kMaxPitch = 20.0f;
constexpr float kStartPitch = -12.0f;     // the gun starts looking a little above the horizon
constexpr float kShootDistance = 100.0f;  // reach of the aim ray
constexpr float kFireCooldown = 0.1f;     // seconds: ten shots a second at most
constexpr float kBulletSpeed = 50.0f;
constexpr float kAimFov = 47.0f, kRestFov = 48.6f;  // degrees
constexpr float kFlashSeconds = 0.1f;               // the crosshair's firing look
constexpr float kFireEffectSeconds = 1.0f;
constexpr float kManualTurnSpeed = 5.0f;     // the manual gun: degrees per drag unit per second
constexpr float kManualBulletSpeed = 50.0f;  // one unit per physics step: it cannot pass a bullet
const sg::Vec3 kGunPosition{0, 1.5f, 0};
const sg::Vec3 kCameraOffset{0, 0.6f, 0.6f};  // the gun camera sits above and ahead of the breech

// --- Drawing order ---
constexpr int kCityCanvasOrder = 10;
constexpr int kHubCanvasOrder = 20;   // above the hub's own canvases (10 at most), below settings
constexpr float kHubCameraDepth = 5;  // the gun camera draws over the hub's camera while shown

// Where aircraft enter the sky, and the stationary jets; each inside the aim cone and the
// aim ray's reach.
std::span<const sg::Vec3> SpawnPoints();
std::span<const sg::Vec3> JetPoints();

// True when a world point can be aimed at: yaw and pitch from the gun camera within the gun's
// limits and the distance within the aim ray's reach.
bool InAimCone(sg::Vec3 point, float margin = 0);

namespace text {
extern const Words kKills, kWinTitle, kWinExit, kWinExitHub, kLossTitle, kLossExit, kQuit, kHelpTitle, kHelp,
    kHideHelp, kNoWave, kNoWaveExit, kGloryBack, kHealth, kManualGun, kManualOn;
// What leaving a battle costs: before and after the money it takes, and what the hub's adds.
extern const Words kLeaveCostBefore, kLeaveCostAfter, kLeaveCostHub;
}  // namespace text

}  // namespace defencedata
