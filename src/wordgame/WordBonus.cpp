/*
 * Picks bonus words out of a verdict table and keeps the player's finds in the preferences. Each
 * level's joined list decides whether a word is new, while one total across all levels decides
 * when gold is paid. Counting therefore reads the list first, then writes list and total together,
 * and pays last.
 */
#include "wordgame/WordBonus.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/device/Prefs.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "wordgame/WordLevels.h"

namespace word {

bool IsBonusWord(std::string_view word) {
    return !word.empty() && IsTaken(VerdictOf(word));
}

std::vector<std::string> BonusWordsFor(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& answers) {
    return BonusWordsFor(GameVerdicts(), keys, answers);
}

std::vector<std::string> BonusWordsFor(const VerdictTable& table, const std::vector<std::string>& keys,
                                       const std::vector<std::string>& answers) {
    std::vector<std::string> out;
    for (const JudgedWord& entry : table.Words()) {
        if (!IsTaken(entry.verdict)) continue;
        // Answers fill rows, so they are left out here even when the table takes them.
        if (std::find(answers.begin(), answers.end(), entry.word) != answers.end()) continue;
        if (SpelledFromKeys(entry.word, keys)) out.push_back(entry.word);
    }
    return out;
}

std::string BonusLevelKey(int level) {
    return std::string(kBonusTotalKey) + "." + std::to_string(level);
}

int BonusWordTotal() {
    // A negative saved total reads as 0, which keeps the remainder test for gold on counts from 0
    // up.
    return std::max(0, sg::Prefs::GetInt(kBonusTotalKey, 0));
}

std::vector<std::string> BonusWordsFound(int level) {
    const std::string text = sg::Prefs::GetString(BonusLevelKey(level));
    if (text.empty()) return {};
    std::vector<std::string> words = SplitItems(text);
    // A damaged entry ("a--b") loses only its empty parts.
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
    return words;
}

bool BonusWordCounted(int level, std::string_view word) {
    const std::vector<std::string> found = BonusWordsFound(level);
    return std::find(found.begin(), found.end(), word) != found.end();
}

bool CountBonusWord(int level, const std::string& word, bool* paid) {
    // Cleared before any early return, so a refused or repeated word never leaves an old true
    // behind.
    if (paid) *paid = false;
    // "-" joins the saved words, so a word holding one could never be read back as itself.
    if (word.empty() || word.find('-') != std::string::npos) {
        sg::Log::Write("bonus word: \"" + word + "\" cannot be kept");
        return false;
    }
    std::vector<std::string> found = BonusWordsFound(level);
    if (std::find(found.begin(), found.end(), word) != found.end()) return false;
    found.push_back(word);
    std::string joined;
    // The separator goes before every word but the first: "a" and "b" become "a-b". This relies on
    // the list holding no empty words.
    for (const std::string& w : found) joined += (joined.empty() ? "" : "-") + w;
    const int total = SavedNumbers::AddClamped(BonusWordTotal(), 1);
    sg::Prefs::SetString(BonusLevelKey(level), joined);
    sg::Prefs::SetInt(kBonusTotalKey, total);
    // A failed save does not undo the count: the word still returns true and can still pay.
    if (!sg::Prefs::Save()) sg::Log::Write("bonus word: the count is kept for this session only");
    // The total is at least 1 here, so 0 never pays; going from 9 to 10 pays, from 10 to 11 does
    // not.
    if (total % kBonusWordsPerGold == 0) {
        SavedNumbers::AddInt(saved::gold, 1);
        if (paid) *paid = true;
    }
    return true;
}

}  // namespace word
