/*
 * Checks the word levels' tables and the table of spellable words, gathering each broken rule as a
 * line of text instead of stopping at the first. The file-based CheckWordTables reads the
 * dictionary and the allow-list into one set, then has the other CheckWordTables test the Persian,
 * English and Arabic rows. Each table passes row by row through CheckWordRows; the Persian one is
 * then held to fixed totals and rows, and the other two are compared with it. For the spellable
 * words, SpellIndex groups the known words by their sorted letters, so the words a level's keys
 * can spell are found by trying each choice of keys. CheckVerdictTable and WriteVerdictTable both
 * work from that list, so what the one demands is what the other writes.
 */
#include "wordgame/WordLevelCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

#include "platform/base/NumberText.h"
#include "platform/base/Utf8.h"
#include "wordgame/WordBonus.h"

namespace {

// Levels run from 0 to 60, so a full table has 61 rows.
constexpr int kLastLevel = 60;
constexpr int kMinKeys = 3, kMaxKeys = 7;                // the board has 7 keys
constexpr int kMinAnswers = 2, kMaxAnswers = 10;         // and 10 answer rows
constexpr std::size_t kMinLetters = 2, kMaxLetters = 5;  // of 5 cells each

// The 32 letters of the Persian alphabet and the alef with madda. Anything else (Arabic yeh
// or kaf, ZWNJ, tatweel, vowel marks, Latin text) cannot be typed on the board's keys.
bool IsPersianLetter(std::string_view point) {
    // Built once, on the first call. The lookup is for one whole code point: an empty string or
    // two letters together count as no letter.
    static const WordSet letters = {"ا", "آ", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د",
                                    "ذ", "ر", "ز", "ژ", "س", "ش", "ص", "ض", "ط", "ظ", "ع",
                                    "غ", "ف", "ق", "ک", "گ", "ل", "م", "ن", "و", "ه", "ی"};
    return letters.count(std::string(point)) > 0;
}

// "U+064A" for a well-formed point, else the bytes in hex, so a message shows what is wrong
// with text that looks right on screen.
std::string Describe(std::string_view point) {
    // Room for the longest piece written at a time: "U+10FFFF" takes 8 characters and "byte D9"
    // takes 7, plus the terminator.
    char buf[16];
    const sg::utf8::Sequence seq = sg::utf8::First(point);
    // Text holding more than its first code point also goes to the hex branch, since naming only
    // the first point would hide the rest.
    if (seq.length == 0 || seq.length != point.size()) {
        std::string hex;
        for (std::size_t i = 0; i < point.size(); ++i) {
            // Without the cast, a byte above 7F could be a negative char and print as FFFFFFD9
            // instead of D9. The two bytes D9 8A come out as "byte D9 8A" in hex.
            std::snprintf(buf, sizeof buf, "%s%02X", i ? " " : "byte ", static_cast<unsigned char>(point[i]));
            hex += buf;
        }
        return hex;
    }
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(seq.codePoint));
    return buf;
}

// The first code point of `text` that is not a Persian letter, or empty when there is none.
std::string FirstForeign(std::string_view text) {
    for (const std::string& point : sg::utf8::Split(text))
        if (!IsPersianLetter(point)) return point;
    return {};
}

// The string ends at written.ptr, so it does not depend on a terminator in buf.
std::string Seconds(float value) {
    char buf[32];
    const auto written = sg::ToChars(buf, buf + sizeof buf, value);
    return std::string(buf, written.ptr);
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Where(const std::string& table, int level) {
    return table + " level " + std::to_string(level) + ": ";
}

// Returns the first row with this level, or null when there is none, so callers test the result
// before using it. The pointer leads into the caller's vector and holds only while that vector is
// unchanged.
const WordRow* RowOf(const std::vector<WordRow>& rows, int level) {
    for (const WordRow& row : rows)
        if (row.level == level) return &row;
    return nullptr;
}

// Looks at the first answer only: it must have as many letters as there are keys and be spelled
// from them. قفس on ق-ف-س counts, 3 letters for 3 keys; آینده on level 59 does not, 5 letters for
// 6 keys.
bool UsesEveryKey(const WordRow& row) {
    const std::vector<std::string> keys = SplitItems(row.letters);
    const std::string first = SplitItems(row.answers).front();
    return sg::utf8::Count(first) == keys.size() && SpelledFromKeys(first, keys);
}

// Puts a list back into the tables' own form, with "-" between items, so that it can be compared
// with a row's text.
std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "-" : "") + items[i];
    return text;
}

// Whether `shorter` is `longer` with some items left out, the rest in the same order.
bool IsOrderedSubset(const std::vector<std::string>& shorter, const std::vector<std::string>& longer) {
    // The index of the next item still to be met in the longer list. For A-C in A-B-C it goes 0,
    // 1, 1, 2 and reaches the end; for C-A it stops at 1, as no A follows the C. Equal lists pass
    // too, so a caller that wants something left out must compare the sizes.
    std::size_t at = 0;
    for (const std::string& item : longer)
        if (at < shorter.size() && shorter[at] == item) ++at;
    return at == shorter.size();
}

