#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "city/city_data.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

// The content and the rule numbers of two of the city's small games: the colour reward game
// (catch the lit item of the main colour before the clock runs out) and the tunnel game (paid
// steps along a path under the city). The scene builders (colour_game_scene.cpp,
// tunnel_scene.cpp) turn the content into objects; the components read the rule numbers.
// Times are seconds of game time; gold, money, energy and glory are whole points.
namespace smallgames {

using citydata::Words;

// --- The colour reward game: rules ---

constexpr int kColourGamePrice = 1;             // gold for one game
constexpr float kColourGameSeconds = 40.0f;     // the clock of a new game, and a full bar
constexpr float kFirstTurnAfter = 1.0f;         // the start press's gold animation, then the first turn
constexpr float kFirstLightingAfter = 2.0f;     // a turn shows its colour and prize this long before lighting
constexpr float kDarkGap = 0.5f;                // every item is dark this long between two lightings
constexpr float kNextTurnAfter = 2.0f;          // the pause after a hit, with the clock standing still
constexpr float kStartLitFor = 1.0f;            // how long an item stays lit at the start of a game
constexpr float kLitShorterPerHit = 0.07f;      // every hit makes the lighting this much shorter...
constexpr float kLitShortensWhileAbove = 0.1f;  // ...while it is longer than this (it ends at 0.09 s)
constexpr float kClockEndsBelow = 0.1f;         // the game is over once the clock falls below this

// The prize of a turn: a die of kPrizeDieSides faces; one face gives gold, one gives time, the
// others money.
constexpr int kPrizeDieSides = 8;
constexpr int kGoldFace = 2;
constexpr int kTimeFace = 3;
// Prize kinds, as the game numbers them (0: no turn running).
constexpr int kPrizeMoney = 1;
constexpr int kPrizeGold = 2;
constexpr int kPrizeTime = 3;
constexpr int kMoneyPrizeMin = 70, kMoneyPrizeMax = 199;  // money, both ends included
constexpr int kGoldPrize = 1;
constexpr int kTimePrizeMin = 5, kTimePrizeMax = 14;  // seconds added to the clock

// --- The colour reward game: content ---

// The colours the main item and the lit items take; four, so that one lighting in four matches.
std::span<const sg::Color> ItemColours();
constexpr sg::Color kDarkItem{0.13f, 0.15f, 0.16f, 1};  // an unlit item
constexpr int kItemCount = 8;                           // two rows of four
// Where the items stand on the board, seen by the game's camera (world units from the board's
// centre; +y up).
std::span<const sg::Vec3, kItemCount> ItemPlaces();
constexpr sg::Vec3 kMainItemPlace{-2.2f, 3.6f, 0};
constexpr float kMainItemSize = 2.6f;
constexpr float kItemSize = 2.2f;
constexpr sg::Vec3 kPrizePicturePlace{1.4f, 3.6f, 0};
constexpr sg::Vec3 kPrizeAmountPlace{3.9f, 3.6f, 0};
// The prize pictures by kind: entry 0 money, 1 gold, 2 time.
std::span<const char* const, 3> PrizePictures();
constexpr sg::Color kPrizeTint{0.98f, 0.86f, 0.35f, 1};
// The board stands far above the city so that its camera sees nothing of the city.
constexpr sg::Vec3 kBoardPlace{0, 400, 0};
constexpr sg::Vec3 kBoardCameraOffset{0, 0.4f, -12};
constexpr sg::Color kBoardBackground{0.08f, 0.10f, 0.14f, 1};
constexpr sg::Color kBoardColour{0.20f, 0.23f, 0.27f, 1};

// Sounds: the start press, a turn's start, and each lighting.
constexpr const char* kStartClip = "coin";
constexpr const char* kTurnClip = "success";
constexpr const char* kLightingClip = "pop";
// Their lengths, for a clip table that lacks them.
std::span<const citydata::ClipRow> ColourClips();

// --- The tunnel game: rules ---

// The next step costs kFirstStepGold + kGoldPerStepTaken x steps taken (10, 12, 14, ...).
constexpr int kFirstStepGold = 10;
constexpr int kGoldPerStepTaken = 2;
constexpr int kStepEnergy = 2;            // energy for every step (energy may go below 0 elsewhere, not here)
constexpr int kStepGlory = 10;            // glory for every step
constexpr float kStepRewardFor = 2.0f;    // the reward card after a step
constexpr float kLeaveTunnelFor = 2.98f;  // the camera's way back up to the city

// --- The tunnel game: content ---

// One step of the path: where its dot lies on the tunnel floor and whether it is a milestone
// (every fifth step). Entry 0 is the start, marked from the beginning.
struct PathStep {
    sg::Vec3 place;  // from the tunnel's origin
    bool milestone;
};
constexpr int kPathSteps = 31;  // the start and thirty steps
std::span<const PathStep, kPathSteps> TunnelPath();
constexpr const char* kDotName = "dots";           // the path's small dots...
constexpr const char* kMilestoneName = "big dot";  // ...and its milestones, by the names the game looks for
constexpr sg::Color kDotAhead{0.45f, 0.45f, 0.42f, 1};
constexpr sg::Color kDotTaken{0, 1, 0, 1};  // the green of a step taken
constexpr sg::Color kMilestoneTint{0.98f, 0.80f, 0.25f, 1};
constexpr const char* kMilestoneAhead = "ring";
constexpr const char* kMilestoneReached = "star";  // spSuc
constexpr float kDotSize = 1.0f, kMilestoneSize = 2.2f;

// The tunnel lies under the city's west edge, below its entrance, so that leaving it is a climb
// straight up to the entrance.
constexpr sg::Vec3 kTunnelOrigin{-60, -60, 4};
constexpr float kTunnelLength = 90;  // the floor, east to west; the path takes the middle 54
// From the tunnel's origin. Written for left-to-right reading, where the glory panel stands on
// the right: the camera stands east of the middle so the path clears it; for right-to-left
// reading its x is mirrored.
constexpr sg::Vec3 kTunnelCameraOffset{5, 34, -26};
constexpr float kTunnelCameraPitch = 52.0f;
constexpr sg::Color kTunnelBackground{0.05f, 0.05f, 0.06f, 1};
constexpr sg::Color kTunnelFloor{0.30f, 0.26f, 0.21f, 1};
constexpr sg::Color kTunnelWall{0.22f, 0.19f, 0.16f, 1};
constexpr sg::Color kLampColour{1.0f, 0.85f, 0.50f, 1};
// The city camera comes back looking at the tunnel's entrance, from the height of an area view.
sg::Vec3 CityViewOfEntrance(sg::Vec3 entrance);

// --- Texts ---
// A text in `language` with its "{}" marks filled by the numbers in order, so that a text never
// states a rule number of its own.
std::string Filled(const Words& words, int language, std::initializer_list<long long> numbers);

namespace text {
extern const Words kColourButton;  // the way in, in the city's extras
extern const Words kColourTitle;
extern const Words kColourHow;     // how to play
extern const Words kColourPrice;   // what a game costs: {} seconds, {} gold
extern const Words kColourPrizes;  // the prize pictures explained
extern const Words kColourStart;
extern const Words kColourTimeLeft;
extern const Words kColourOver;  // the result panel's title
extern const Words kColourWon;   // before the winnings
extern const Words kColourAgain;
extern const Words kMoneyWord, kGoldWord, kSecondsWord, kEnergyWord, kGloryWord;
extern const Words kTunnelEnter;  // the tunnel card's button
extern const Words kTunnelTitle;
extern const Words kTunnelHow;       // {} energy, {} glory a step
extern const Words kTunnelSteps;     // before the steps taken
extern const Words kTunnelNextStep;  // before the price
extern const Words kTunnelAdvance;
extern const Words kTunnelStepDone;  // the reward card: {} glory
extern const Words kTunnelLeave;
}  // namespace text

}  // namespace smallgames
