#pragma once
#include <cstddef>
#include <string_view>

namespace kit {
class ScoreSender;
}

// Small pieces that the attack components share.
namespace attack {

// Whether `index` addresses one of `size` entries; an index from the server, a saved file or
// the scene that does not gets one log line naming `what`, and the caller skips its step.
bool InRange(long long index, std::size_t size, std::string_view what);

// The hub's operations passed after winning operation `levelNumber` (its id, from 1): the count
// rises to that id and never falls, so playing an operation already passed again unlocks
// nothing, and only the next row after the won one opens.
int PassedAfterWin(int levelLast, int levelNumber);
// Loads the saved LevelLast, raises it by the rule above and saves it when it changed.
void RecordOperationWin(int levelNumber);

// The score goes to the server for a signed-in player (a saved name that is not empty) through
// `sender`; without a sender it goes up next time, as a log line naming `where` says.
void SendScore(kit::ScoreSender* sender, std::string_view where);
// The steps after a won hub operation, the same for the attack and the defence mission: the
// operation counts as passed (RecordOperationWin), its league points are added to the saved
// score, and the score is sent (SendScore).
void CreditOperationWin(int levelNumber, int leaguePoints, kit::ScoreSender* sender, std::string_view where);

}  // namespace attack