// Takes its own copy of the list, so the caller's Persian items stay as they were, and changes
// every item equal to `from`.
std::vector<std::string> Replaced(std::vector<std::string> items, std::string_view from,
                                  std::string_view to) {
    for (std::string& item : items)
        if (item == from) item = to;
    return items;
}

// --- the shape of the Persian table -----------------------------------------------------------

int ExpectedKeys(int level) {
    // Levels 0 to 3 have 3 keys, level 9 has 4, the eight levels listed have 6 and the remaining
    // ones 5. A new key in a Persian row therefore needs a change here as well.
    if (level <= 3) return 3;
    if (level == 9) return 4;
    for (int six : {7, 19, 21, 22, 44, 46, 48, 59})
        if (level == six) return 6;
    return 5;
}

// The Persian timers in seconds. Whole numbers this small are exact in a float, so
// CheckPersianShape can compare them with !=.
float ExpectedTimer(int level) {
    if (level == 53 || level == 56 || level == 58 || level == 60) return 10;
    if (level == 59) return 15;
    return 30;
}

// Totals over all the Persian rows. Adding or removing one answer changes the first, and a new
// first answer may change the second, so an intended edit of the table has to update these too.
constexpr int kPersianAnswers = 387;
constexpr int kRowsUsingEveryKey = 48;
constexpr int kUsualAnswerCount = 7;

// Rows that stay exactly as written: the first levels, the row of ten answers, the last rows,
// and level 20, which the other builds play as level 30.
const WordRow kFixedRows[] = {
    {0, "ق-ف-س", "قفس-سقف", 30},
    {1, "پ-و-ل", "پول-پل-لپ-پلو", 30},
    {5, "آ-س-ی-ا-ب", "آسیاب-آسیا-آسیب-اسب-سیب", 30},
    {6, "گ-ل-و-ل-ه", "گلوله-لوله-هلو-گلو", 30},
    {15, "ب-ا-ت-ر-ی", "باتری-بار-تار-یار-ربات-تایر-تیر-تاب-ترب-تبر", 30},
    {20, "ک-ب-و-ت-ر", "کبوتر-برکت-تبر-کور-ترک", 30},
    {53, "خ-ر-ب-ز-ه", "خربزه-خبره-برزخ-خبر-خزر", 10},
    {59, "آ-ی-ن-د-ا-ه", "آینده-ناهید-دانه-دهان-هدی-آینه-دنیا-هند", 15},
    {60, "ا-س-ک-ل-ه", "اسکله-هلاک-کاسه-کلاس-کلاه-سکه-کال", 10},
};

// --- the English/Arabic table -----------------------------------------------------------------

constexpr int kMissingVariantLevel = 20;  // no row in these builds
// Level 30 in these builds is compared with the keys and answers of Persian level 20, while its
// timer is compared with Persian level 30.
constexpr int kBorrowingLevel = 30;       // plays the Persian level 20
// Counts only rows that go through the default case of CheckVariantTable; the levels with a case
// of their own are not part of it.
constexpr int kShortenedRows = 24;        // list fewer answers than the Persian rows
// Level 21 reaches this limit: it keeps 4 of 9 answers, leaving out 5.
constexpr int kMaxLeftOut = 5;
const char* const kLamb = "بره";  // added to levels 25 and 53
// The six Persian keys of level 59 with a second ا, which makes 7, the most the board takes.
const char* const kVariant59Keys = "آ-ا-ی-ن-د-ا-ه";
// Four keys under the unchanged Persian answers of level 12. Five of those answers cannot be
// spelled from them, which is why CheckWordTables lists the level with a count of 5.
const char* const kVariant12Keys = "ف-ل-ت-ر";

}  // namespace

// Adds to `words` without clearing it, so calling it for two files gives the union of both. When
// the file cannot be opened it sets `error`, leaves `words` alone and returns false.
bool ReadWordList(const std::string& path, WordSet& words, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read word list " + path;
        return false;
    }
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The text after '#' is a comment. It is cut before the spaces are trimmed, so that "word
        // # note" ends as "word" without trailing blanks.
        line = line.substr(0, line.find('#'));
        // Drops what follows a slash, as in the affix flags of a Hunspell dictionary: "word/AB"
        // gives "word".
        line = line.substr(0, line.find('/'));
        // The file is opened in binary mode, so a line ending in CR LF still carries its '\r'
        // here; left in place, it would make every such word differ from the table's answers.
        const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (!line.empty() && isSpace(line.back())) line.pop_back();
        std::size_t lead = 0;
        while (lead < line.size() && isSpace(line[lead])) ++lead;
        line.erase(0, lead);
        // A first line of digits alone is the entry count that heads such a dictionary, not a
        // word. Only the first line is treated so; digits further down are kept as a word.
        const bool isCount = first && !line.empty() && std::all_of(line.begin(), line.end(), [](char c) {
                                 return c >= '0' && c <= '9';
                             });
        first = false;
        if (!line.empty() && !isCount) words.insert(line);
    }
    return true;
}

