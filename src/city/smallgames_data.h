#pragma once
#include <span>

#include "city/city_data.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

// The content of two of the city's small games: the daily prize (glory paid per day of a streak,
// the day tiles and the building that grows with the streak) and the archive (its chain of goals
// with their gold rewards). The panels' builder (small_panels.cpp) turns this into objects.
namespace smalldata {

using citydata::Words;

// --- The daily prize ---

// Glory paid by each day of a streak: entry k is what the (k+1)-th claim in a row pays. A streak
// longer than the list pays the last entry every day after it (a week of daily claims keeps
// paying the week's best prize).
std::span<const int> DailyPrizes();

// One piece of the building that the streak raises on the panel, a box in the panel's own
// layout (written for left-to-right reading; x 0 is the middle of the building's plot).
struct BuildingPiece {
    const char* name;
    sg::Vec2 pos;
    sg::Vec2 size;
    sg::Color color;
};
// One piece per day of the list, in the order the days add them.
std::span<const BuildingPiece> DailyBuildingPieces();

// The day bar shows how much of today has passed: the hour over this many hours, so that it
// never quite fills before tomorrow's prize.
constexpr float kDayBarHours = 24.01f;
// The congratulation after a claim stays this long (seconds of game time).
constexpr float kPrizeShowFor = 4.0f;

// The day tiles: a day already taken, the day a claim pays now, the day the next claim will
// pay, and the days further on.
constexpr sg::Color kTileTaken{0.22f, 0.42f, 0.28f, 1};
constexpr sg::Color kTileToday{0.85f, 0.62f, 0.20f, 1};
constexpr sg::Color kTileNext{0.30f, 0.36f, 0.46f, 1};
constexpr sg::Color kTileLater{0.12f, 0.15f, 0.14f, 1};

// --- The archive ---

// What a goal tests, by the saved value it reads. The numbers are the archive's goal ids.
enum class Goal : int {
    CityLevel = 0,
    Money = 1,
    Glory = 2,
    Videos = 3,
    WordLevels = 4,
    LeaguePoints = 5,
    CampaignMaps = 6,
    Operations = 7,
};

// One scenario of the chain: its text, the goal it tests, the threshold the value must reach,
// and the gold its collection pays.
struct ArchiveRow {
    Words text;
    Goal goal;
    int threshold;
    int gold;
};
// The chain, in order; ArchiveNumber is the index of the scenario the player is on.
std::span<const ArchiveRow> ArchiveChain();

// The "gold collected" panel stays this long after a collection (seconds of game time).
constexpr float kRewardPanelFor = 4.0f;

// --- Texts that are not in the text pool ---

namespace text {
extern const Words kDay;            // "Day" before a tile's or a view's day number
extern const Words kClaim;          // the claim button
extern const Words kTodaysPrize;    // the claim view's caption
extern const Words kNextPrize;      // the waiting view's caption: the day of the next prize
extern const Words kDayPassed;      // the caption of the waiting view's day bar
extern const Words kComeBack;       // the waiting view: what to do now
extern const Words kPrizeTaken;     // the congratulation's title
extern const Words kYourGlory;      // before the glory number
extern const Words kStreakRule;     // how the streak works
extern const Words kStore;          // the way to the store
extern const Words kArchiveButton;  // the archive's way in, among the extras
extern const Words kArchiveTitle;   // the archive panel's title
extern const Words kNotYet;         // btn01
extern const Words kCollect;        // btn02
extern const Words kGoldCollected;  // the after-prize panel
extern const Words kGold;           // after a gold amount
extern const Words kChainFinished;  // the text once every scenario is collected
}  // namespace text

}  // namespace smalldata
