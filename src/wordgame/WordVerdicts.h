#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The reviewed table of spellable words (src/wordgame/data/spellable_words.txt): every word
// that the keys of some word level can spell and that the Persian dictionary holds, each judged
// once by a Persian reader. The game takes the words judged common or rare as bonus words and
// refuses the rest; check_word_levels keeps the table complete. Plain data with no engine
// dependency, so the content tool reads it the same way the game does.
namespace word {

enum class Verdict {
    Unjudged,   // "?": the content tool added it; a reader has still to judge it
    Common,     // a word a reader uses or meets every day
    Rare,       // a real word a reader knows but meets seldom
    NotAWord,   // not a word on its own (a stem, an ending, a spelling Persian does not use)
    Offensive,  // vulgar
};

// The verdict as the table writes it: "?", "common", "rare", "not-a-word", "offensive".
const char* VerdictName(Verdict verdict);
// The verdict a name stands for; false for any other text.
bool VerdictFromName(std::string_view name, Verdict& verdict);
// Whether the game takes a word so judged: common and rare words are bonus words.
bool IsTaken(Verdict verdict);

struct JudgedWord {
    std::string word;
    Verdict verdict = Verdict::Unjudged;
    std::string note;  // why, where it helps a reviewer ("personal ending"); may be empty
    int line = 0;      // the line of the table it was read from; 0 when made in code
};

class VerdictTable {
  public:
    // The comment lines before the first word or section, kept as written (each with its "\n").
    std::string header;

    const std::vector<JudgedWord>& Words() const { return words_; }
    // The entry of `word`, or null.
    const JudgedWord* Find(std::string_view word) const;
    // Adds an entry; false (and nothing added) when the word has one already.
    bool Add(JudgedWord entry);

  private:
    std::vector<JudgedWord> words_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Reads the table's text: "#" starts a comment line, and every other non-blank line is a word,
// its verdict and an optional note, separated by white space. A line that cannot be read, or a
// word listed a second time, is left out with a problem "line N: ..." in `problems`.
VerdictTable ReadVerdictTable(std::string_view text, std::vector<std::string>& problems);

// The table built into the game, as text, and read once (a problem in it is logged once and
// the line left out, so a bad line never takes more than itself).
std::string_view SpellableWordsText();
const VerdictTable& GameVerdicts();
// The verdict of `word` in the game's table; Unjudged for a word the table does not hold.
Verdict VerdictOf(std::string_view word);

}  // namespace word