// Checks what each row must satisfy by itself, in whichever table it stands. With `known` null the
// dictionary test is skipped and the others still run. `untraceable` names the rows that hold
// answers their keys cannot spell, and how many.
std::vector<std::string> CheckWordRows(const std::vector<WordRow>& rows, const std::string& table,
                                       const WordSet* known, const std::vector<UntraceableRow>& untraceable) {
    std::vector<std::string> problems;
    if (rows.empty()) problems.push_back(table + ": the table has no rows");
    // One below the first level, so that level 0 passes the test for rising numbers.
    int previous = -1;
    for (const WordRow& row : rows) {
        const std::string at = Where(table, row.level);
        if (row.level < 0 || row.level > kLastLevel)
            problems.push_back(at + "level number outside 0 to " + std::to_string(kLastLevel));
        if (row.level <= previous) problems.push_back(at + "out of order or listed twice");
        // Keeps the highest level so far, so one misplaced row does not lower the bar. For levels
        // 0, 5, 3, 4 both 3 and 4 are reported; taking the last level instead would let 4 through.
        previous = std::max(previous, row.level);

        const std::vector<std::string> keys = SplitItems(row.letters);
        const int keyCount = static_cast<int>(keys.size());
        if (keyCount < kMinKeys || keyCount > kMaxKeys)
            problems.push_back(at + std::to_string(keyCount) + " keys; the board takes " +
                               std::to_string(kMinKeys) + " to " + std::to_string(kMaxKeys));
        for (const std::string& key : keys) {
            // The tests go from coarse to fine so that a key gets one message: empty, then not
            // exactly one valid code point, then a single letter of another alphabet. The same
            // letter on two keys is allowed, as level 59 of the other builds needs it.
            if (key.empty())
                problems.push_back(at + "empty key in " + Quote(row.letters));
            else if (sg::utf8::Count(key) != 1 || !sg::utf8::IsValid(key))
                problems.push_back(at + "key " + Quote(key) + " is not a single letter");
            else if (!IsPersianLetter(key))
                problems.push_back(at + "key " + Quote(key) + " (" + Describe(key) +
                                   ") is not a Persian letter");
        }

        const std::vector<std::string> answers = SplitItems(row.answers);
        const int answerCount = static_cast<int>(answers.size());
        if (answerCount < kMinAnswers || answerCount > kMaxAnswers)
            problems.push_back(at + std::to_string(answerCount) + " answers; the board takes " +
                               std::to_string(kMinAnswers) + " to " + std::to_string(kMaxAnswers));
        // How many answers of this row its keys may fail to spell; 0 for a row not listed.
        int allowed = 0;
        for (const UntraceableRow& u : untraceable)
            if (u.level == row.level) allowed = u.count;
        // Answers that the keys cannot spell are collected first, because whether they are a
        // problem depends on their number for the whole row.
        std::vector<std::string> cannotTrace;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const std::string& answer = answers[i];
            if (answer.empty()) {
                problems.push_back(at + "empty answer in " + Quote(row.answers));
                continue;
            }
            // Searches only the answers before this one, so the first copy of a word passes and
            // each later copy is reported.
            if (std::find(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(i), answer) !=
                answers.begin() + static_cast<std::ptrdiff_t>(i)) {
                problems.push_back(at + "answer " + Quote(answer) + " listed twice");
                continue;
            }
            const std::string foreign = FirstForeign(answer);
            if (!foreign.empty()) {
                problems.push_back(at + "answer " + Quote(answer) + " has " + Describe(foreign) +
                                   ", which is not a Persian letter");
                // An answer with a foreign letter is not in a form the further tests can judge, so
                // it gets this one message and is not counted among the untraceable ones.
                continue;
            }
            // Counts letters, not bytes: a Persian letter takes two bytes in UTF-8, so a
            // five-letter answer has a size() of 10.
            const std::size_t length = sg::utf8::Count(answer);
            if (length < kMinLetters || length > kMaxLetters)
                problems.push_back(at + "answer " + Quote(answer) + " has " + std::to_string(length) +
                                   " letters; the board takes 2 to 5");
            if (known && known->count(answer) == 0)
                problems.push_back(at + "answer " + Quote(answer) +
                                   " is in neither the dictionary nor the allow-list");
            if (!SpelledFromKeys(answer, keys)) cannotTrace.push_back(answer);
        }
        // An ordinary row names each answer it cannot spell. A listed row must miss by exactly its
        // count: with 5 allowed, 4 is reported as well as 6, so the list cannot go stale when keys
        // or answers change.
        if (allowed == 0) {
            for (const std::string& answer : cannotTrace)
                problems.push_back(at + "answer " + Quote(answer) + " cannot be spelled from the keys " +
                                   Quote(row.letters));
        } else if (static_cast<int>(cannotTrace.size()) != allowed) {
            problems.push_back(at + std::to_string(cannotTrace.size()) +
                               " answers cannot be spelled from the keys; this row has exactly " +
                               std::to_string(allowed));
        }

        // Both tests are needed: NaN <= 0 is false and infinity is above 0, so the comparison
        // alone would accept them.
        if (!std::isfinite(row.timer) || row.timer <= 0)
            problems.push_back(at + "the timer must be a positive number of seconds");
    }
    return problems;
}

