#include "wordgame/WordLevelCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string_view>

#include "platform/base/NumberText.h"
#include "wordgame/WordBonus.h"

namespace {

constexpr int kLastLevel = 60;
constexpr int kMinKeys = 3, kMaxKeys = 7;                // the board has 7 keys
constexpr int kMinAnswers = 2, kMaxAnswers = 10;         // and 10 answer rows
constexpr std::size_t kMinLetters = 2, kMaxLetters = 5;  // of 5 cells each

// The 32 letters of the Persian alphabet and the alef with madda. Anything else (Arabic yeh
// or kaf, ZWNJ, tatweel, vowel marks, Latin text) cannot be typed on the board's keys.
bool IsPersianLetter(std::string_view point) {
    static const WordSet letters = {"ا", "آ", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د",
                                    "ذ", "ر", "ز", "ژ", "س", "ش", "ص", "ض", "ط", "ظ", "ع",
                                    "غ", "ف", "ق", "ک", "گ", "ل", "م", "ن", "و", "ه", "ی"};
    return letters.count(std::string(point)) > 0;
}

// "U+064A" for a well-formed point, else the bytes in hex, so a message shows what is wrong
// with text that looks right on screen.
std::string Describe(std::string_view point) {
    char buf[16];
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(point[i]); };
    if (!IsValidUtf8(point) || point.empty()) {
        std::string hex;
        for (std::size_t i = 0; i < point.size(); ++i) {
            std::snprintf(buf, sizeof buf, "%s%02X", i ? " " : "byte ", byte(i));
            hex += buf;
        }
        return hex;
    }
    unsigned value = 0;
    if (point.size() == 1) value = byte(0);
    if (point.size() == 2) value = (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    if (point.size() == 3) value = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    if (point.size() == 4)
        value =
            (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu);
    std::snprintf(buf, sizeof buf, "U+%04X", value);
    return buf;
}

// The first code point of `text` that is not a Persian letter, or empty when there is none.
std::string FirstForeign(std::string_view text) {
    for (const std::string& point : SplitCodePoints(text))
        if (!IsPersianLetter(point)) return point;
    return {};
}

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

const WordRow* RowOf(const std::vector<WordRow>& rows, int level) {
    for (const WordRow& row : rows)
        if (row.level == level) return &row;
    return nullptr;
}

bool UsesEveryKey(const WordRow& row) {
    const std::vector<std::string> keys = SplitItems(row.letters);
    const std::string first = SplitItems(row.answers).front();
    return CodePointCount(first) == keys.size() && SpelledFromKeys(first, keys);
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "-" : "") + items[i];
    return text;
}

// Whether `shorter` is `longer` with some items left out, the rest in the same order.
bool IsOrderedSubset(const std::vector<std::string>& shorter, const std::vector<std::string>& longer) {
    std::size_t at = 0;
    for (const std::string& item : longer)
        if (at < shorter.size() && shorter[at] == item) ++at;
    return at == shorter.size();
}

std::vector<std::string> Replaced(std::vector<std::string> items, std::string_view from,
                                  std::string_view to) {
    for (std::string& item : items)
        if (item == from) item = to;
    return items;
}

// --- the shape of the Persian table -----------------------------------------------------------

int ExpectedKeys(int level) {
    if (level <= 3) return 3;
    if (level == 9) return 4;
    for (int six : {7, 19, 21, 22, 44, 46, 48, 59})
        if (level == six) return 6;
    return 5;
}

float ExpectedTimer(int level) {
    if (level == 53 || level == 56 || level == 58 || level == 60) return 10;
    if (level == 59) return 15;
    return 30;
}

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
constexpr int kBorrowingLevel = 30;       // plays the Persian level 20
constexpr int kShortenedRows = 24;        // list fewer answers than the Persian rows
constexpr int kMaxLeftOut = 5;
const char* const kLamb = "بره";  // added to levels 25 and 53
const char* const kVariant59Keys = "آ-ا-ی-ن-د-ا-ه";
const char* const kVariant12Keys = "ف-ل-ت-ر";

}  // namespace

bool ReadWordList(const std::string& path, WordSet& words, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read word list " + path;
        return false;
    }
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        line = line.substr(0, line.find('/'));
        const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (!line.empty() && isSpace(line.back())) line.pop_back();
        std::size_t lead = 0;
        while (lead < line.size() && isSpace(line[lead])) ++lead;
        line.erase(0, lead);
        const bool isCount = first && !line.empty() && std::all_of(line.begin(), line.end(), [](char c) {
                                 return c >= '0' && c <= '9';
                             });
        first = false;
        if (!line.empty() && !isCount) words.insert(line);
    }
    return true;
}

