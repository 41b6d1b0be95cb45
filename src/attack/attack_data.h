#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "scenekit/SceneStyle.h"

// The attack campaign as data: its missiles and launch lines with their prices, the battle maps
// with their enemy buildings, jets, walls and enemy missile, the campaign groups, the timing bar,
// and the rule numbers of the missions, each named once with its unit. The scene builder
// (attack_scene.cpp) turns this into objects; the content tests check the maps against it.
namespace attackdata {

// Three-language text: Persian, English, Arabic.
using Words = style::Words;

// --- Rule numbers of a mission (seconds are game time) ---
constexpr float kOpeningShot = 11.0f;       // the opening camera shot before the mission menu
constexpr float kHelperShown = 10.0f;       // the hint under the menu
constexpr float kOutcomeDelay = 4.0f;       // a decided win or loss shows this much later
constexpr float kLeagueDelay = 2.0f;        // the league message after a decision
constexpr int kCampaignPrize = 1000;        // money x (map + 1) for a first campaign win
constexpr int kOperationPrize = 250;        // money x (map + 1) for an operation win
constexpr int kOperationGlory = 30;         // glory back for an operation win
constexpr int kOperationScores = 2;         // league points for an operation win
constexpr int kWinReadiness = 10;           // defence readiness for any win
constexpr int kMenuReadiness = 2;           // defence readiness for going back to the list
constexpr int kResourceGift = 200;          // money paid by a destroyed resource building
constexpr float kResourceGiftShown = 4.0f;  // how long the gift's number floats

// --- Aiming and strikes ---
constexpr float kDragStripPixels = 200;  // a drag creates its pointer only this low on the screen
constexpr float kPointerDistance = 50;   // the pointer floats this far along the aim ray
constexpr float kHoldToLock = 1.0f;      // seconds on one building to lock the aim
constexpr float kGenClearAfterLaunch = 0.3f;
constexpr float kGenClearAfterMiss = 1.3f;
constexpr float kPointerGoneAfterLift = 0.05f;
constexpr float kPointerGoneAfterRunOut = 0.01f;
constexpr float kZoomSpeed = 5.0f;                // fraction of the way per second
constexpr sg::Vec3 kZoomOffset{0, 3, -5};         // the camera's place before a locked building
constexpr float kZoomDoneDistance = 1.0f;         // zooming stops this close
constexpr sg::Vec3 kParkingPoint{270, 160, -82};  // where a landed missile waits, hidden
constexpr float kHideMissileAfterHit = 0.5f;      // the missile disappears this long after a hit
constexpr float kHitEffectShown = 3.9f;           // the hit effect's life
constexpr float kBannerSoundAfter = 1.0f;         // the success or loss banner's clip
constexpr float kBannerShown = 1.5f;              // the banner's life
constexpr float kBurstAfter = 0.75f;              // the missed missile's burst
constexpr float kMissEffectShown = 3.5f;          // the missed missile's effect
constexpr float kTurnDegreesPerSecond = 1000.0f;  // the enemy missile's turn rate

// --- The timing bar: the marker runs kBarSeconds; the green zone lies between two times ---
constexpr float kBarSeconds = 2.4f;
constexpr float kGreenFrom = 1.2f;
constexpr float kGreenTo = 1.75f;
constexpr float kBarWidth = 520;  // reference pixels

// --- Interceptors and the enemy missile ---
constexpr int kInterceptorPrice = 10;          // glory
constexpr float kFreeInterceptorAfter = 3.0f;  // one free interceptor per map, after this long
constexpr float kFirstEnemyLaunch = 20.0f;     // the enemy missile's first launch
constexpr float kImpactEffectShown = 3.0f;
constexpr float kJetDefaultSpeed = 2.0f;
constexpr float kJetWarningSeconds = 15.0f;  // the popup warns this long before a jet reaches its bomb
// A jet's size: long and wide enough to read and to keep a finger on while it flies; its aim box
// is taller and deeper than the fuselage, so that holding the aim on a moving jet is fair.
constexpr float kJetLength = 9.0f;
constexpr float kJetSpan = 7.0f;
constexpr sg::Vec3 kJetAimBox{kJetLength, 3.0f, 3.0f};

// --- Missiles and launch lines ---
constexpr int kMissileTypes = 5;
constexpr int kLaunchLines = 5;
enum Warhead { kHeavy = 0, kLight = 1 };

struct MissileRow {
    Words name;
    int warhead;     // kHeavy or kLight
    float speed;     // fraction of the remaining way per second
    int gloryPrice;  // per missile, for one map
    sg::Color color;
    float length;  // of the body, in world units
};
std::span<const MissileRow, kMissileTypes> Missiles();
// The money price of each launch line; line 0 comes with the game.
constexpr std::array<int, kLaunchLines> kLinePrices{0, 2000, 4000, 7000, 12000};
// The saved launch lines of a new player: line 0 owned.
constexpr const char* kDefaultLines = "1,0,0,0,0";

// --- Battle maps ---

struct TargetRow {
    float x, z;                  // on the ground
    float width, depth, height;  // the intact body
    int state;                   // starting damage state: negative armoured, 0 intact
    bool resource;               // destroying it pays the gift
};

// An enemy jet flying along x from startX toward a bomb object at bombX (either way); a target
// like the buildings. It flies in the sky above the buildings and below the map's top panel,
// where nothing hides it from the battle camera, from the moment the mission menu opens until it
// reaches the bomb (the view test walks every flight).
struct JetRow {
    float startX, z, height;
    float speed;
    float bombX;  // where the bomb object lies; a wall stands just past it
};

struct MapRow {
    Words name;
    std::vector<TargetRow> targets;
    std::vector<JetRow> jets;
    int freeMissiles;     // heavy missiles of type 0 that the map brings
    sg::Vec3 enemyStart;  // the enemy missile's launch point
    float enemyTimer;     // seconds between enemy launches
    float enemySpeed;     // its closing rate
    sg::Color ground;
};
const std::vector<MapRow>& Maps();
int MapCount();

// Where the missiles wait at the start, the player's base and the cameras, the same on every map.
constexpr sg::Vec3 kLaunchPad{0, 2, -24};
constexpr float kPadSpacing = 4;
constexpr sg::Vec3 kPlayerBase{0, 1, -14};
constexpr sg::Vec3 kBattleCamera{0, 28, -38};
// Tilted so that the whole field lies between the map's top panel and the missile menu, with
// the sky above the buildings open for the jets.
constexpr sg::Vec3 kBattleCameraEuler{22, 0, 0};
constexpr sg::Vec3 kOpeningCamera{-60, 45, 70};
constexpr sg::Vec3 kOpeningCameraEuler{30, 135, 0};
constexpr sg::Vec3 kWinCamera{30, 18, -20};
constexpr sg::Vec3 kWinCameraEuler{25, -40, 0};
constexpr sg::Vec3 kLossCamera{0, 10, -30};
constexpr sg::Vec3 kLossCameraEuler{10, 0, 0};

// Hits a target needs from one warhead, from its starting state to destroyed.
int HitsToDestroy(int state, int warhead);
// The missile's end point (the target object) lies this high above the ground: the body's middle.
float TargetCentreHeight(const TargetRow& t);

// --- The campaign list: four groups of positions, each on its own background ---
constexpr int kGroups = 4;
// The campaign maps won after which the list moves to the next group (the first three are used).
constexpr std::array<int, 3> kGroupThresholds{2, 4, 6};
// The height of each group's background in the scrolling list; the list scrolls to 1600, 3800
// and 5600, so the groups begin there.
constexpr std::array<float, kGroups> kGroupHeights{1600, 2200, 1800, 1400};
constexpr sg::Color kPassedGroup{0.35f, 0.36f, 0.34f, 1};
int GroupOf(int map);  // the group whose positions hold the map

// --- Sounds: clip names and lengths ---
constexpr const char* kPurchaseClip = "attack_purchase";
constexpr const char* kLockClip = "attack_lock";
constexpr const char* kLaunchClip = "attack_launch";
constexpr const char* kEnemyFlightClip = "attack_enemy_flight";
constexpr const char* kInterceptClip = "attack_intercept";
constexpr const char* kMissClip = "attack_miss";
std::string WinClip(int map);
std::string LossClip(int map);
std::vector<std::string> SuccessClips();
std::vector<std::string> FailClips();

// --- Texts outside the text pool ---
namespace text {
extern const Words kOperationsMap, kStore, kStart, kBack, kMenu, kWordGame, kRegionMap, kCountryMap, kClose,
    kInterceptors, kLine, kBuy, kDestroyed, kTargets, kWon, kLost, kPrize, kBackToList, kHit, kMissed, kHelp,
    kHelpBody, kHint, kLeagueBefore, kLeagueAfter, kStoreHint, kGroup, kPosition, kOlderGame, kPlayed,
    kJetWarningBefore, kJetWarningAfter;
// What leaving a mission before its outcome costs: the campaign's, with what a map being won
// keeps of this try, and the operation's.
extern const Words kLeaveCampaign, kLeaveKeepsDamage, kLeaveOperation;
}  // namespace text

}  // namespace attackdata