// Holds the Persian table to its known form as a whole: one row per level, the keys and timer of
// each level, the totals, and the rows that must stay word for word.
std::vector<std::string> CheckPersianShape(const std::vector<WordRow>& persian) {
    std::vector<std::string> problems;
    const std::string table = "fa";
    for (int level = 0; level <= kLastLevel; ++level)
        if (!RowOf(persian, level)) problems.push_back(Where(table, level) + "no row");
    // The loop above finds gaps, but RowOf stops at the first match and misses a repeated level.
    // With all levels present and level 5 twice, it is the size of 62 that shows it.
    if (persian.size() != static_cast<std::size_t>(kLastLevel + 1))
        problems.push_back(table + ": " + std::to_string(persian.size()) + " rows; levels 0 to " +
                           std::to_string(kLastLevel) + " take one each");

    int total = 0, usingEveryKey = 0;
    std::map<int, int> rowsWithCount;
    for (const WordRow& row : persian) {
        const std::string at = Where(table, row.level);
        const int keys = static_cast<int>(SplitItems(row.letters).size());
        if (keys != ExpectedKeys(row.level))
            problems.push_back(at + std::to_string(keys) + " keys; this level has " +
                               std::to_string(ExpectedKeys(row.level)));
        if (row.timer != ExpectedTimer(row.level))
            problems.push_back(at + "timer " + Seconds(row.timer) + " s; this level blasts every " +
                               Seconds(ExpectedTimer(row.level)) + " s");
        const int answers = static_cast<int>(SplitItems(row.answers).size());
        total += answers;
        ++rowsWithCount[answers];
        if (UsesEveryKey(row)) ++usingEveryKey;
    }

    if (total != kPersianAnswers)
        problems.push_back(table + ": " + std::to_string(total) + " answers in all; the table has " +
                           std::to_string(kPersianAnswers));
    if (usingEveryKey != kRowsUsingEveryKey)
        problems.push_back(table + ": the first answer uses every key in " + std::to_string(usingEveryKey) +
                           " rows; the table has " + std::to_string(kRowsUsingEveryKey));
    const auto usual = rowsWithCount.find(kUsualAnswerCount);
    // When no row has 7 answers this is 0, and any other count then fails the comparison below.
    const int usualRows = usual == rowsWithCount.end() ? 0 : usual->second;
    for (const auto& [count, rows] : rowsWithCount) {
        // A tie fails too, since 7 must be strictly the most common count.
        if (count != kUsualAnswerCount && rows >= usualRows) {
            problems.push_back(table + ": " + std::to_string(rows) + " rows with " + std::to_string(count) +
                               " answers; 7 answers must be the most common count");
            // One message is enough. The map is ordered, so it names the smallest count that
            // breaks the rule.
            break;
        }
    }
    // Passes over a missing row, which the loop at the top has already reported.
    const auto expectCount = [&](int level, int count) {
        const WordRow* row = RowOf(persian, level);
        if (row && static_cast<int>(SplitItems(row->answers).size()) != count)
            problems.push_back(Where(table, level) + "has " +
                               std::to_string(SplitItems(row->answers).size()) + " answers; it has " +
                               std::to_string(count));
    };
    // These two levels hold the ends of the allowed range: level 0 has the fewest answers a row
    // may have, 2, and level 15 the most, 10.
    expectCount(0, kMinAnswers);
    expectCount(15, kMaxAnswers);
    if (const WordRow* row = RowOf(persian, 3); row && SplitItems(row->answers).front() != "شک")
        problems.push_back(Where(table, 3) + "the first answer is \"شک\"");

    // The keys and answers are compared as text, so even a changed order of the same words counts
    // as a difference.
    for (const WordRow& fixed : kFixedRows) {
        const WordRow* row = RowOf(persian, fixed.level);
        if (row &&
            (row->letters != fixed.letters || row->answers != fixed.answers || row->timer != fixed.timer))
            problems.push_back(Where(table, fixed.level) + "differs from the fixed row " +
                               Quote(fixed.letters) + " / " + Quote(fixed.answers));
    }
    return problems;
}

