/*
 * Tests the word tables of the game, the rules that check them, and the table of verdicts on the
 * words that each level's keys can spell. The fault tests share one pattern: assert that a good
 * table gives no problems, copy it, plant one fault, then look for an expected fragment among the
 * problem lines. Small word sets built in the tests stand in for the dictionary, so only the check
 * of the real tables needs the installed one. The later tests take verdict text through its whole
 * path: read it, gather the words the key sets spell, check, rewrite and count. The last one ties
 * the table built into the game to the file in the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "wordgame/WordLevelCheck.h"
#include "wordgame/WordLevels.h"
#include "wordgame/WordVerdicts.h"

namespace {

// Only the check of the game's own tables reads this system file, and that test skips when it is
// absent. The other tests bring their own words or use a temporary file.
const char* const kDictionary = "/usr/share/hunspell/fa_IR.dic";

// The path starts from __FILE__, so the source tree must still be where it was compiled when the
// test runs.
std::string AllowListPath() {
    return (std::filesystem::path(__FILE__).parent_path() / "../../tools/word_allowlist.txt").string();
}

std::string TablePath() {
    return (std::filesystem::path(__FILE__).parent_path() / "../../src/wordgame/data/spellable_words.txt")
        .string();
}

// Used for failure messages only. Each problem gets its own line, so one failed run shows the
// whole list.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Matches a fragment, not a whole line, so an expected text must be specific enough to belong to
// the planted fault. An empty list gives false, which makes a fault that went unnoticed fail its
// case.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Every answer of the game's tables, standing in for the dictionary where a test plants its own
// words.
WordSet TableWords() {
    // A set, because the two tables share many answers and only membership matters.
    WordSet words;
    for (int lang : {kLangPersian, kLangEnglish})
        for (const WordRow& row : WordTable(lang))
            for (const std::string& answer : SplitItems(row.answers)) words.insert(answer);
    return words;
}

// Looks a row up by its level number, because index and level part ways after level 19 in the
// tables without a level 20. The reference points into the vector, so a case can edit the row in
// place, but an insert or erase may invalidate it. An unknown level throws, so a mistyped case
// fails loudly instead of planting nothing.
WordRow& Row(std::vector<WordRow>& rows, int level) {
    for (WordRow& row : rows)
        if (row.level == level) return row;
    throw std::runtime_error("no row " + std::to_string(level));
}

TEST(WordLevelsTest, GameTablesPassTheChecker) {
    // CheckWordTables reports an unreadable list as a problem, so without this skip the test would
    // fail on a machine that merely lacks the package.
    if (!std::filesystem::exists(kDictionary))
        GTEST_SKIP() << "the Persian dictionary " << kDictionary
                     << " is not installed (Debian package hunspell-fa)";
    // The allow list belongs to the source tree, so its absence is a failure and not a reason to
    // skip.
    ASSERT_TRUE(std::filesystem::exists(AllowListPath())) << AllowListPath();
    const std::vector<std::string> problems = CheckWordTables({kDictionary, AllowListPath(), TablePath()});
    EXPECT_TRUE(problems.empty()) << JoinLines(problems);
}

TEST(WordLevelsTest, TablesAndRowLookup) {
    // Persian has levels 0 to 60, which makes 61 rows. The other two languages have no level 20,
    // hence 60.
    EXPECT_EQ(WordTable(kLangPersian).size(), 61u);
    EXPECT_EQ(WordTable(kLangEnglish).size(), 60u);
    EXPECT_EQ(WordTable(kLangArabic).size(), 60u);
    // A language number outside 0 to 2 gives an empty table, and FindWordRow then finds no row, as
    // the cases with 3 and -7 show.
    EXPECT_TRUE(WordTable(3).empty());
    EXPECT_TRUE(WordTable(-1).empty());

    struct Case {
        int lang, level;
        const char* letters;  // null: no row
    };
    // The keys of Persian level 20 turn up at level 30 in languages 1 and 2, which have no level
    // 20 at all. Levels 61 and -1 lie just outside the range at either end.
    const Case cases[] = {
        {0, 20, "ک-ب-و-ت-ر"}, {1, 30, "ک-ب-و-ت-ر"}, {2, 30, "ک-ب-و-ت-ر"}, {0, 6, "گ-ل-و-ل-ه"},
        {1, 20, nullptr},     {2, 20, nullptr},     {0, 61, nullptr},     {0, -1, nullptr},
        {3, 0, nullptr},      {-7, 5, nullptr},
    };
    for (const Case& c : cases) {
        const WordRow* row = FindWordRow(c.lang, c.level);
        SCOPED_TRACE(std::to_string(c.lang) + "/" + std::to_string(c.level));
        if (!c.letters) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        // An ASSERT, because the next lines dereference the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->level, c.level);
        EXPECT_EQ(row->letters, c.letters);
    }
    // The answers are compared as one string, so their order counts as well as their content.
    EXPECT_EQ(FindWordRow(1, 30)->answers, "کبوتر-برکت-تبر-کور-ترک");
    // A repeated letter is two keys.
    EXPECT_EQ(SplitItems(FindWordRow(0, 6)->letters), (std::vector<std::string>{"گ", "ل", "و", "ل", "ه"}));
}

TEST(WordLevelsTest, SplitItemsKeepsEmptyParts) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    };
    // A text with n dashes gives n + 1 parts, so "-" gives two empty ones and an empty text gives
    // one empty part, not an empty list. The row rules depend on this: a doubled or trailing dash
    // can be reported as an empty answer only if the empty part survives the split.
    const Case cases[] = {
        {"ق-ف-س", {"ق", "ف", "س"}}, {"", {""}}, {"a--b", {"a", "", "b"}}, {"-", {"", ""}}, {"قفس", {"قفس"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitItems(c.text), c.items) << c.text;
}

TEST(WordLevelsTest, SpelledFromKeysUsesEachKeyOnce) {
    struct Case {
        const char* word;
        const char* keys;
        bool spelled;
    };
    // آ (U+0622) and ا (U+0627) are different keys in both directions. The empty word counts as
    // not spelled, although it would need no key.
    const Case cases[] = {
        {"لوله", "گ-ل-و-ل-ه", true},                        // two "ل" keys
        {"للل", "گ-ل-و-ل-ه", false},                        // but not three
        {"درد", "د-ر-س", false},                            // one "د" key used twice
        {"سرد", "د-ر-س", true},      {"آب", "ا-ب", false},  // "آ" is not "ا"
        {"اب", "آ-ب", false},        {"", "د-ر-س", false},
        {"\xD8", "\xD8", true},  // a stray byte only matches the same stray key
    };
    for (const Case& c : cases) EXPECT_EQ(SpelledFromKeys(c.word, SplitItems(c.keys)), c.spelled) << c.word;
}

TEST(WordLevelsTest, PrintsTheTableOfALanguage) {
    struct Case {
        const char* lang;
        bool ok;
        std::size_t lines;
        const char* error;
    };
    // A language is accepted by its code or its number. An unknown one must print no line and name
    // the rejected text in the error, and a success leaves the error empty.
    const Case cases[] = {
        {"fa", true, 61, ""},
        {"0", true, 61, ""},
        {"en", true, 60, ""},
        {"1", true, 60, ""},
        {"ar", true, 60, ""},
        {"2", true, 60, ""},
        {"de", false, 0, "unknown language de"},
        {"3", false, 0, "unknown language 3"},
        {"", false, 0, "unknown language "},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::string error;
        EXPECT_EQ(PrintWordLevels(c.lang, out, error), c.ok) << c.lang;
        EXPECT_EQ(error, c.error);
        const std::string text = out.str();
        // Counting newlines also proves that the last row ends with one; without it the count
        // would be one short.
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.lines) << c.lang;
    }
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(PrintWordLevels("fa", out, error));
    const std::string text = out.str();
    // Row 0 opens the output, so nothing stands before it. The later searches begin with a newline
    // to pin the level number to the start of a line. Fields are separated by tabs, and a whole
    // timer prints without decimals.
    EXPECT_NE(text.find("0\tق-ف-س\tقفس-سقف\t30\n"), std::string::npos);
    EXPECT_NE(text.find("\n59\tآ-ی-ن-د-ا-ه\tآینده-ناهید-دانه-دهان-هدی-آینه-دنیا-هند\t15\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n60\tا-س-ک-ل-ه\tاسکله-هلاک-کاسه-کلاس-کلاه-سکه-کال\t10\n"), std::string::npos);
}

TEST(WordLevelsTest, ReadsDictionaryAndAllowList) {
    const std::string path = (std::filesystem::temp_directory_path() / "sangar_word_list_test.txt").string();
    {
        // The inner scope closes the stream, which flushes it, before ReadWordList opens the same
        // path. Binary mode keeps the planted \r\n as written on every platform.
        std::ofstream file(path, std::ios::binary);
        // Each line tests one reading rule: the leading word count is no word, "/12" is cut off as
        // a dictionary flag, the carriage return goes, blank and comment lines are skipped, and a
        // word loses its indent and trailing comment. Three words remain.
        file << "4\nآب/12\nسیب\r\n\n# a comment\n  ربات   # not in the dictionary\n";
    }
    WordSet words;
    std::string error;
    ASSERT_TRUE(ReadWordList(path, words, error)) << error;
    EXPECT_EQ(words, (WordSet{"آب", "سیب", "ربات"}));
    // Besides cleaning up, this makes the same path unreadable for the checks that follow.
    std::remove(path.c_str());

    EXPECT_FALSE(ReadWordList(path, words, error));
    EXPECT_NE(error.find(path), std::string::npos);
    // An unreadable list or table is a problem line of its own; the rest of the check still runs.
    const std::vector<std::string> problems = CheckWordTables({path, path, path});
    EXPECT_TRUE(AnyContains(problems, "cannot read word list")) << JoinLines(problems);
    EXPECT_TRUE(AnyContains(problems, "cannot read the table of spellable words")) << JoinLines(problems);
    // With no dictionary read, the known-word rule must stay quiet. Otherwise each answer in the
    // tables would be reported and bury the one real cause.
    EXPECT_FALSE(AnyContains(problems, "neither the dictionary")) << JoinLines(problems);
}

// The rules of a single row, on a small table with its own dictionary.
TEST(WordLevelsTest, RowRulesCatchPlantedFaults) {
    // درسی and درد are listed here on purpose, although the keys of the good rows cannot spell
    // them: their cases then break the spelling rule and not the known-word rule. فقس is left out
    // for the opposite reason.
    const WordSet known = {"قفس", "سقف", "درس", "سرد", "درد", "دسر", "درسی", "در", "رد"};
    const std::vector<WordRow> good = {{0, "ق-ف-س", "قفس-سقف", 30}, {1, "د-ر-س", "درس-سرد-در-رد", 30}};
    // The unplanted table must be clean, or a case below could pass on a problem that was there
    // before its fault.
    ASSERT_TRUE(CheckWordRows(good, "test", &known).empty())
        << JoinLines(CheckWordRows(good, "test", &known));

    struct Case {
        const char* name;
        std::function<void(std::vector<WordRow>&)> plant;
        const char* expected;
    };
    // One fault may raise several problems, and a case asks only for its own: the eleven answers
    // are در and رد repeated, so they are duplicates too. Arabic yeh and kaf look like the Persian
    // letters and ZWNJ is invisible, so the report must give the code point. NaN has its own case
    // because it compares false with everything: a test for timer <= 0 would let it through.
    const Case cases[] = {
        {"misspelt answer", [](auto& t) { t[1].answers = "درسی-سرد"; }, "\"درسی\" cannot be spelled"},
        {"key used twice", [](auto& t) { t[1].answers = "درس-درد"; }, "\"درد\" cannot be spelled"},
        {"not a known word", [](auto& t) { t[0].answers = "قفس-فقس"; }, "neither the dictionary"},
        {"answer twice", [](auto& t) { t[1].answers = "درس-سرد-درس"; }, "\"درس\" listed twice"},
        {"empty part", [](auto& t) { t[1].answers = "درس--سرد"; }, "empty answer"},
        {"trailing dash", [](auto& t) { t[1].answers = "درس-سرد-"; }, "empty answer"},
        {"one answer", [](auto& t) { t[0].answers = "قفس"; }, "1 answers; the board takes 2 to 10"},
        {"eleven answers", [](auto& t) { t[1].answers = "در-رد-در-رد-در-رد-در-رد-در-رد-در"; }, "11 answers"},
        {"long answer",
         [](auto& t) {
             // The keys are widened along with the answer, so درسیان can be spelled and its six
             // letters are what the case is about.
             t[1].letters = "د-ر-س-ی-ا-ن";
             t[1].answers = "درسیان-درس";
         },
         "6 letters"},
        {"eight keys", [](auto& t) { t[0].letters = "ق-ف-س-ا-ب-پ-ت-ث"; }, "8 keys"},
        {"two keys", [](auto& t) { t[0].letters = "ق-ف"; }, "2 keys"},
        {"key of two letters", [](auto& t) { t[0].letters = "قف-س"; }, "\"قف\" is not a single letter"},
        {"Arabic yeh key", [](auto& t) { t[0].letters = "ق-ف-س-\u064A"; }, "U+064A"},
        {"Arabic kaf in answer", [](auto& t) { t[0].answers = "قفس-\u0643ف"; }, "U+0643"},
        {"ZWNJ in answer", [](auto& t) { t[1].answers = "در\u200Cس-سرد"; }, "U+200C"},
        {"broken UTF-8 key", [](auto& t) { t[0].letters = "ق-ف-\xD8"; }, "not a single letter"},
        {"zero timer", [](auto& t) { t[0].timer = 0; }, "timer must be a positive"},
        {"NaN timer", [](auto& t) { t[0].timer = std::numeric_limits<float>::quiet_NaN(); }, "timer"},
        {"levels out of order", [](auto& t) { t[1].level = 0; }, "out of order or listed twice"},
        {"level past 60", [](auto& t) { t[1].level = 61; }, "outside 0 to 60"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that no fault carries over into the next.
        std::vector<WordRow> table = good;
        c.plant(table);
        const std::vector<std::string> problems = CheckWordRows(table, "test", &known);
        EXPECT_TRUE(AnyContains(problems, c.expected)) << c.name << ":\n" << JoinLines(problems);
    }

    // A row listed as having gaps must have exactly that many.
    const std::vector<WordRow> gap = {{0, "ق-ف-ر", "قفس-سقف", 30}};
    // The fourth argument maps a level to its number of answers that cannot be spelled. The keys
    // ق-ف-ر lack the س that both قفس and سقف need, so 2 is accepted and 1 is reported. An exact
    // count also catches a row that has gained or lost a gap.
    EXPECT_TRUE(CheckWordRows(gap, "test", &known, {{0, 2}}).empty());
    EXPECT_TRUE(AnyContains(CheckWordRows(gap, "test", &known, {{0, 1}}), "2 answers cannot be spelled"));
}

// The shape of the tables and the differences of the other builds, on copies of the game's
// tables with one fault planted in each.
TEST(WordLevelsTest, TableShapeCatchesPlantedFaults) {
    // Taking the known words from the tables themselves keeps the known-word rule quiet for them,
    // so this test needs no installed dictionary.
    const WordSet known = TableWords();
    const std::vector<WordRow> persian = WordTable(kLangPersian);
    // The English table serves as both variant builds here. The cases edit only its first copy,
    // which is why their messages begin with "en".
    const std::vector<WordRow> variant = WordTable(kLangEnglish);
    ASSERT_TRUE(CheckWordTables(persian, variant, variant, &known).empty())
        << JoinLines(CheckWordTables(persian, variant, variant, &known));

    struct Case {
        const char* name;
        std::function<void(std::vector<WordRow>& fa, std::vector<WordRow>& en)> plant;
        const char* expected;
    };
    // The expected totals follow from the fault. Row 32 drops from seven answers to six, so the
    // Persian total falls from 387 to 386. Copying the Persian answers into variant row 52 takes
    // one row out of those that list fewer answers, which leaves 23. Erasing index 40 removes
    // level 40 because the Persian levels run from 0 without a gap.
    const Case cases[] = {
        {"answer dropped", [](auto& fa, auto&) { Row(fa, 32).answers = "نامه-کمان-مکان-نمک-ماه-کاه"; },
         "fa: 386 answers in all"},
        {"level missing", [](auto& fa, auto&) { fa.erase(fa.begin() + 40); }, "fa level 40: no row"},
        {"keys per level", [](auto& fa, auto&) { Row(fa, 9).letters = "د-ر-خ-ت-ه"; },
         "fa level 9: 5 keys; this level has 4"},
        {"timer", [](auto& fa, auto&) { Row(fa, 56).timer = 30; },
         "fa level 56: timer 30 s; this level blasts every 10 s"},
        {"fixed row changed", [](auto& fa, auto&) { Row(fa, 20).answers = "کبوتر-تبر-برکت-کور-ترک"; },
         "fa level 20: differs from the fixed row"},
        {"first answer leaves keys",
         [](auto& fa, auto&) { Row(fa, 4).answers = "انار-باران-انبار-ابر-بار-ران"; },
         "fa: the first answer uses every key in 47 rows"},
        {"level 3 first answer", [](auto& fa, auto&) { Row(fa, 3).answers = "اشک-شک-کاش-کش"; },
         "fa level 3: the first answer is"},
        {"seven not most common",
         [](auto& fa, auto&) {
             // Enough rows go from seven answers to six that seven is no longer the most common
             // count. Changing a single row would not prove the rule.
             for (int level : {7, 10, 13, 16, 18, 19, 22, 23, 24, 30, 32}) {  // seven answers each
                 WordRow& row = Row(fa, level);
                 // Cuts at the last dash, so "a-b-c" becomes "a-b" and the row loses exactly its
                 // last answer.
                 row.answers = row.answers.substr(0, row.answers.rfind('-'));
             }
         },
         "7 answers must be the most common count"},
        {"variant row 20",
         [](auto&, auto& en) {
             // Levels 0 to 19 fill the indexes before it, so the new row lands in level order and
             // only its presence is wrong.
             en.insert(en.begin() + 20, WordRow{20, "ک-ب-و-ت-ر", "کبوتر-برکت", 30});
         },
         "en level 20: this build has no row for level 20"},
        {"variant row 21 keeps five",
         [](auto&, auto& en) { Row(en, 21).answers = "ستاره-سیاره-راست-سیاه-سایه"; }, "en level 21: keeps 4"},
        {"variant untraceable answer", [](auto&, auto& en) { Row(en, 13).letters = "پ-ر-س-ت-ه"; },
         "en level 13: answer \"پرستو\" cannot be spelled"},
        {"variant row 12 traceable", [](auto&, auto& en) { Row(en, 12).letters = "ف-ی-ل-ت-ر"; },
         "en level 12: 0 answers cannot be spelled from the keys; this row has exactly 5"},
        {"variant row 19 keeps its madda", [](auto&, auto& en) { Row(en, 19).letters = "آ-ر-ز-و-ی-ت"; },
         "en level 19: keys"},
        {"variant without the lamb", [](auto& fa, auto& en) { Row(en, 25).answers = Row(fa, 25).answers; },
         "en level 25: adds \"بره\""},
        {"Persian row already has the lamb", [](auto& fa, auto&) { Row(fa, 53).answers += "-بره"; },
         "already lists \"بره\""},
        {"variant answers reordered",
         [](auto&, auto& en) { Row(en, 40).answers = "پارو-پرواز-وزرا-روز-زور"; }, "en level 40: answers"},
        {"variant row 30", [](auto& fa, auto& en) { Row(en, 30) = Row(fa, 30); }, "en level 30: keys"},
        {"variant row 22 madda",
         [](auto&, auto& en) { Row(en, 22).answers = "برنج-آرنج-رنگ-رنج-برگ-جنگ-گنج"; },
         "en level 22: answers"},
        {"variant row 59", [](auto& fa, auto& en) { Row(en, 59).letters = Row(fa, 59).letters; },
         "en level 59: keys"},
        {"variant row left as Persian", [](auto& fa, auto& en) { Row(en, 52).answers = Row(fa, 52).answers; },
         "en: 23 rows list fewer answers"},
        {"variant timer", [](auto&, auto& en) { Row(en, 58).timer = 30; }, "en level 58: the timer differs"},
    };
    for (const Case& c : cases) {
        std::vector<WordRow> fa = persian, en = variant;
        c.plant(fa, en);
        // The third table stays unedited, so a difference planted in the variant belongs to the
        // "en" build alone.
        const std::vector<std::string> problems = CheckWordTables(fa, en, variant, &known);
        EXPECT_TRUE(AnyContains(problems, c.expected)) << c.name << ":\n" << JoinLines(problems);
    }
}

}  // namespace

// --- the reviewed table of spellable words ------------------------------------------------------

namespace {

// Callers that pass no list ignore the lines that could not be read; those that pass one get its
// old contents replaced.
word::VerdictTable ReadTable(const std::string& text, std::vector<std::string>* problems = nullptr) {
    std::vector<std::string> unread;
    word::VerdictTable table = word::ReadVerdictTable(text, unread);
    if (problems) *problems = unread;
    return table;
}

}  // namespace

// The table's lines as the game and the tool read them: comments, sections, notes, and each bad
// line left out with a problem naming it.
TEST(SpellableWordsTest, TheTableIsReadLineByLine) {
    const std::string text =
        "# header line one\n"
        "#\n"
        "# header line two\n"
        "\n"
        "## fa level 2: د-ر-س\n"
        "سر\tcommon\n"
        "  رس   rare  \r\n"
        "رسد\tnot-a-word\tpersonal ending, and more\n"
        "سدر\t?\n"
        "درس\n"
        "سد\tmaybe\n"
        "سر\trare\n"
        "# a comment between words\n"
        "کون\toffensive\n";
    std::vector<std::string> problems;
    const word::VerdictTable table = ReadTable(text, &problems);
    // The header is the opening block of comment lines, newlines included. It ends at the blank
    // line, so the section heading and the later comment are not part of it.
    EXPECT_EQ(table.header, "# header line one\n#\n# header line two\n");
    // Eight lines hold a word. Three are rejected: one without a verdict, one with an unknown
    // verdict and one that repeats a word. Five remain.
    ASSERT_EQ(table.Words().size(), 5u);
    struct Case {
        const char* word;
        word::Verdict verdict;
        const char* note;
        int line;
    };
    const Case cases[] = {
        {"سر", word::Verdict::Common, "", 6},
        {"رس", word::Verdict::Rare, "", 7},
        {"رسد", word::Verdict::NotAWord, "personal ending, and more", 8},
        {"سدر", word::Verdict::Unjudged, "", 9},
        {"کون", word::Verdict::Offensive, "", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const word::JudgedWord* entry = table.Find(c.word);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->verdict, c.verdict);
        EXPECT_EQ(entry->note, c.note);
        EXPECT_EQ(entry->line, c.line);
    }
    // A rejected line leaves its word out of the table, unlike "?", which stores the word as
    // unjudged.
    EXPECT_EQ(table.Find("درس"), nullptr);
    EXPECT_EQ(table.Find("سد"), nullptr);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "line 10: \"درس\" has no verdict",
                            "line 11: \"maybe\" is no verdict (common, rare, not-a-word, offensive or ?)",
                            "line 12: \"سر\" is judged already on line 6",
                        }));
    EXPECT_TRUE(word::IsTaken(word::Verdict::Common));
    EXPECT_TRUE(word::IsTaken(word::Verdict::Rare));
    EXPECT_FALSE(word::IsTaken(word::Verdict::NotAWord));
    EXPECT_FALSE(word::IsTaken(word::Verdict::Offensive));
    EXPECT_FALSE(word::IsTaken(word::Verdict::Unjudged));
}

// The candidates of a level are every list word its keys spell, each key at most as often as it
// appears; a second key set with the same letters adds nothing, and a word belongs to the first
// set that spells it.
TEST(SpellableWordsTest, EveryWordTheKeysSpellIsACandidateOnce) {
    // The list holds words that must not come out for د-ر-س: ددر needs a second د, دست needs a ت,
    // and و is a single letter.
    const WordSet words = {"سر", "سد", "درس", "سرد", "دست", "گل", "گله", "لول", "لوله", "و", "در", "ددر"};
    const SpellIndex index(words);
    EXPECT_EQ(index.Spelled({"د", "ر", "س"}), (std::vector<std::string>{"در", "درس", "سد", "سر", "سرد"}));
    // Two ل keys spell لول and لوله; one letter is never a candidate.
    EXPECT_EQ(index.Spelled({"گ", "ل", "و", "ل", "ه"}),
              (std::vector<std::string>{"گل", "گله", "لول", "لوله"}));
    // With one ل key instead of two, both لول and لوله drop out.
    EXPECT_EQ(index.Spelled({"گ", "ل", "و", "ه"}), (std::vector<std::string>{"گل", "گله"}));

    const std::vector<WordRow> fa = {{2, "د-ر-س", "درس-سرد", 30}, {9, "د-ر-خ-ت", "درخت", 30}};
    const std::vector<WordRow> en = {{2, "س-ر-د", "درس-سرد", 30}, {12, "د-س-ت", "دست", 30}};
    // English level 2 has the letters of Persian level 2 in another order and so adds no set. That
    // leaves Persian levels 2 and 9 at indexes 0 and 1, and variant level 12 at index 2.
    const std::vector<KeySet> sets = PlayedKeySets(fa, en);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[2].name, "en/ar level 12");
    // Level 9 can also spell در, and level 12 can spell سد, but level 2 comes first and owns both.
    // Level 9 is therefore left with no word of its own in the result.
    const std::vector<Spellable> spellable = SpellableWords(sets, index);
    std::vector<std::string> got;
    // keySet is an index into the very vector passed to SpellableWords, so the two must be kept
    // together and in the same order.
    for (const Spellable& s : spellable) got.push_back(s.word + "@" + sets[s.keySet].name);
    EXPECT_EQ(got, (std::vector<std::string>{"در@fa level 2", "درس@fa level 2", "سد@fa level 2",
                                             "سر@fa level 2", "سرد@fa level 2", "دست@en/ar level 12"}));
    // Sorting by code point would fail here: پ (U+067E) lies after ت (U+062A), and گ (U+06AF)
    // after ل (U+0644). A word that begins another, such as سر and سرد, comes first.
    EXPECT_TRUE(PersianBefore("آب", "اب"));
    EXPECT_TRUE(PersianBefore("پل", "تل"));  // پ after ب, before ت, whatever its code point
    EXPECT_TRUE(PersianBefore("گل", "لب"));
    EXPECT_TRUE(PersianBefore("کی", "گل"));
    EXPECT_TRUE(PersianBefore("سر", "سرد"));
}

// A level whose keys spell a word without a verdict fails the check and names the word and the
// level; so do a stale word and an answer the table refuses. The writer then adds the new word
// with "?", keeps every verdict and note, and leaves the stale word out.
TEST(SpellableWordsTest, UnjudgedWordsFailTheCheckAndTheWriterAddsThem) {
    // The keys د-ر-س spell each of these six words, so a complete table needs six verdicts.
    const WordSet words = {"در", "درس", "سد", "سر", "سرد", "دسر"};
    const SpellIndex index(words);
    const std::vector<WordRow> fa = {{2, "د-ر-س", "درس-سرد", 30}};
    const std::vector<KeySet> sets = PlayedKeySets(fa, {});
    // This text is in the writer's exact form: header, blank line, section heading, then
    // tab-separated words in Persian order.
    const std::string complete =
        "# the header\n\n## fa level 2: د-ر-س\nدر\tcommon\nدرس\tcommon\nدسر\tcommon\nسد\tcommon\nسر\tcommon\n"
        "سرد\tcommon\n";
    EXPECT_TRUE(CheckVerdictTable(ReadTable(complete), sets, index, fa, {}).empty())
        << JoinLines(CheckVerdictTable(ReadTable(complete), sets, index, fa, {}));
    // Rewriting a complete table must give the same bytes, so running the writer again changes
    // nothing.
    EXPECT_EQ(WriteVerdictTable(ReadTable(complete), sets, index), complete);

    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    // A missing line and a "?" raise the same problem, since neither gives a verdict. The texts
    // without a header or section heading show that the check needs neither.
    const Case cases[] = {
        {"a word without a line", "سرد\tcommon\nدر\tcommon\nدرس\tcommon\nسد\tcommon\nسر\tcommon\n",
         "unjudged: \"دسر\" (fa level 2, keys د-ر-س)"},
        {"a word still to judge", "در\tcommon\nدرس\tcommon\nدسر\t?\nسد\tcommon\nسر\tcommon\nسرد\tcommon\n",
         "unjudged: \"دسر\" (fa level 2, keys د-ر-س)"},
        {"a word no level spells", complete + "دست\trare\n", "\"دست\" is no word of the dictionary"},
        {"an answer refused",
         "در\tcommon\nدرس\tnot-a-word\nدسر\tcommon\nسد\tcommon\nسر\tcommon\nسرد\tcommon\n",
         "fa level 2: answer \"درس\" is judged not-a-word"},
        {"a letter the keys cannot make", complete + "سي\trare\n", "U+064A, which is not a Persian letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = CheckVerdictTable(ReadTable(c.text), sets, index, fa, {});
        EXPECT_TRUE(AnyContains(problems, c.problem)) << JoinLines(problems);
    }

    std::vector<std::string> dropped;
    // The words are out of order, one carries a note, and three of the six are missing. The writer
    // must sort them, keep the note on درس and add در, دسر and سد with "?".
    const std::string old = "# the header\n\nسرد\tcommon\nدرس\tcommon\tan answer\nدست\trare\nسر\tcommon\n";
    EXPECT_EQ(
        WriteVerdictTable(ReadTable(old), sets, index, &dropped),
        "# the header\n\n## fa level 2: د-ر-س\nدر\t?\nدرس\tcommon\tan answer\nدسر\t?\nسد\t?\nسر\tcommon\n"
        "سرد\tcommon\n");
    // Words left out are handed back through the last argument, so a lost verdict does not go
    // unnoticed.
    EXPECT_EQ(dropped, (std::vector<std::string>{"دست"}));
}

// The figure of a row is the number of taken words its keys spell, each key at most once, that
// are not among its answers.
TEST(SpellableWordsTest, FiguresCountWhatEachRowsKeysAllow) {
    const std::vector<WordRow> rows = {
        {2, "د-ر-س", "درس-سرد-در-رد", 30},
        {6, "گ-ل-و-ل-ه", "گلوله-لوله-هلو-گلو", 30},
        {9, "د-ر-خ-ت", "درخت-دختر-رخت-خرد-ترد", 30},
    };
    // The table has no sections, so the figures must come from trying every taken word against the
    // keys of each row, whichever level it would be filed under.
    const word::VerdictTable table = ReadTable(
        "سر common\nسد rare\nدرس common\nسرد common\nدست common\nگل common\nگله common\nلول rare\n"
        "در common\nرسد not-a-word\nکون offensive\nدسر ?\n");
    const std::vector<BonusFigure> figures = BonusWordFigures(rows, table);
    // An ASSERT, because the loop below indexes three figures, which must come in the order of the
    // rows.
    ASSERT_EQ(figures.size(), 3u);
    // Level 2: سر and سد (درس, سرد, در are answers; دست needs a ت; رسد and دسر are not taken).
    // Level 6: گل, گله, and لول on its two ل keys. Level 9: در, which is no answer there.
    const int expected[][2] = {{2, 2}, {6, 3}, {9, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(figures[i].level, expected[i][0]);
        EXPECT_EQ(figures[i].words, expected[i][1]) << "level " << figures[i].level;
    }
}

// The table built into the game is the reviewed file, word for word.
TEST(SpellableWordsTest, TheGameReadsTheReviewedFile) {
    // Binary mode, because the comparison below is byte for byte and a translated line ending
    // would break it.
    std::ifstream in(TablePath(), std::ios::binary);
    ASSERT_TRUE(in) << TablePath();
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. istreambuf_iterator copies raw characters, whereas istream_iterator would skip
    // the whitespace.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(word::SpellableWordsText(), file);
    std::vector<std::string> problems;
    const word::VerdictTable table = ReadTable(file, &problems);
    EXPECT_TRUE(problems.empty()) << JoinLines(problems);
    EXPECT_EQ(table.Words().size(), word::GameVerdicts().Words().size());
    // A floor on the size, since an emptied file and an equally empty built-in table would agree
    // with each other above.
    EXPECT_GE(table.Words().size(), 1500u);
    EXPECT_EQ(word::VerdictOf("دسر"), word::Verdict::Common);
    EXPECT_EQ(word::VerdictOf("کارش"), word::Verdict::NotAWord);
    EXPECT_EQ(word::VerdictOf("کون"), word::Verdict::Offensive);
    // A word absent from the table also reads as Unjudged, the same as one marked "?", so it is
    // not taken either.
    EXPECT_EQ(word::VerdictOf("دست"), word::Verdict::Unjudged);  // no level's keys spell it
}