std::vector<std::string> CheckWordRows(const std::vector<WordRow>& rows, const std::string& table,
                                       const WordSet* known, const std::vector<UntraceableRow>& untraceable) {
    std::vector<std::string> problems;
    if (rows.empty()) problems.push_back(table + ": the table has no rows");
    int previous = -1;
    for (const WordRow& row : rows) {
        const std::string at = Where(table, row.level);
        if (row.level < 0 || row.level > kLastLevel)
            problems.push_back(at + "level number outside 0 to " + std::to_string(kLastLevel));
        if (row.level <= previous) problems.push_back(at + "out of order or listed twice");
        previous = std::max(previous, row.level);

        const std::vector<std::string> keys = SplitItems(row.letters);
        const int keyCount = static_cast<int>(keys.size());
        if (keyCount < kMinKeys || keyCount > kMaxKeys)
            problems.push_back(at + std::to_string(keyCount) + " keys; the board takes " +
                               std::to_string(kMinKeys) + " to " + std::to_string(kMaxKeys));
        for (const std::string& key : keys) {
            if (key.empty())
                problems.push_back(at + "empty key in " + Quote(row.letters));
            else if (CodePointCount(key) != 1 || !IsValidUtf8(key))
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
        int allowed = 0;
        for (const UntraceableRow& u : untraceable)
            if (u.level == row.level) allowed = u.count;
        std::vector<std::string> cannotTrace;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const std::string& answer = answers[i];
            if (answer.empty()) {
                problems.push_back(at + "empty answer in " + Quote(row.answers));
                continue;
            }
            if (std::find(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(i), answer) !=
                answers.begin() + static_cast<std::ptrdiff_t>(i)) {
                problems.push_back(at + "answer " + Quote(answer) + " listed twice");
                continue;
            }
            const std::string foreign = FirstForeign(answer);
            if (!foreign.empty()) {
                problems.push_back(at + "answer " + Quote(answer) + " has " + Describe(foreign) +
                                   ", which is not a Persian letter");
                continue;
            }
            const std::size_t length = CodePointCount(answer);
            if (length < kMinLetters || length > kMaxLetters)
                problems.push_back(at + "answer " + Quote(answer) + " has " + std::to_string(length) +
                                   " letters; the board takes 2 to 5");
            if (known && known->count(answer) == 0)
                problems.push_back(at + "answer " + Quote(answer) +
                                   " is in neither the dictionary nor the allow-list");
            if (!SpelledFromKeys(answer, keys)) cannotTrace.push_back(answer);
        }
        if (allowed == 0) {
            for (const std::string& answer : cannotTrace)
                problems.push_back(at + "answer " + Quote(answer) + " cannot be spelled from the keys " +
                                   Quote(row.letters));
        } else if (static_cast<int>(cannotTrace.size()) != allowed) {
            problems.push_back(at + std::to_string(cannotTrace.size()) +
                               " answers cannot be spelled from the keys; this row has exactly " +
                               std::to_string(allowed));
        }

        if (!std::isfinite(row.timer) || row.timer <= 0)
            problems.push_back(at + "the timer must be a positive number of seconds");
    }
    return problems;
}