// Compares one of the other builds' tables with the Persian one. Each row must repeat its Persian
// row apart from the changes set out here for its level, so an edit to a Persian row usually has
// to be carried over to the other tables too.
std::vector<std::string> CheckVariantTable(const std::vector<WordRow>& variant,
                                           const std::vector<WordRow>& persian, const std::string& table) {
    std::vector<std::string> problems;
    for (int level = 0; level <= kLastLevel; ++level) {
        const bool present = RowOf(variant, level) != nullptr;
        if (level == kMissingVariantLevel && present)
            problems.push_back(Where(table, level) + "this build has no row for level 20");
        if (level != kMissingVariantLevel && !present) problems.push_back(Where(table, level) + "no row");
    }

    int shortened = 0;
    for (const WordRow& row : variant) {
        const int level = row.level;
        const WordRow* base = RowOf(persian, level == kBorrowingLevel ? kMissingVariantLevel : level);
        // Without a Persian row there is nothing to compare with, and a row for level 20 has been
        // reported above, so neither is examined further.
        if (!base || level == kMissingVariantLevel) continue;
        const std::string at = Where(table, level);
        const std::vector<std::string> answers = SplitItems(row.answers);
        const std::vector<std::string> baseAnswers = SplitItems(base->answers);
        const std::vector<std::string> baseKeys = SplitItems(base->letters);
        // Uses the Persian row of the same level, not `base`. The two differ only for level 30,
        // whose keys and answers come from level 20 but whose timer is its own.
        if (const WordRow* same = RowOf(persian, level); same && row.timer != same->timer)
            problems.push_back(at + "the timer differs from the Persian row");

        // Compares the text as written, so the keys must also stand in the expected order.
        const auto expectKeys = [&](const std::string& keys) {
            if (row.letters != keys)
                problems.push_back(at + "keys " + Quote(row.letters) + " should be " + Quote(keys));
        };
        const auto expectAnswers = [&](const std::vector<std::string>& list) {
            if (answers != list)
                problems.push_back(at + "answers " + Quote(row.answers) + " should be " + Quote(Join(list)));
        };
        // The Persian keys without their آ. The levels that use it keep all the Persian answers,
        // so the word that needs the آ can no longer be spelled; CheckWordTables allows levels 19
        // and 44 one such answer each.
        const auto withoutMadda = [&]() {
            std::vector<std::string> keys;
            int madda = 0;
            for (const std::string& key : baseKeys) {
                if (key == "آ")
                    ++madda;
                else
                    keys.push_back(key);
            }
            if (madda != 1) problems.push_back(at + "the Persian row needs exactly one \"آ\" key");
            return keys;
        };
        // Asked before a word is replaced. If the Persian row has lost the word, Replaced would
        // change nothing and the answers would be measured against a wrong list, so this reports
        // the cause and the comparison is skipped.
        const auto baseHas = [&](std::string_view word) {
            const bool has = std::find(baseAnswers.begin(), baseAnswers.end(), word) != baseAnswers.end();
            if (!has) problems.push_back(at + "the Persian row has no answer " + Quote(word));
            return has;
        };

        switch (level) {
            case kBorrowingLevel:
                expectKeys(base->letters);
                expectAnswers(baseAnswers);
                break;
            case 25:
            case 53: {
                expectKeys(base->letters);
                if (std::find(baseAnswers.begin(), baseAnswers.end(), kLamb) != baseAnswers.end())
                    problems.push_back(at + "the Persian row already lists \"بره\"");
                // Takes one بره out of a copy and expects the Persian answers to remain, in order.
                // Where بره stands in the row does not matter, but a second copy would be left
                // over and make the lists differ.
                std::vector<std::string> rest = answers;
                const auto lamb = std::find(rest.begin(), rest.end(), kLamb);
                if (lamb == rest.end())
                    problems.push_back(at + "adds \"بره\" to the Persian answers");
                else
                    rest.erase(lamb);
                if (rest != baseAnswers)
                    problems.push_back(at + "apart from \"بره\", the answers should be " +
                                       Quote(base->answers));
                break;
            }
            case 22: {
                std::vector<std::string> keys = baseKeys;
                // The key is about to turn from آ into ا, which must happen exactly once and must
                // not give the level two ا keys.
                if (std::count(keys.begin(), keys.end(), "آ") != 1 ||
                    std::count(keys.begin(), keys.end(), "ا") != 0)
                    problems.push_back(at + "the Persian row needs one \"آ\" key and no \"ا\"");
                expectKeys(Join(Replaced(keys, "آ", "ا")));
                // The answer changes together with the key, so that it can still be spelled: آرنج
                // needs the آ that this level no longer has.
                if (baseHas("آرنج")) expectAnswers(Replaced(baseAnswers, "آرنج", "ارنج"));
                break;
            }
            case 59:
                expectKeys(kVariant59Keys);
                // Only هدی gives way to دین; the other answers keep their places.
                if (baseHas("هدی")) expectAnswers(Replaced(baseAnswers, "هدی", "دین"));
                break;
            case 12:
                expectKeys(kVariant12Keys);
                expectAnswers(baseAnswers);
                break;
            case 19:
            case 44:
                expectKeys(Join(withoutMadda()));
                expectAnswers(baseAnswers);
                break;
            default: {
                expectKeys(base->letters);
                // An unchanged list is fine on the levels without a case of their own, except on
                // level 21, which must be shortened. It leaves here without being counted.
                if (answers == baseAnswers) {
                    if (level == 21) problems.push_back(at + "keeps 4 of the Persian row's 9 answers");
                    break;
                }
                // Both sizes are cast before subtracting, because unsigned sizes would wrap: a row
                // with 6 answers over a Persian 5 must give -1 and fail the test below, not a huge
                // number.
                const int leftOut = static_cast<int>(baseAnswers.size()) - static_cast<int>(answers.size());
                if (leftOut < 1 || leftOut > kMaxLeftOut || answers.size() < kMinAnswers ||
                    !IsOrderedSubset(answers, baseAnswers)) {
                    problems.push_back(
                        at + "answers " + Quote(row.answers) +
                        " should be the Persian answers or 1 to 5 of them left out, in order: " +
                        Quote(base->answers));
                    break;
                }
                if (level == 21 && (baseAnswers.size() != 9 || answers.size() != 4))
                    problems.push_back(at + "keeps 4 of the Persian row's 9 answers");
                // Reached only by a row that is a proper shortening. One that breaks the rule
                // above is not counted, so it can also bring out the message about the total.
                ++shortened;
            }
        }
    }
    if (shortened != kShortenedRows)
        problems.push_back(table + ": " + std::to_string(shortened) +
                           " rows list fewer answers than the Persian rows; " +
                           std::to_string(kShortenedRows) + " do");
    return problems;
}

