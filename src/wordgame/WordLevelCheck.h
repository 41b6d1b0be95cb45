#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "wordgame/WordLevels.h"
#include "wordgame/WordVerdicts.h"

// The content checker of the word levels: every rule a row must keep to be playable on the
// board, the shape of the Persian table, and the exact differences of the English/Arabic table
// from it, and the reviewed table of every word the levels' keys spell. Each problem is one line
// of text; no problems means the tables are good.

using WordSet = std::unordered_set<std::string>;

// A row whose keys leave exactly `count` of its answers untraceable.
struct UntraceableRow {
    int level;
    int count;
};

// Adds the words of a list file to `words`. One word a line; a first line that is only a count
// is skipped, "/flags" after a word and "#" comments are dropped, blank lines are ignored (so
// both the system dictionary and the allow-list read the same way). False with `error` set when
// the file cannot be read.
bool ReadWordList(const std::string& path, WordSet& words, std::string& error);

// Rules of every row of any table, `table` naming it in the messages: levels ascending and
// 0 to 60; keys that are single Persian letters, 3 to 7 of them; 2 to 10 answers of 2 to 5
// letters, none empty or repeated; a positive timer; each answer in `known` (when given) and
// spelled from the keys. `untraceable` lists the rows where some answers may not be spelled
// from the keys, each with the exact number of such answers.
std::vector<std::string> CheckWordRows(const std::vector<WordRow>& rows, const std::string& table,
                                       const WordSet* known,
                                       const std::vector<UntraceableRow>& untraceable = {});

// The shape of the Persian table: its levels, keys and answers per level, total, timers, the
// rows every build shares word for word, and the count of rows whose first answer uses every key.
std::vector<std::string> CheckPersianShape(const std::vector<WordRow>& persian);

// The English/Arabic table against the Persian one: the same rows but for the listed
// differences, each checked exactly.
std::vector<std::string> CheckVariantTable(const std::vector<WordRow>& variant,
                                           const std::vector<WordRow>& persian, const std::string& table);

// --- the reviewed table of spellable words ------------------------------------------------------

// Finds the words of a list that a set of keys spells.
class SpellIndex {
  public:
    explicit SpellIndex(const WordSet& words);
    // The words of 2 letters or more that `keys` spell, each key used at most as often as it
    // appears, in Persian alphabetical order.
    std::vector<std::string> Spelled(const std::vector<std::string>& keys) const;

  private:
    // The words by their letters sorted: a word and its anagrams share one entry.
    std::unordered_map<std::string, std::vector<std::string>> byLetters_;
};

// Whether `a` comes before `b` in the Persian alphabet (آ ا ب پ ت ... ی), letter by letter.
bool PersianBefore(const std::string& a, const std::string& b);

// A set of keys that the board plays: each row of the Persian table, then each row of the
// English/Arabic table whose keys no Persian row has.
struct KeySet {
    std::string name;  // "fa level 7", "en/ar level 22"
    std::string letters;
};
std::vector<KeySet> PlayedKeySets(const std::vector<WordRow>& persian, const std::vector<WordRow>& variant);

// Every word the key sets spell, each once, with the first key set that spells it.
struct Spellable {
    std::string word;
    std::size_t keySet;  // index into the key sets
};
std::vector<Spellable> SpellableWords(const std::vector<KeySet>& keySets, const SpellIndex& index);

// The table against the words the key sets spell: one problem per word without a verdict
// ("unjudged: ..." naming the first level whose keys spell it), per word no level spells, and
// per answer of the tables that the table refuses.
std::vector<std::string> CheckVerdictTable(const word::VerdictTable& table,
                                           const std::vector<KeySet>& keySets, const SpellIndex& index,
                                           const std::vector<WordRow>& persian,
                                           const std::vector<WordRow>& variant);

// Reads the table of spellable words from a file: false with a problem when the file cannot be
// read; a line that cannot be read is a problem "spellable words line N: ..." and is left out.
bool ReadVerdictTableFile(const std::string& path, word::VerdictTable& table,
                          std::vector<std::string>& problems);

// The table written anew: its header, then one section per key set with the words that set is
// the first to spell, in alphabetical order. Verdicts and notes are kept; a word without a line
// gets the verdict "?"; a word no level spells is left out and named in `dropped`.
std::string WriteVerdictTable(const word::VerdictTable& table, const std::vector<KeySet>& keySets,
                              const SpellIndex& index, std::vector<std::string>* dropped = nullptr);

// How many words of the table the keys of each row allow as bonus words (its answers left out),
// one figure per row in table order.
struct BonusFigure {
    int level;
    int words;
};
std::vector<BonusFigure> BonusWordFigures(const std::vector<WordRow>& rows, const word::VerdictTable& table);

// The rules of the rows over the given tables (no dictionary, no table of spellable words).
std::vector<std::string> CheckWordTables(const std::vector<WordRow>& persian,
                                         const std::vector<WordRow>& english,
                                         const std::vector<WordRow>& arabic, const WordSet* known);

// The files the whole check reads.
struct WordCheckFiles {
    std::string dictionary;  // the Persian dictionary, one word form a line
    std::string allowList;   // the answers the dictionary lacks
    std::string table;       // the reviewed table of spellable words
};
// All of the above over the game's tables and the table of spellable words in `files` (a file
// that cannot be read is a problem too).
std::vector<std::string> CheckWordTables(const WordCheckFiles& files);
