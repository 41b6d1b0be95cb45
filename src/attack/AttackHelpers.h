#pragma once
#include <cstddef>
#include <string_view>

// Small pieces that the attack components share.
namespace attack {

// Whether `index` addresses one of `size` entries; an index from the server, a saved file or
// the scene that does not gets one log line naming `what`, and the caller skips its step.
bool InRange(long long index, std::size_t size, std::string_view what);

// The hub's operations passed after winning operation `levelNumber` (its id, from 1): the count
// rises to that id and never falls, so playing an operation already passed again unlocks
// nothing, and only the next row after the won one opens.
int PassedAfterWin(int levelLast, int levelNumber);
// Loads the saved LevelLast, raises it by the rule above and saves it when it changed. Every
// hub mission (attack and defence) records its win through this.
void RecordOperationWin(int levelNumber);

}  // namespace attack