// --- the reviewed table of spellable words ------------------------------------------------------

namespace {

constexpr std::size_t kMinSpelled = 2;  // a single key is a tap, not a word

// The Persian alphabet in its order, the alef with madda first.
int AlphabetRank(const std::string& point) {
    // Filled once by the lambda, on the first call. The ranks are needed because code points do
    // not follow the Persian order: پ, for one, is U+067E and would sort after و at U+0648.
    static const std::unordered_map<std::string, int> ranks = [] {
        const char* const order[] = {"آ", "ا", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د",
                                     "ذ", "ر", "ز", "ژ", "س", "ش", "ص", "ض", "ط", "ظ", "ع",
                                     "غ", "ف", "ق", "ک", "گ", "ل", "م", "ن", "و", "ه", "ی"};
        std::unordered_map<std::string, int> out;
        for (int i = 0; i < static_cast<int>(std::size(order)); ++i) out.emplace(order[i], i);
        return out;
    }();
    const auto it = ranks.find(point);
    // The 33 letters have ranks 0 to 32, so anything outside the alphabet gets 33 and comes after
    // ی.
    return it == ranks.end() ? static_cast<int>(ranks.size()) : it->second;
}

// A word's letters sorted, joined: the same text for a word and all its anagrams.
std::string LetterKey(std::vector<std::string> points) {
    // Sorts by bytes, not by the alphabet. Any fixed order would do, but SpellIndex::Spelled must
    // sort its keys the same way or its lookups would find nothing.
    std::sort(points.begin(), points.end());
    std::string key;
    for (const std::string& p : points) key += p;
    return key;
}

// The two verdicts that bar a word from being a level's answer. An unjudged word is not among
// them; CheckVerdictTable reports it separately when the keys can spell it.
bool Refused(word::Verdict verdict) {
    return verdict == word::Verdict::NotAWord || verdict == word::Verdict::Offensive;
}

}  // namespace

// Files each word under its sorted letters, so that anagrams such as قفس and سقف share one entry
// and a single lookup returns both.
SpellIndex::SpellIndex(const WordSet& words) {
    for (const std::string& w : words) {
        const std::vector<std::string> points = sg::utf8::Split(w);
        // Longer words would need more keys than the board has, so they can be left out of the
        // index at once.
        if (points.size() < kMinSpelled || points.size() > static_cast<std::size_t>(kMaxKeys)) continue;
        byLetters_[LetterKey(points)].push_back(w);
    }
}

std::vector<std::string> SpellIndex::Spelled(const std::vector<std::string>& keys) const {
    // With the keys sorted first, the letters picked in index order are sorted too, and their
    // joined text is directly the key that LetterKey made for the words.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    // Every choice of keys, each choice of equal letters once: a set of keys is at most 7 long.
    WordSet tried;
    std::vector<std::string> out;
    // The cap keeps the loop below at 127 choices or fewer, which is 2 to the power of 7 less the
    // empty one.
    const std::size_t n = std::min(sorted.size(), static_cast<std::size_t>(kMaxKeys));
    // Each bit of the mask stands for one key: with three keys, mask 5 is binary 101 and picks the
    // first and the third.
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
        std::string key;
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (mask & (1u << i)) {
                key += sorted[i];
                ++count;
            }
        }
        // Equal letters on different keys give the same text for different masks. With two ا keys,
        // taking either one with ن would otherwise add the same words twice.
        if (count < kMinSpelled || !tried.insert(key).second) continue;
        const auto it = byLetters_.find(key);
        if (it != byLetters_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    // The words were found in the order of the masks, so they are sorted to give the same list on
    // each run.
    std::sort(out.begin(), out.end(), PersianBefore);
    return out;
}

