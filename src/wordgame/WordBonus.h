#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "wordgame/WordVerdicts.h"

// Bonus words: a real Persian word (judged common or rare in the reviewed table) that a trace
// spells from a level's keys without being one of its answers. The board shows it for a moment;
// it never fills a row and never ends the level. Each (level, word) pair counts once ever, and every tenth
// word counted pays a gold.
namespace word {

// --- the words ---------------------------------------------------------------------------------

// Whether the reviewed table takes `word` (judged common or rare; exact text, as the answers are
// compared).
bool IsBonusWord(std::string_view word);

// The words that `keys` spell, each key used at most as often as it appears, that the game's
// table takes, leaving out `answers`, in table order.
std::vector<std::string> BonusWordsFor(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& answers);
// The same over another table (the content checker's fixtures).
std::vector<std::string> BonusWordsFor(const VerdictTable& table, const std::vector<std::string>& keys,
                                       const std::vector<std::string>& answers);

// --- what the player has found --------------------------------------------------------------------

constexpr int kBonusWordsPerGold = 10;

// Kept in the preferences: the total of counted words under "BonusWords", and the words of
// level N under "BonusWords.N", joined by "-" in the order found.
inline constexpr std::string_view kBonusTotalKey = "BonusWords";
std::string BonusLevelKey(int level);

int BonusWordTotal();
std::vector<std::string> BonusWordsFound(int level);
bool BonusWordCounted(int level, std::string_view word);

// Counts `word` for `level`: false, with nothing changed, when that pair is already counted.
// Otherwise adds it to the level's words and to the total, saves the preferences, and when the
// total reaches a multiple of kBonusWordsPerGold adds one gold (saved at once like every
// payment). `paid` (when given) tells whether this word paid.
bool CountBonusWord(int level, const std::string& word, bool* paid = nullptr);

}  // namespace word
