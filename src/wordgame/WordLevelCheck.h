#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "wordgame/WordLevels.h"

// The content checker of the word levels: every rule a row must keep to be playable on the
// board, the shape of the Persian table, and the exact differences of the English/Arabic table
// from it. Each problem is one line of text; no problems means the tables are good.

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

// The bonus word list: every word 2 to 5 Persian letters long, in `dictionary` (the system
// dictionary alone: the allow-list is for answers), and listed once.
std::vector<std::string> CheckBonusWords(const std::vector<std::string>& list, const WordSet& dictionary);

// How many words of `list` the keys of each row allow as bonus words (its answers left out),
// one figure per row in table order.
struct BonusFigure {
    int level;
    int words;
};
std::vector<BonusFigure> BonusWordFigures(const std::vector<WordRow>& rows,
                                          const std::vector<std::string>& list);

// All of the above over the given tables.
std::vector<std::string> CheckWordTables(const std::vector<WordRow>& persian,
                                         const std::vector<WordRow>& english,
                                         const std::vector<WordRow>& arabic, const WordSet* known);

// All of the above over the game's tables and its bonus word list, with the dictionary and the
// allow-list read from the given files (a file that cannot be read is a problem too).
std::vector<std::string> CheckWordTables(const std::string& dictionaryPath, const std::string& allowListPath);
