#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

// Small pieces that the word game's components share: the one tolerant way of reading the word
// game's saved numbers and the running language.
namespace word {

constexpr int kLevelCount = 61;      // levels 0 to 60
constexpr int kProgressEnd = 61;     // wordGameLevel once level 60 is won: every level open
constexpr int kFirstEnergy = 100;    // the energy of a first start
constexpr int kEnterNewCost = 5;     // energy taken by the next new level
constexpr int kEnterReplayCost = 2;  // energy taken by a replay
constexpr int kEnterMinEnergy = 5;   // the least energy with which any level opens

// What a won level pays on the way out: a new level (the next one to win) pays all of these, a
// replay only money and defence. Glory is paid only to a player who has glory (PaysGlory). The
// reward strips that the map shows on entering a level are written from these same numbers.
constexpr int kNewGold = 4;
constexpr int kNewMoney = 1000;
constexpr int kNewGlory = 25;
constexpr int kNewDefence = 5;
constexpr int kReplayMoney = 100;
constexpr int kReplayDefence = 1;

// The saved numbers as the word game reads them. Absent, empty or unreadable text gives the
// default and a log line naming the value; decimal text is cut to its whole part and text
// beyond 32 bits stays at the limit. Nothing is written back.
int WordGameLevel();  // clamped to 0..61 (a log line when it had to be), default 0
int Energy();         // default 100, its first-start value
int Gold();           // default 0
int Money();          // default 0
int DefToday();       // default 0
int HelperState();    // default 0
// Glory as a number when it has one; absent, empty or unreadable glory has none (the last two
// with a log line), and a reward then leaves it as it is.
std::optional<int> Glory();
// Whether a new level's reward pays glory: only into glory the player has (see Glory).
bool PaysGlory();

// An amount as a reward strip shows it: "+4", "-5", "0".
std::string Signed(int amount);

// The running game's language (TranslateMan::LangTypes) when it is 0, 1 or 2; any other number
// is logged, naming `who`, and read as 0 (Persian).
int Language(std::string_view who);

}  // namespace word