// Compares letter by letter by alphabet rank. When one word begins the other, the shorter comes
// first: پل before پلو.
bool PersianBefore(const std::string& a, const std::string& b) {
    const std::vector<std::string> pa = sg::utf8::Split(a), pb = sg::utf8::Split(b);
    for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
        const int ra = AlphabetRank(pa[i]), rb = AlphabetRank(pb[i]);
        if (ra != rb) return ra < rb;
        // Equal ranks with different letters occur only outside the alphabet, where all share one
        // rank. Comparing the bytes keeps such words apart, so the sort still has a definite
        // order.
        if (pa[i] != pb[i]) return pa[i] < pb[i];  // two letters outside the alphabet
    }
    return pa.size() < pb.size();
}

// Lists each set of keys once, whatever order its letters stand in. The Persian rows go first, so
// a set used by both tables carries the Persian level's name, and the variant rows add only sets
// that are new.
std::vector<KeySet> PlayedKeySets(const std::vector<WordRow>& persian, const std::vector<WordRow>& variant) {
    std::vector<KeySet> sets;
    WordSet seen;
    const auto add = [&](const std::string& name, const WordRow& row) {
        if (seen.insert(LetterKey(SplitItems(row.letters))).second) sets.push_back({name, row.letters});
    };
    for (const WordRow& row : persian) add("fa level " + std::to_string(row.level), row);
    for (const WordRow& row : variant) add("en/ar level " + std::to_string(row.level), row);
    return sets;
}

// Gives each word once, under the first key set that spells it. The stored number is an index into
// `keySets`, so the result is to be used with that same list in the same order.
std::vector<Spellable> SpellableWords(const std::vector<KeySet>& keySets, const SpellIndex& index) {
    std::vector<Spellable> out;
    WordSet seen;
    for (std::size_t k = 0; k < keySets.size(); ++k)
        for (const std::string& w : index.Spelled(SplitItems(keySets[k].letters)))
            if (seen.insert(w).second) out.push_back({w, k});
    return out;
}

// Works in both directions: a word the keys can spell must have a verdict, and an entry in the
// table must be a word the keys can spell. Finally no level may use a refused word as an answer.
std::vector<std::string> CheckVerdictTable(const word::VerdictTable& table,
                                           const std::vector<KeySet>& keySets, const SpellIndex& index,
                                           const std::vector<WordRow>& persian,
                                           const std::vector<WordRow>& variant) {
    std::vector<std::string> problems;
    const std::vector<Spellable> spellable = SpellableWords(keySets, index);
    WordSet spelled;
    for (const Spellable& s : spellable) {
        spelled.insert(s.word);
        const word::JudgedWord* entry = table.Find(s.word);
        // A word missing from the table and one marked Unjudged are the same to this check, so the
        // output of WriteVerdictTable still needs a verdict for each new word.
        if (!entry || entry->verdict == word::Verdict::Unjudged)
            problems.push_back("unjudged: " + Quote(s.word) + " (" + keySets[s.keySet].name + ", keys " +
                               keySets[s.keySet].letters + ")");
    }
    for (const word::JudgedWord& entry : table.Words()) {
        const std::string at =
            "spellable words line " + std::to_string(entry.line) + ": " + Quote(entry.word);
        const std::string foreign = FirstForeign(entry.word);
        // Malformed text may yield no single foreign letter to name; the whole entry is described
        // then.
        if (!sg::utf8::IsValid(entry.word) || !foreign.empty())
            problems.push_back(at + " has " + Describe(foreign.empty() ? entry.word : foreign) +
                               ", which is not a Persian letter");
        else if (spelled.count(entry.word) == 0)
            problems.push_back(at +
                               " is no word of the dictionary or the allow-list that a level's keys "
                               "spell (check_word_levels --write leaves it out)");
    }
    const auto answersOf = [&](const std::vector<WordRow>& rows, const std::string& name) {
        for (const WordRow& row : rows) {
            for (const std::string& answer : SplitItems(row.answers)) {
                const word::JudgedWord* entry = table.Find(answer);
                // An answer with no entry is passed over here; the first loop reports it if the
                // keys can spell it.
                if (entry && Refused(entry->verdict))
                    problems.push_back(Where(name, row.level) + "answer " + Quote(answer) + " is judged " +
                                       word::VerdictName(entry->verdict) + "; an answer must be a word");
            }
        }
    };
    answersOf(persian, "fa");
    answersOf(variant, "en/ar");
    return problems;
}

// False means only that the file could not be opened. Lines that could not be read are added to
// `problems` while the rest of the table is still filled in, and the result is true.
bool ReadVerdictTableFile(const std::string& path, word::VerdictTable& table,
                          std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back("cannot read the table of spellable words " + path);
        return false;
    }
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> unread;
    table = word::ReadVerdictTable(text, unread);
    for (const std::string& line : unread) problems.push_back("spellable words " + line);
    return true;
}

