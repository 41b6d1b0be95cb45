/*
 * Checks the text pool in its three languages, then the Persian texts that scenes write in their
 * own code. The first tests fix the pool's shape: equal lists of valid text, known message ids,
 * and a table of labels and pool ids for each text scene. Later ones decode the pool texts into
 * code points and look for letters, non-joiners and affixes that break a language's spelling. The
 * last test reads the game's sources from disk, cuts out the string literals and checks the
 * Persian ones. The expected ids are repeated here by hand, so moving a text in the pool means
 * changing these tables too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "scenekit/TextPool.h"

namespace {

using TextPool::LabelSlot;

// The code points of strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
std::optional<std::u32string> DecodeUtf8(const std::string& text) {
    std::u32string out;
    // The callback may already have filled part of out when a bad sequence turns up, so on failure
    // the partial text is thrown away.
    if (!sg::utf8::ForEachCodePoint(text, [&](char32_t c) { out.push_back(c); })) return std::nullopt;
    return out;
}

// Invalid text comes back empty, so a loop over the result simply sees no letters. The test of
// list sizes reports bad UTF-8 in the pool, and the source scan passes over such a literal because
// it shows no Arabic script.
std::u32string Decoded(const std::string& text) {
    return DecodeUtf8(text).value_or(U"");
}

bool IsLatinLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F);
}

// The zero-width non-joiner: it draws nothing but keeps two Arabic-script letters from joining, so
// in a failure it can only be seen as a code point.
constexpr char32_t kZwnj = 0x200C;

// Gives at least four hex digits, as in U+0643 for 0x643. Even eight digits with the prefix and
// the final zero take 11 of the 16 bytes.
std::string CodePoint(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

struct Language {
    const char* name;
    int id;
    const std::vector<std::string>& (*texts)();
};

const Language kLanguages[] = {
    {"Persian", 0, &TextPool::Persian},
    {"English", 1, &TextPool::English},
    {"Arabic", 2, &TextPool::Arabic},
};

// The ids of every message and spare word: none of them may be written as a fixed label.
const int kNonLabelIds[] = {0, 1, 2, 3, 4, 15, 38, 47, 50, 51, 52};
// These are the ids above without 2, 3 and 47, the spare words, which need not be full sentences.
const int kMessageIds[] = {0, 1, 4, 15, 38, 50, 51, 52};

TEST(TextPoolTest, ListsHaveTheSameSizeAndNoEmptyEntry) {
    static_assert(TextPool::kSize >= 53);
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        const auto& texts = lang.texts();
        ASSERT_EQ(texts.size(), static_cast<size_t>(TextPool::kSize));
        for (size_t id = 0; id < texts.size(); ++id) {
            SCOPED_TRACE("id " + std::to_string(id));
            EXPECT_FALSE(texts[id].empty());
            EXPECT_TRUE(DecodeUtf8(texts[id]).has_value()) << "not valid UTF-8";
            EXPECT_EQ(texts[id].find('\n'), std::string::npos);
            const std::u32string letters = Decoded(texts[id]);
            // This has to stop the test, since front and back on an empty string are undefined,
            // and a text that is not valid UTF-8 is also empty here.
            ASSERT_FALSE(letters.empty());
            EXPECT_NE(letters.front(), U' ') << "leading space";
            EXPECT_NE(letters.back(), U' ') << "trailing space";
        }
    }
}

TEST(TextPoolTest, ForLanguagePicksTheListOrNothing) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        // Comparing addresses shows that ForLanguage hands out the list itself and not an equal
        // one.
        EXPECT_EQ(&TextPool::ForLanguage(lang.id), &lang.texts());
    }
    for (int unknown : {-1, 3, 7, 100}) {
        SCOPED_TRACE(unknown);
        EXPECT_TRUE(TextPool::ForLanguage(unknown).empty());
    }
}

TEST(TextPoolTest, MessageIdsAreFixed) {
    struct Case {
        int constant;
        int id;
    };
    const Case cases[] = {
        {TextPool::kNotEnoughMoney, 0},       {TextPool::kCityLevelTooLow, 1},
        {TextPool::kNotEnoughGold, 4},        {TextPool::kNotEnoughEnergy, 15},
        {TextPool::kFirstWordLevelGuide, 38}, {TextPool::kNotEnoughGlory, 50},
        {TextPool::kNoMissileLeft, 51},       {TextPool::kCampaignMapLocked, 52},
    };
    for (const Case& c : cases) EXPECT_EQ(c.constant, c.id);
}

TEST(TextPoolTest, MessagesAreWholeSentences) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        for (int id : kMessageIds) {
            SCOPED_TRACE("id " + std::to_string(id));
            const std::string& text = lang.texts()[id];
            ASSERT_FALSE(text.empty());
            // back gives the last byte. That is enough, because no byte of a longer UTF-8 sequence
            // can equal the full stop.
            EXPECT_EQ(text.back(), '.');
        }
    }
}

struct SceneCase {
    int scene;
    std::vector<LabelSlot> expected;
};

// In scene 0 the pool ids run 4 ahead of the labels up to label 10 and 5 ahead from label 11,
// because id 15 is a message: label 10 shows 14 and label 11 shows 16. The last four rows are
// scene numbers without a table, which must give an empty list.
const SceneCase kSceneCases[] = {
    {0, {{1, 5},   {2, 6},   {3, 7},   {4, 8},   {5, 9},   {6, 10},  {7, 11},  {8, 12},
         {9, 13},  {10, 14}, {11, 16}, {12, 17}, {13, 18}, {14, 19}, {15, 20}, {16, 21},
         {17, 22}, {18, 23}, {19, 24}, {20, 25}, {21, 26}, {22, 27}, {23, 28}, {24, 29},
         {25, 30}, {26, 31}, {27, 32}, {28, 33}, {29, 34}, {30, 35}, {31, 36}, {32, 37}}},
    {1, {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 20}, {6, 21}, {7, 39}, {8, 40}, {9, 41}, {10, 42}}},
    {2, {{0, 43}, {1, 44}, {2, 45}, {3, 46}}},
    {3, {{0, 48}, {1, 49}}},
    {-1, {}},
    {4, {}},
    {5, {}},
    {1000, {}},
};

TEST(TextPoolTest, FixedLabelsFollowEachScenesTable) {
    for (const SceneCase& c : kSceneCases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        const std::vector<LabelSlot> slots = TextPool::FixedLabels(c.scene);
        // A different size ends the test before the loop can read past the shorter list. The rows
        // are then compared in order, so reordering the table counts as a change.
        ASSERT_EQ(slots.size(), c.expected.size());
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].label, c.expected[i].label) << "row " << i;
            EXPECT_EQ(slots[i].pool, c.expected[i].pool) << "row " << i;
        }
    }
}

TEST(TextPoolTest, CityLeavesLabelZeroAlone) {
    for (const LabelSlot& slot : TextPool::FixedLabels(TextPool::kCityTexts)) EXPECT_NE(slot.label, 0);
}

TEST(TextPoolTest, FixedLabelsNeverShowMessagesOrSpares) {
    for (int scene : {0, 1, 2, 3}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        // A fresh set for each scene, because label numbers are unique only within one: label 0 is
        // used in scenes 1, 2 and 3.
        std::set<int> labels;
        for (const LabelSlot& slot : TextPool::FixedLabels(scene)) {
            EXPECT_TRUE(labels.insert(slot.label).second) << "label " << slot.label << " written twice";
            EXPECT_GE(slot.pool, 0);
            EXPECT_LT(slot.pool, TextPool::kSize);
            for (int id : kNonLabelIds) EXPECT_NE(slot.pool, id) << "label " << slot.label;
        }
    }
}

// Each named label constant must sit in the scene it is grouped under (shared ones in both).
TEST(TextPoolTest, NamedLabelsBelongToTheirScenes) {
    struct Case {
        const char* name;
        int pool;
        std::vector<int> scenes;
    };
    using namespace TextPool;
    const Case cases[] = {
        {"Money", kLabelMoney, {0, 1}},
        {"Gold", kLabelGold, {0, 1}},
        {"Energy", kLabelEnergy, {0, 1}},
        {"Glory", kLabelGlory, {0, 1}},
        {"Close", kLabelClose, {0, 1}},
        {"MainMenu", kLabelMainMenu, {0, 1}},
        {"Headquarters", kLabelHeadquarters, {0, 1}},
        {"CityLevel", kLabelCityLevel, {0}},
        {"Experience", kLabelExperience, {0}},
        {"UpgradeTitle", kLabelUpgradeTitle, {0}},
        {"BuildingName", kLabelBuildingName, {0}},
        {"BuildingLevel", kLabelBuildingLevel, {0}},
        {"Cost", kLabelCost, {0}},
        {"IncomePerMinute", kLabelIncomePerMinute, {0}},
        {"RequiredCityLevel", kLabelRequiredCityLevel, {0}},
        {"Reward", kLabelReward, {0}},
        {"BuildOrUpgrade", kLabelBuildOrUpgrade, {0}},
        {"WelcomeBack", kLabelWelcomeBack, {0}},
        {"AwayIncome", kLabelAwayIncome, {0}},
        {"Collect", kLabelCollect, {0}},
        {"GloryTitle", kLabelGloryTitle, {0}},
        {"GloryAttack", kLabelGloryAttack, {0}},
        {"GloryNotYet", kLabelGloryNotYet, {0}},
        {"AirStrike", kLabelAirStrike, {0}},
        {"Defence", kLabelDefence, {0}},
        {"Story", kLabelStory, {0}},
        {"DailyPrize", kLabelDailyPrize, {0}},
        {"DefenceReadiness", kLabelDefenceReadiness, {0}},
        {"CityLevelUp", kLabelCityLevelUp, {0}},
        {"RebuildHint", kLabelRebuildHint, {0}},
        {"MaxLevel", kLabelMaxLevel, {0}},
        {"RebuiltBuildings", kLabelRebuiltBuildings, {0}},
        {"Levels", kLabelLevels, {1}},
        {"RevealWord", kLabelRevealWord, {1}},
        {"YouWon", kLabelYouWon, {1}},
        {"NextLevel", kLabelNextLevel, {1}},
        {"MenuWordGame", kLabelMenuWordGame, {2}},
        {"MenuCity", kLabelMenuCity, {2}},
        {"MenuNewsAndOperations", kLabelMenuNewsAndOperations, {2}},
        {"MenuAirDefence", kLabelMenuAirDefence, {2}},
        {"Missiles", kLabelMissiles, {3}},
        {"Launch", kLabelLaunch, {3}},
    };
    std::set<int> named;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(named.insert(c.pool).second) << "two names for pool " << c.pool;
        for (int scene : {0, 1, 2, 3}) {
            bool shown = false;
            for (const LabelSlot& slot : FixedLabels(scene)) shown = shown || slot.pool == c.pool;
            const bool expected = std::find(c.scenes.begin(), c.scenes.end(), scene) != c.scenes.end();
            // Both directions count: a text missing from a scene it is listed for fails, and so
            // does one that turns up in a scene it is not listed for.
            EXPECT_EQ(shown, expected) << "scene " << scene;
        }
    }
    // Every pool id a scene writes has a name.
    for (int scene : {0, 1, 2, 3})
        for (const LabelSlot& slot : FixedLabels(scene)) EXPECT_TRUE(named.count(slot.pool)) << slot.pool;
}

TEST(TextPoolTest, NoTwoIdsShareAText) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        const auto& texts = lang.texts();
        for (size_t a = 0; a < texts.size(); ++a)
            for (size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_NE(texts[a], texts[b]) << "ids " << a << " and " << b;
    }
}

// Letters that belong to one script only, and digits of the wrong kind.
struct ScriptCase {
    const char* name;
    const std::vector<std::string>& (*texts)();
    std::vector<char32_t> forbidden;
    std::vector<std::pair<char32_t, char32_t>> forbiddenRanges;
};

// Persian and Arabic write some letters that look alike with different code points, such as ye as
// U+06CC or U+064A and kaf as U+06A9 or U+0643, and a slip is hard to see in an editor. Latin
// letters are barred in both lists.
TEST(TextPoolTest, PersianAndArabicKeepToTheirOwnLetters) {
    const ScriptCase cases[] = {
        {"Persian",
         &TextPool::Persian,
         {0x064A, 0x0643, 0x0629},  // ي ك ة
         {{0x0660, 0x0669}}},       // Arabic-Indic digits; Persian has its own
        {"Arabic",
         &TextPool::Arabic,
         {0x06AF, 0x0686, 0x067E, 0x0698, 0x06A9, 0x06CC, kZwnj},  // گ چ پ ژ ک ی and the non-joiner
         {{0x06F0, 0x06F9}}},                                      // Persian digits
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& texts = c.texts();
        for (size_t id = 0; id < texts.size(); ++id) {
            // The checks in the loop only rule letters out, so a text of nothing but punctuation
            // would pass them all. This flag asks for at least one character of the Arabic script.
            bool hasArabicScript = false;
            for (char32_t ch : Decoded(texts[id])) {
                hasArabicScript = hasArabicScript || (ch >= 0x0621 && ch <= 0x06FF);
                EXPECT_FALSE(IsLatinLetter(ch)) << "id " << id << " has Latin " << CodePoint(ch);
                for (char32_t bad : c.forbidden)
                    EXPECT_FALSE(ch == bad) << "id " << id << " has " << CodePoint(bad);
                for (auto [lo, hi] : c.forbiddenRanges)
                    EXPECT_FALSE(ch >= lo && ch <= hi) << "id " << id << " has " << CodePoint(ch);
            }
            EXPECT_TRUE(hasArabicScript) << "id " << id << " is not written in its own script";
        }
    }
}

// The non-joiner only makes sense inside a word, once, after a letter that would otherwise join.
TEST(TextPoolTest, PersianNonJoinersSitInsideWords) {
    // Letters that never join the next one, so a non-joiner after them does nothing.
    const std::u32string nonJoining = U"\u0627\u0622\u062F\u0630\u0631\u0632\u0698\u0648";  // ا آ د ذ ر ز ژ و
    const auto& texts = TextPool::Persian();
    for (size_t id = 0; id < texts.size(); ++id) {
        const std::u32string s = Decoded(texts[id]);
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != kZwnj) continue;
            // These two stop the test, because the next lines read the characters on either side.
            // Two non-joiners in a row fail below, as a non-joiner does not count as a letter.
            ASSERT_GT(i, 0u) << "id " << id;
            ASSERT_LT(i + 1, s.size()) << "id " << id;
            const auto isLetter = [](char32_t ch) { return ch >= 0x0621 && ch <= 0x06FF; };
            EXPECT_TRUE(isLetter(s[i - 1]) && isLetter(s[i + 1])) << "id " << id << " at " << i;
            EXPECT_EQ(nonJoining.find(s[i - 1]), std::u32string::npos) << "id " << id << " at " << i;
        }
    }
}

// "می" and "ها" are a verb prefix and a plural suffix: they hang on their word with a non-joiner,
// never with a space.
TEST(TextPoolTest, PersianAffixesAreNotLooseWords) {
    const std::u32string loose[] = {U"\u0645\u06CC", U"\u0647\u0627", U"\u0647\u0627\u06CC"};  // می ها های
    const auto& texts = TextPool::Persian();
    for (size_t id = 0; id < texts.size(); ++id) {
        const std::u32string s = Decoded(texts[id]);
        size_t start = 0;
        // start equals the size when a text ends in a separator; substr then gives an empty word,
        // which matches no affix, and the next start ends the loop. A non-joiner is not a
        // separator, so an affix hung on with one stays part of its word and does not match.
        while (start <= s.size()) {
            size_t end = s.find_first_of(U" .,!:،", start);
            if (end == std::u32string::npos) end = s.size();
            const std::u32string word = s.substr(start, end - start);
            for (const std::u32string& affix : loose) EXPECT_NE(word, affix) << "id " << id;
            start = end + 1;
        }
    }
}

}  // namespace

// --- The scenes' own Persian texts ------------------------------------------------------------------

namespace {

// The string literals of the game's sources that are Persian interface text: Arabic script with
// none of the letters only Arabic uses. The word levels hold puzzle words, not interface text.
struct Literal {
    std::string file;
    int line;
    std::u32string text;
};

// The sources are scanned line by line, not parsed, so a literal has to open and close on one line
// to be found. Text is taken as written, with escapes left as they stand. Files come in whatever
// order the directory gives, which does not matter because each literal carries its place.
std::vector<Literal> PersianLiterals() {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(SANGAR_SOURCE_DIR) / "src";
    const std::set<std::string> puzzleData = {"WordLevels.cpp", "WordLevelCheck.cpp"};
    const std::u32string arabicOnly = U"\u064A\u0643\u0629\u0649";  // ي ك ة ى
    std::vector<Literal> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        if (puzzleData.count(p.filename().string())) continue;
        std::ifstream in(p, std::ios::binary);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find("//") != std::string::npos && line.find('"') == std::string::npos) continue;
            for (size_t open = line.find('"'); open != std::string::npos;) {
                // A backslash jumps over the character after it, so an escaped quote does not end
                // the literal. The jump may land past the end of the line, which is why the test
                // below uses >=.
                size_t close = open + 1;
                while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
                if (close >= line.size()) break;
                const std::u32string text = Decoded(line.substr(open + 1, close - open - 1));
                const bool arabicScript = std::any_of(text.begin(), text.end(),
                                                      [](char32_t c) { return c >= 0x0621 && c <= 0x06FF; });
                // One letter of the four drops the whole literal, which is how Arabic interface
                // texts are left out of the Persian rules.
                const bool arabic = text.find_first_of(arabicOnly) != std::u32string::npos;
                if (arabicScript && !arabic) out.push_back({fs::relative(p, src).string(), number, text});
                open = line.find('"', close + 1);
            }
        }
    }
    return out;
}

// The words of a text, split at spaces and punctuation.
std::vector<std::u32string> WordsOf(const std::u32string& s) {
    std::vector<std::u32string> words;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find_first_of(U" .,!?:;\u060C\u061B\u061F\u2026()\u00AB\u00BB", start);
        if (end == std::u32string::npos) end = s.size();
        // A comma followed by a space leaves an empty piece, which is dropped. The non-joiner is
        // not among the separators, so a joined affix stays with its word.
        if (end > start) words.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace

// The texts that scenes write themselves keep the pool's voice: the formal address (no
// imperative or past of "you" in the singular), the affixes on their word, تأیید with its
// hamza, and the ezafe after a silent he written ـهٔ.
TEST(TextPoolTest, ScenesOwnPersianTextsKeepThePoolsVoice) {
    const std::vector<Literal> literals = PersianLiterals();
    ASSERT_GE(literals.size(), 200u);  // the scan found the texts
    const std::u32string loose[] = {U"می", U"نمی", U"ها", U"های", U"هایی"};
    // These are matched as whole words, so the formal form, which is longer by an ending, does not
    // match.
    const std::u32string informal[] = {U"کن",  U"بکن",  U"بکش",  U"بزن", U"بگیر",  U"ببین",
                                       U"بیا", U"دادی", U"کردی", U"زدی", U"رسیدی", U"بردی"};
    const std::u32string noHamza = U"تایید";
    const std::u32string ezafeYe = U"ه\u200Cی";
    for (const Literal& l : literals) {
        const std::string at = l.file + ":" + std::to_string(l.line);
        for (const std::u32string& w : WordsOf(l.text)) {
            for (const std::u32string& affix : loose) EXPECT_NE(w, affix) << at << ": a loose affix";
            for (const std::u32string& verb : informal) EXPECT_NE(w, verb) << at << ": the informal address";
            // Searched anywhere in the word, so forms with a prefix or an ending are caught as
            // well.
            EXPECT_EQ(w.find(noHamza), std::u32string::npos) << at << ": تأیید without its hamza";
            // The length is checked first, because ezafeYe has three code points and for a shorter
            // word the unsigned subtraction, such as 2 - 3, would wrap round and make compare
            // throw. Only the end of the word counts.
            const bool endsInEzafeYe = w.size() >= ezafeYe.size() &&
                                       w.compare(w.size() - ezafeYe.size(), ezafeYe.size(), ezafeYe) == 0;
            EXPECT_FALSE(endsInEzafeYe) << at << ": the ezafe is written ـهٔ";
        }
    }
}
