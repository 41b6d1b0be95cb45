#pragma once
#include <string>
#include <string_view>
#include <vector>

// Bonus words: an everyday Persian word that a trace spells from a level's keys without being
// one of its answers. The board shows it for a moment; it never fills a row and never ends the
// level. Each (level, word) pair counts once ever, and every tenth word counted pays a gold.
namespace word {

// --- the list -----------------------------------------------------------------------------------

// The list as written: words separated by white space (WordBonusList.cpp).
std::string_view BonusWordText();

// The list's words in their written order, repeats kept (the content checker reports them).
const std::vector<std::string>& BonusWordList();

// Whether `word` is on the list (exact text, as the answers are compared).
bool IsBonusWord(std::string_view word);

// The words of the list that `keys` spell, each key used at most once, leaving out `answers`,
// in list order.
std::vector<std::string> BonusWordsFor(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& answers);
// The same over another list (the content checker's fixtures); repeats of the list count once.
std::vector<std::string> BonusWordsFor(const std::vector<std::string>& list,
                                       const std::vector<std::string>& keys,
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