std::vector<std::string> CheckPersianShape(const std::vector<WordRow>& persian) {
    std::vector<std::string> problems;
    const std::string table = "fa";
    for (int level = 0; level <= kLastLevel; ++level)
        if (!RowOf(persian, level)) problems.push_back(Where(table, level) + "no row");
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
    const int usualRows = usual == rowsWithCount.end() ? 0 : usual->second;
    for (const auto& [count, rows] : rowsWithCount) {
        if (count != kUsualAnswerCount && rows >= usualRows) {
            problems.push_back(table + ": " + std::to_string(rows) + " rows with " + std::to_string(count) +
                               " answers; 7 answers must be the most common count");
            break;
        }
    }
    const auto expectCount = [&](int level, int count) {
        const WordRow* row = RowOf(persian, level);
        if (row && static_cast<int>(SplitItems(row->answers).size()) != count)
            problems.push_back(Where(table, level) + "has " +
                               std::to_string(SplitItems(row->answers).size()) + " answers; it has " +
                               std::to_string(count));
    };
    expectCount(0, kMinAnswers);
    expectCount(15, kMaxAnswers);
    if (const WordRow* row = RowOf(persian, 3); row && SplitItems(row->answers).front() != "شک")
        problems.push_back(Where(table, 3) + "the first answer is \"شک\"");

    for (const WordRow& fixed : kFixedRows) {
        const WordRow* row = RowOf(persian, fixed.level);
        if (row &&
            (row->letters != fixed.letters || row->answers != fixed.answers || row->timer != fixed.timer))
            problems.push_back(Where(table, fixed.level) + "differs from the fixed row " +
                               Quote(fixed.letters) + " / " + Quote(fixed.answers));
    }
    return problems;
}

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
        if (!base || level == kMissingVariantLevel) continue;
        const std::string at = Where(table, level);
        const std::vector<std::string> answers = SplitItems(row.answers);
        const std::vector<std::string> baseAnswers = SplitItems(base->answers);
        const std::vector<std::string> baseKeys = SplitItems(base->letters);
        if (const WordRow* same = RowOf(persian, level); same && row.timer != same->timer)
            problems.push_back(at + "the timer differs from the Persian row");

        const auto expectKeys = [&](const std::string& keys) {
            if (row.letters != keys)
                problems.push_back(at + "keys " + Quote(row.letters) + " should be " + Quote(keys));
        };
        const auto expectAnswers = [&](const std::vector<std::string>& list) {
            if (answers != list)
                problems.push_back(at + "answers " + Quote(row.answers) + " should be " + Quote(Join(list)));
        };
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
                if (std::count(keys.begin(), keys.end(), "آ") != 1 ||
                    std::count(keys.begin(), keys.end(), "ا") != 0)
                    problems.push_back(at + "the Persian row needs one \"آ\" key and no \"ا\"");
                expectKeys(Join(Replaced(keys, "آ", "ا")));
                if (baseHas("آرنج")) expectAnswers(Replaced(baseAnswers, "آرنج", "ارنج"));
                break;
            }
            case 59:
                expectKeys(kVariant59Keys);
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
                if (answers == baseAnswers) {
                    if (level == 21) problems.push_back(at + "keeps 4 of the Persian row's 9 answers");
                    break;
                }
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

std::vector<std::string> CheckBonusWords(const std::vector<std::string>& list, const WordSet& dictionary) {
    std::vector<std::string> problems;
    if (list.empty()) problems.push_back("bonus words: the list is empty");
    WordSet seen;
    for (const std::string& word : list) {
        const std::string at = "bonus word " + Quote(word) + ": ";
        if (!seen.insert(word).second) {
            problems.push_back(at + "listed twice");
            continue;
        }
        const std::string foreign = FirstForeign(word);
        if (!IsValidUtf8(word) || !foreign.empty()) {
            problems.push_back(at + "has " + Describe(foreign.empty() ? word : foreign) +
                               ", which is not a Persian letter");
            continue;
        }
        const std::size_t length = CodePointCount(word);
        if (length < kMinLetters || length > kMaxLetters)
            problems.push_back(at + std::to_string(length) + " letters; the board takes 2 to 5");
        if (dictionary.count(word) == 0) problems.push_back(at + "not in the dictionary");
    }
    return problems;
}

std::vector<BonusFigure> BonusWordFigures(const std::vector<WordRow>& rows,
                                          const std::vector<std::string>& list) {
    std::vector<BonusFigure> figures;
    for (const WordRow& row : rows)
        figures.push_back(
            {row.level,
             static_cast<int>(
                 word::BonusWordsFor(list, SplitItems(row.letters), SplitItems(row.answers)).size())});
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
    add(CheckWordRows(persian, "fa", known));
    add(CheckPersianShape(persian));
    add(CheckWordRows(english, "en", known, variantGaps));
    add(CheckVariantTable(english, persian, "en"));
    add(CheckWordRows(arabic, "ar", known, variantGaps));
    add(CheckVariantTable(arabic, persian, "ar"));
    return problems;
}

std::vector<std::string> CheckWordTables(const std::string& dictionaryPath,
                                         const std::string& allowListPath) {
    std::vector<std::string> problems;
    WordSet dictionary, known;
    std::string error;
    bool haveWords = true;
    if (!ReadWordList(dictionaryPath, dictionary, error)) {
        problems.push_back(error);
        haveWords = false;
    }
    known = dictionary;
    if (!ReadWordList(allowListPath, known, error)) {
        problems.push_back(error);
        haveWords = false;
    }
    std::vector<std::string> more = CheckWordTables(WordTable(kLangPersian), WordTable(kLangEnglish),
                                                    WordTable(kLangArabic), haveWords ? &known : nullptr);
    problems.insert(problems.end(), more.begin(), more.end());
    if (haveWords) {
        more = CheckBonusWords(word::BonusWordList(), dictionary);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}