// Writes the table anew from the current levels and words: the old header, then a section for each
// key set. Verdicts and notes are carried over by word, new words are written as Unjudged, and
// entries no longer spelled are left out and listed in `dropped` when it is given.
std::string WriteVerdictTable(const word::VerdictTable& table, const std::vector<KeySet>& keySets,
                              const SpellIndex& index, std::vector<std::string>* dropped) {
    const std::vector<Spellable> spellable = SpellableWords(keySets, index);
    // Holds pointers into `spellable`, which must not change from here on, since growing it could
    // move its elements.
    std::vector<std::vector<const Spellable*>> bySet(keySets.size());
    WordSet spelled;
    for (const Spellable& s : spellable) {
        bySet[s.keySet].push_back(&s);
        spelled.insert(s.word);
    }
    std::string out = table.header;
    for (std::size_t k = 0; k < keySets.size(); ++k) {
        // A key set has no section when all its words already stand under earlier sets.
        if (bySet[k].empty()) continue;
        out += "\n## " + keySets[k].name + ": " + keySets[k].letters + "\n";
        for (const Spellable* s : bySet[k]) {
            const word::JudgedWord* entry = table.Find(s->word);
            out += s->word + "\t" + word::VerdictName(entry ? entry->verdict : word::Verdict::Unjudged);
            // The note is the third column and is written only when there is one, so a line has
            // two or three fields parted by tabs.
            if (entry && !entry->note.empty()) out += "\t" + entry->note;
            out += "\n";
        }
    }
    if (dropped) {
        for (const word::JudgedWord& entry : table.Words())
            if (spelled.count(entry.word) == 0) dropped->push_back(entry.word);
    }
    return out;
}

// Gives one figure per row, in the order of the rows: the number of bonus words that the level's
// keys and answers leave in the table.
std::vector<BonusFigure> BonusWordFigures(const std::vector<WordRow>& rows, const word::VerdictTable& table) {
    std::vector<BonusFigure> figures;
    for (const WordRow& row : rows)
        figures.push_back(
            {row.level,
             static_cast<int>(
                 word::BonusWordsFor(table, SplitItems(row.letters), SplitItems(row.answers)).size())});
    return figures;
}

std::vector<std::string> CheckWordTables(const std::vector<WordRow>& persian,
                                         const std::vector<WordRow>& english,
                                         const std::vector<WordRow>& arabic, const WordSet* known) {
    std::vector<std::string> problems;
    const auto add = [&](std::vector<std::string> more) {
        problems.insert(problems.end(), more.begin(), more.end());
    };
    // Only these rows of the other builds hold answers that only the gold help can reveal.
    const std::vector<UntraceableRow> variantGaps = {{12, 5}, {19, 1}, {44, 1}};
    // The other two tables are measured against the Persian one, so its own problems come first:
    // one mistake there can bring up further messages under "en" and "ar".
    add(CheckWordRows(persian, "fa", known));
    add(CheckPersianShape(persian));
    add(CheckWordRows(english, "en", known, variantGaps));
    add(CheckVariantTable(english, persian, "en"));
    add(CheckWordRows(arabic, "ar", known, variantGaps));
    add(CheckVariantTable(arabic, persian, "ar"));
    return problems;
}

std::vector<std::string> CheckWordTables(const WordCheckFiles& files) {
    std::vector<std::string> problems;
    WordSet dictionary, known;
    std::string error;
    // Goes false when either list cannot be read. A partial set would report good answers as
    // unknown, so the tests that need the words are then left out and the remaining ones still
    // run.
    bool haveWords = true;
    if (!ReadWordList(files.dictionary, dictionary, error)) {
        problems.push_back(error);
        haveWords = false;
    }
    // The allow-list is read on top of this copy, so a word in either file counts as known.
    known = dictionary;
    if (!ReadWordList(files.allowList, known, error)) {
        problems.push_back(error);
        haveWords = false;
    }
    std::vector<std::string> more = CheckWordTables(WordTable(kLangPersian), WordTable(kLangEnglish),
                                                    WordTable(kLangArabic), haveWords ? &known : nullptr);
    problems.insert(problems.end(), more.begin(), more.end());

    word::VerdictTable table;
    // Without the table every spellable word would come out as unjudged, so only the problems
    // found so far are returned.
    if (!ReadVerdictTableFile(files.table, table, problems)) return problems;
    if (haveWords) {
        const SpellIndex index(known);
        // The English rows are passed as the variant and appear in messages as "en/ar"; the Arabic
        // rows go through the row and variant checks above.
        more = CheckVerdictTable(table, PlayedKeySets(WordTable(kLangPersian), WordTable(kLangEnglish)),
                                 index, WordTable(kLangPersian), WordTable(kLangEnglish));
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}
