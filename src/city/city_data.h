#pragma once
#include <array>
#include <span>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "scenekit/SceneStyle.h"

// The city's content as data: its 62 buildings with their places, looks and prices, the five
// areas and their camera views, the decorations of the two looks, the event clips and the texts
// that the city shows besides the text pool. The scene builder (city_scene.cpp) turns this into
// objects; the content tests read it to check the price curve.
namespace citydata {

constexpr int kBuildingCount = 62;
constexpr int kAreaCount = 5;
constexpr int kEventKinds = 7;  // 0 one building, 1 the whole city, 2-5 raid groups, 6 the flag
// The event kinds by what they are (the map's EventObject and EventClip entries, MapMan::ExpType).
constexpr int kEventOneBuilding = 0;  // a single building demolished
constexpr int kEventWholeCity = 1;    // the whole city bombed (the opening story)
constexpr int kEventFirstRaid = 2;    // the smallest raid group; 3 to 5 are the larger ones
constexpr int kEventFlag = 6;         // the flag over a playable city
constexpr int kFirstBuilding = 5;     // the tutorial's first building
constexpr int kTownHall = 35;         // carries the flag of a playable city
constexpr int kIdleLevel = 10;        // the city level from which the city looks at peace
constexpr int kOpeningBlastArea = 2;  // the opening bombing lands on the city centre
// City levels that make the city raid stronger (groups of 2, 3, 4 then 5 kinds of enemies).
constexpr std::array<int, 4> kRaidLevels{2, 5, 10, 20};
// The city raid up to each of those levels, and past the last. The raid group is drawn from the
// event kinds lowGroup to highGroup (kEventFirstRaid to 5); enemies is how many fly, the
// countdown is in seconds of game time, and health is each enemy's: the gun's shot takes 5
// (TirMan::drone_hit), so 5 is one hit and 10 two.
struct RaidBand {
    int lowGroup, highGroup;
    int enemies;
    float seconds, health;
};
constexpr std::array<RaidBand, kRaidLevels.size() + 1> kRaidBands{{
    {kEventFirstRaid, 2, 2, 45, 5},
    {kEventFirstRaid, 3, 3, 60, 5},
    {kEventFirstRaid, 4, 4, 90, 5},
    {kEventFirstRaid, 5, 6, 150, 5},
    {kEventFirstRaid, 5, 6, 200, 10},
}};
// The smallest group flies this many more enemies than its band says once the city is past the
// first band: its drones are the easiest to shoot down.
constexpr int kFirstRaidExtraEnemies = 3;

// The opening story's single demolition lands on one of these sites (drawn at random); the level
// list it shows for a moment has them unbuilt (kStoryLevels).
constexpr std::array<int, 3> kStoryBlastSites{4, 6, 9};
extern const char* const kStoryLevels;

// Three-language text: Persian, English, Arabic.
using Words = style::Words;

// --- Buildings ---

enum class Kind {
    House,
    Apartments,
    Shop,
    Bakery,
    School,
    Clinic,
    Mosque,
    Library,
    Workshop,
    Factory,
    Bank,
    Hospital,
    Hotel,
    Bazaar,
    Cinema,
    RailwayStation,
    OfficeTower,
    TownHall,
    Stadium,
    WaterTower,
    FireStation,
    PoliceStation,
    PostOffice,
    University,
    Museum,
    Warehouse,
    PowerPlant,
    RadioStation,
};

// How a kind of building is put together from boxes, beyond its main body.
enum class Silhouette {
    Flat,     // a body with a roof slab
    Dome,     // a dome on the roof
    Minaret,  // a dome and a slender tower beside it
    Chimney,  // a tall chimney at the back
    Tower,    // a tall body with a narrower top storey
    Round,    // a tank on a round stem
    Stands,   // a low bowl of stands around a pitch
    Mast,     // a radio mast on the roof
};

struct KindInfo {
    Words name;
    Silhouette silhouette;
};
const KindInfo& InfoOf(Kind kind);

// One building of the city: its kind, its area, where it stands (x, z on the ground) and the
// size of its intact body. Everything else is worked out from its index.
struct BuildingRow {
    Kind kind;
    int area;
    float x, z;
    float width, depth, height;
};
// The city's buildings in index order: entry i is building i (its BuildingId and its entry in
// the saved level list).
std::span<const BuildingRow, kBuildingCount> Buildings();
sg::Vec3 BuildingPosition(int building);

// --- The price curve ---
// Each building has a rank: the tutorial's building 5 is rank 0, buildings 0-4 ranks 1-5, and
// every other building its own index. Prices grow by a tenth per rank; every number is whole so
// that money stays a whole number.

int Rank(int building);           // -1 outside 0..61
int BaseCost(int rank);           // firstCost_toCreate: 500 x 1.1^rank, to the nearest 50
int RequiredCityLevel(int rank);  // firstCityLevel_toCreate: rank / 3, rounded down
int IncomePerMinute(int rank);    // incomePerMin: cost / 250 rounded, at least 5
int MoneyReward(int rank);        // MoneyReward_forUp: cost / 5
int ExpReward(int rank);          // EXPReward_forUp: cost / 5, at least 200
// Six tiers of twelve ranks each (the last has two), for the colours of the intact look.
int Tier(int rank);

// --- Looks ---

sg::Color IntactColor(int tier);  // walls
sg::Color RoofColor(int tier);
constexpr sg::Color kWindowColor = style::kWindow;
constexpr sg::Color kRuinColor{0.34f, 0.32f, 0.30f, 1};
constexpr sg::Color kCharredColor{0.17f, 0.15f, 0.14f, 1};
constexpr sg::Color kGroundColor{0.60f, 0.56f, 0.44f, 1};
constexpr sg::Color kRoadColor = style::kRoad;
constexpr sg::Color kSeaColor{0.20f, 0.42f, 0.58f, 1};
// A ruin keeps this share of its building's height.
constexpr float kRuinHeight = 0.35f;

// --- Areas and cameras ---
// The camera rig looks down at 35 degrees. An area marker is where the rig stands to show its
// area; a site's camera point stands 12 up and 10 back from its building.

constexpr float kRigPitch = 35.0f;
constexpr float kAreaViewHeight = 22.0f;
constexpr sg::Vec3 kCameraPointOffset{0, 12, -10};

Words AreaName(int area);
// The ground point that an area's view is centred on (area 0 centres on the first building).
sg::Vec3 AreaCentre(int area);
// Where the rig stands to look at a ground point from a height at the rig's pitch.
sg::Vec3 ViewFrom(sg::Vec3 ground, float height);
sg::Vec3 AreaMarker(int area);
int AreaOf(int building);
// The rig's place when the city opens (the city centre) and the bounds of camera drags.
sg::Vec3 RigStart();
struct DragBounds {
    float minX, maxX, minZ, maxZ;
};
DragBounds RigDragBounds();
// The intro camera sees the whole city; the defence camera stands on the main square looking
// up at the sky over the guns.
sg::Vec3 IntroCameraPosition();
constexpr float kIntroCameraPitch = 35.0f;
sg::Vec3 DefenceCameraPosition();
constexpr float kDefenceCameraPitch = -12.0f;

// --- Decorations ---
// Every free crossing between the buildings of an area holds one war decoration and one peaceful
// one; the two looks never show together.

enum class WarDecor { Smoke, Rubble, WreckedCar, Crater };
enum class IdleDecor { Tree, Fountain, Flag };
struct DecorSpot {
    sg::Vec3 position;
    WarDecor war;
    IdleDecor idle;
};
std::span<const DecorSpot> DecorSpots();

// --- Events ---

// The clip played for each event kind, and the clips the city needs with their lengths.
const std::array<const char*, kEventKinds>& EventClips();
struct ClipRow {
    const char* name;
    float seconds;
};
std::span<const ClipRow> Clips();
constexpr const char* kButtonClip = "button";

// --- Rule numbers ---
// What the city's rules pay, charge and wait for. Currencies, glory, energy and league points
// are whole points; readiness is a percentage; times are seconds of game time.

// Experience: city level L is complete at kExpSpanBase + L x kExpSpanPerLevel points, so each
// level asks a thousand points more than the one before.
constexpr float kExpSpanBase = 1000;
constexpr float kExpSpanPerLevel = 1000;
float ExpSpan(int level);  // the experience that completes `level` (a negative level counts as 0)

// Glory for an upgrade: raising a ruin (level 0 to 1) is the city's big moment and pays the
// most; every later level of the same building pays less.
constexpr int kFirstBuildGlory = 80;
constexpr int kUpgradeGlory = 20;
constexpr int kUpgradeScore = 1;   // league points for every upgrade
constexpr int kUpgradeEnergy = 1;  // energy an upgrade takes (energy may go below 0)

// Defence readiness: each upgrade adds kUpgradeReadiness percent; at kReadinessFull the enemy
// answers and a defence mission is due.
constexpr int kUpgradeReadiness = 12;
constexpr int kReadinessFull = 100;

// The starting values of a new game: what the first start gives (before the opening), and what
// the opening's set-up writes once the city has been bombed.
constexpr int kFirstStartGold = 2;
constexpr int kNewGameMoney = 1200;
constexpr int kNewGameGold = 4;
constexpr int kNewGameGlory = 20;
constexpr int kFullEnergy = 100;  // the daily refill, and a new game's energy

// After a panel closes, taps reach the city again only this much later, so the tap that closed
// the panel does not also land on the building behind it.
constexpr float kInputReturnDelay = 0.2f;

// The guidance stage (HelperState) from which the city opens with the defence readiness bar
// instead of the intro camera: the player has seen the hub.
constexpr int kStageDefenceShown = 2;

// --- The opening and the tutorial, in seconds ---
constexpr float kIntroCameraFor = 3.0f;       // the whole-city view before the player's camera
constexpr float kOpeningBombingAfter = 7.0f;  // a new city stands intact this long, then is bombed
constexpr float kBombersHintFor = 3.5f;       // "bombers coming" stays up after the bombing starts
constexpr float kCityBombedAfter = 3.6f;      // the sad face once the blasts have done their work
constexpr float kSadFaceFor = 2.3f;           // then the city becomes playable
constexpr float kFirstPointerFor = 7.0f;      // the pointer at the first area's button
constexpr float kLevelUpHelperAfter = 0.3f;   // how levels work, after the first upgrade's effects
// Reward effects after an upgrade, one after the other under their top-bar items.
constexpr float kMoneyEffectAfter = 0.1f;
constexpr float kMedalEffectAfter = 0.3f;
constexpr float kStarEffectAfter = 0.5f;
constexpr float kLeagueEffectAfter = 0.6f;
// Defence mode: the top menus go just after the intro view would have, and the mission panel
// comes once the guns have been seen.
constexpr float kDefenceMenusHideAfter = 3.02f;
constexpr float kDefencePanelAfter = 8.0f;
// The random opening's defence mode hides the menus a moment later than the city start's does.
constexpr float kOptionMenusHideAfter = 3.03f;
// The readiness the random opening writes: far past full (kReadinessFull), so the mission stays due.
constexpr const char* kOptionReadiness = "1000";

// --- Texts that are not in the text pool ---

namespace text {
extern const Words kWaitingCity;     // help_start: before the bombing
extern const Words kBombersComing;   // help_Expload_Many
extern const Words kCityBombed;      // help_Expload_All
extern const Words kLevelUpHow;      // gg_Helper: how experience raises the city level
extern const Words kExpGained;       // gg_Helper's title after an upgrade that kept the level
extern const Words kOutOf;           // "X of Y"
extern const Words kTapsWait;        // a tap on the city while the glory invitation holds it
extern const Words kLeaveRaid;       // what leaving a raid before its end costs
extern const Words kBlastSettling;   // a tap on the city while a lost raid's demolition plays out
extern const Words kStoryHint;       // help_story
extern const Words kHarbourHint;     // help_kashti
extern const Words kTunnelHint;      // help_underGround
extern const Words kWordTent;        // WordGameTent
extern const Words kAircraftComing;  // gg_UiDef: a defence mission is due
extern const Words kDefenceWhen;     // gg_UiDefLater: when it comes, if not now
extern const Words kLater;           // its button
extern const Words kStoryButton, kHarbourButton, kTunnelButton, kTentButton;
extern const Words kGamesButton;  // the one way from the city to its small games and cards
extern const Words kGamesTitle;   // the panel it opens
}  // namespace text

}  // namespace citydata
