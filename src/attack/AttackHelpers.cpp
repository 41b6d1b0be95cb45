/*
 * Holds the index check and the score steps that the missions share. A won operation is recorded
 * as passed first, then its points join the saved score, and only then is the score sent.
 */
#include "attack/AttackHelpers.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "scenekit/ScoreSender.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

namespace attack {

bool InRange(long long index, std::size_t size, std::string_view what) {
    if (index >= 0 && static_cast<unsigned long long>(index) < size) return true;
    // The size is made signed before 1 is taken off, so an empty list logs as 0..-1 and not as a
    // huge number.
    sg::Log::Write(std::string(what) + " " + std::to_string(index) + " is outside 0.." +
                   std::to_string(static_cast<long long>(size) - 1) + "; skipped");
    return false;
}

// With 4 passed, winning operation 2 leaves 4, and winning operation 5 gives 5.
int PassedAfterWin(int levelLast, int levelNumber) {
    return std::max(levelLast, levelNumber);
}

void RecordOperationWin(int levelNumber) {
    SaveAndLoad::LoadLevelLast();
    const int passed = SavedNumbers::Int(saved::LevelLast);
    const int after = PassedAfterWin(passed, levelNumber);
    if (after != passed) SavedNumbers::StoreInt(saved::LevelLast, after);
}

void SendScore(kit::ScoreSender* sender, std::string_view where) {
    SaveAndLoad::LoadUserName();
    // An absent or empty name ends the call before the sender is looked at, so nothing is logged.
    if (!SaveAndLoad::UserName || SaveAndLoad::UserName->empty()) return;
    if (sender)
        sender->UpdateScores();
    else
        sg::Log::Write("no score sender in the " + std::string(where) + "; the score goes up next time");
}

void CreditOperationWin(int levelNumber, int leaguePoints, kit::ScoreSender* sender, std::string_view where) {
    RecordOperationWin(levelNumber);
    SaveAndLoad::LoadScores();
    SavedNumbers::AddInt(saved::Scores, leaguePoints);
    SendScore(sender, where);
}

}  // namespace attack
