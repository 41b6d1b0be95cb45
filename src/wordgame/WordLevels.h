#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The word game's levels: one row per level, held in code, one table per language. Plain data
// with no engine dependency; the board's loader builds its level record from a row.
//
// Every letter and every answer is Persian in Arabic script, stored as UTF-8. A letter is one
// code point, so lengths, cells and comparisons count code points, never bytes. "آ" (U+0622)
// and "ا" (U+0627) are different letters; "ی" is U+06CC and "ک" is U+06A9.
struct WordRow {
    int level = 0;
    std::string letters;  // the keys, one letter an item, joined by "-": "ق-ف-س"
    std::string answers;  // the words in board order, joined by "-": "قفس-سقف"
    float timer = 0;      // seconds between two blasts on the board
};

// Language numbers, as the text pool uses them.
constexpr int kLangPersian = 0;
constexpr int kLangEnglish = 1;
constexpr int kLangArabic = 2;

// The table of a language: 0 Persian (levels 0 to 60); 1 and 2 share the other table (levels 0
// to 19 and 21 to 60, no row for 20). Any other number gives an empty table.
const std::vector<WordRow>& WordTable(int lang);

// The row of `level` in the table of `lang`, or null when that table has no such row.
const WordRow* FindWordRow(int lang, int level);

// Splits on "-" and keeps empty parts: "a--b" gives {"a", "", "b"} and "" gives {""}.
std::vector<std::string> SplitItems(std::string_view text);

// --- tracing ----------------------------------------------------------------------------------

// Whether `word` can be traced on `keys`: each code point of the word taken from a different
// key with exactly that text (code points as sg::utf8::Split cuts them). An empty word is never
// traced.
bool SpelledFromKeys(std::string_view word, const std::vector<std::string>& keys);

// --- the runner's table printer ---------------------------------------------------------------

// The language number of "fa", "en", "ar" or "0" to "2"; -1 for anything else.
int WordLanguageFromName(std::string_view name);

// Prints the table of `lang` one row a line: level, letters, answers and timer separated by
// tabs, the timer as its shortest decimal ("30", "15"). Unknown `lang` sets `error` to
// "unknown language X" and prints nothing.
bool PrintWordLevels(const std::string& lang, std::ostream& out, std::string& error);
