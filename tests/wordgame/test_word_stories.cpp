/*
 * Checks the word game's story titles and texts in Persian, English and Arabic: their number,
 * length, script, sentence count and uniqueness, and whether a text names its level's headline
 * word. Lines are decoded from UTF-8 into code points first, so the helpers can look at
 * neighbouring characters by index. ScriptProblems gathers the faults of a line and Join turns
 * them into one string, which is empty when the line passes. The main helpers are also run on
 * small tables of planted cases, so one that stops noticing mistakes shows up in its own test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Utf8.h"
#include "wordgame/WordLevels.h"
#include "wordgame/WordStories.h"

namespace {

constexpr char32_t kZwnj = 0x200C;
// Both limits count code points, not bytes: a title of 30 Persian letters passes although it takes
// 60 bytes.
constexpr std::size_t kTitleLimit = 30;
constexpr std::size_t kTextLimit = 160;

// ScriptProblems has a branch for English and one for Persian and treats any other value as
// Arabic, so a language added here needs rules there too.
const int kLanguages[] = {kLangPersian, kLangEnglish, kLangArabic};

// The code points of strict UTF-8; none for a text that is not.
std::optional<std::u32string> Decode(std::string_view text) {
    std::u32string out;
    // Part of `out` may already be filled when a malformed byte is met; a false result drops it.
    // An empty text is valid and gives an empty string, which a caller can tell apart from
    // nullopt.
    if (!sg::utf8::ForEachCodePoint(text, [&](char32_t c) { out.push_back(c); })) return std::nullopt;
    return out;
}

std::string Hex(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

bool In(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

bool IsLatinLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F);
}

// Also decides what may stand on either side of a ZWNJ. Neither this set nor the Arabic one holds
// digits, so a number in a Persian or Arabic story has to be written out in words.
constexpr std::u32string_view kPersianLetters = U"آابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیءئأؤ";
constexpr std::u32string_view kArabicLetters = U"ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىي";
// Letters that never join the letter after them: a ZWNJ there does nothing and marks a typo.
constexpr std::u32string_view kNonJoining = U"آأؤإادذرزژو";
// The marks a Persian or Arabic line may hold. The ASCII comma, semicolon and question mark are
// not among them, so "سماور?" is reported as unexpected U+003F. kClosing does list them, because
// English lines go through the same spacing check.
constexpr std::u32string_view kPunctuation = U"،؛:.!؟«»";
// Marks that follow a word without a space.
constexpr std::u32string_view kClosing = U"،؛:.!؟»,;?";
constexpr std::u32string_view kSentenceEnds = U".!?؟";

struct Letter {
    char32_t letter;
    const char* name;
};

// Arabic letters a Persian text must not use, with the Persian letter meant.
const Letter kArabicOnly[] = {
    {U'ي', "Arabic yeh (use ی)"},
    {U'ك', "Arabic kaf (use ک)"},
    {U'ة', "teh marbuta"},
    {U'ى', "alef maksura"},
};

// Persian letters an Arabic text must not use.
const Letter kPersianOnly[] = {
    {U'پ', "peh"},
    {U'چ', "tcheh"},
    {U'ژ', "jeh"},
    {U'گ', "gaf"},
    {U'ک', "Persian kaf (use ك)"},
    {U'ی', "Persian yeh (use ي or ى)"},
};

// The ezafe after a silent heh is written with hamza above (خانهٔ), never as heh, ZWNJ and yeh.
constexpr char32_t kHamzaAbove = 0x0654;

// Parts of a Persian word that are written after a ZWNJ, never after a space.
const std::u32string_view kBoundParts[] = {U"می", U"نمی", U"ها", U"های", U"هایی"};

std::vector<std::u32string> Words(const std::u32string& text) {
    // Starts with one empty word so that back() is valid at the first character. Two separators in
    // a row, or one at the end, leave empty words, which match no bound part. A ZWNJ is not a
    // separator, so a "می" joined by one to its verb stays inside a longer word.
    std::vector<std::u32string> words(1);
    for (char32_t c : text) {
        if (c == U' ' || In(kPunctuation, c))
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

// Everything wrong with `text` as a story line in `lang`; empty when it is fine.
std::vector<std::string> ScriptProblems(int lang, std::string_view bytes) {
    // Faults are collected, not returned at the first one, so a report can hold several. Only
    // malformed UTF-8 ends the check at once, as it leaves no code points to look at.
    std::vector<std::string> problems;
    const std::optional<std::u32string> decoded = Decode(bytes);
    if (!decoded) return {"not UTF-8"};
    const std::u32string& text = *decoded;

    if (!text.empty() && (text.front() == U' ' || text.back() == U' '))
        problems.push_back("leading or trailing space");
    // The bound is i + 1 < size() because size() - 1 would wrap around on an empty text. Three
    // spaces in a row make two pairs and so two "double space" entries.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == U' ' && text[i + 1] == U' ') problems.push_back("double space");
        if (text[i] == U' ' && In(kClosing, text[i + 1])) problems.push_back("space before punctuation");
    }

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (lang == kLangEnglish) {
            // English lines may hold printable ASCII, from space to ~, and the two curly single
            // quotes. A tab (0x09) or é (0xE9) falls outside and is named by its code. The
            // continue below keeps English away from the letter-set rules.
            const bool ascii = c >= 0x20 && c <= 0x7E;
            if (!ascii && c != U'‘' && c != U'’') problems.push_back("not plain ASCII " + Hex(c));
            continue;
        }
        if (IsLatinLetter(c)) {
            problems.push_back("Latin letter " + Hex(c));
            continue;
        }
        if (lang == kLangPersian) {
            // Keeps the last branch from reporting a letter twice: the Arabic-only letters are not
            // in kPersianLetters either, so without the flag they would also count as unexpected.
            bool named = false;
            for (const Letter& l : kArabicOnly)
                if (c == l.letter) problems.push_back(std::string("Arabic letter ") + l.name), named = true;
            // The ZWNJ and the hamza above are in neither the letter set nor the punctuation set,
            // so their own branches must come before the one for unexpected characters.
            if (c == kZwnj) {
                // The index tests come first so that both neighbours exist when they are read. Two
                // ZWNJs in a row are both reported, since each has the other for a neighbour
                // instead of a letter. In "روز", ZWNJ, "ها" both neighbours are letters, but ز is
                // in kNonJoining, so the second message is given.
                const bool between = i > 0 && i + 1 < text.size() && In(kPersianLetters, text[i - 1]) &&
                                     In(kPersianLetters, text[i + 1]);
                if (!between)
                    problems.push_back("ZWNJ not between two letters");
                else if (In(kNonJoining, text[i - 1]))
                    problems.push_back("ZWNJ after a letter that does not join");
            } else if (c == kHamzaAbove) {
                if (i == 0 || text[i - 1] != U'ه') problems.push_back("hamza above not after heh");
            } else if (!named && !In(kPersianLetters, c) && !In(kPunctuation, c) && c != U' ') {
                problems.push_back("unexpected " + Hex(c));
            }
        } else {
            bool named = false;
            for (const Letter& l : kPersianOnly)
                if (c == l.letter) problems.push_back(std::string("Persian letter ") + l.name), named = true;
            // Arabic has no ZWNJ branch: a ZWNJ between two Arabic letters ends up here as
            // unexpected U+200C.
            if (!named && !In(kArabicLetters, c) && !In(kPunctuation, c) && c != U' ')
                problems.push_back("unexpected " + Hex(c));
        }
    }

    if (lang == kLangPersian) {
        for (std::size_t i = 0; i + 2 < text.size(); ++i) {
            // What follows the yeh decides. At the end of the text, before a space or before
            // punctuation it stands alone and is an ezafe; with a second yeh after it, it belongs
            // to a longer suffix and passes. Testing i + 3 against the size first keeps text[i +
            // 3] in range.
            const bool ends = i + 3 == text.size() || text[i + 3] == U' ' || In(kPunctuation, text[i + 3]);
            if (text[i] == U'ه' && text[i + 1] == kZwnj && text[i + 2] == U'ی' && ends)
                problems.push_back("ezafe written with ZWNJ and yeh (use هٔ)");
        }
        // Words also splits at punctuation, so a lone "ها" right before a full stop is caught.
        // Only a whole word equal to a part counts.
        for (const std::u32string& word : Words(text))
            for (std::u32string_view part : kBoundParts)
                if (word == part) problems.push_back("a word part standing alone (missing ZWNJ)");
    }
    return problems;
}

std::size_t SentenceCount(const std::u32string& text) {
    std::size_t count = 0;
    // Counts end marks, not sentences: "Rain. Sun!" gives 2 and a text without a mark gives 0.
    // Three full stops typed as an ellipsis would give 3 and break the limit of two sentences.
    for (char32_t c : text) count += In(kSentenceEnds, c) ? 1 : 0;
    return count;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& part : parts) all += (all.empty() ? "" : "; ") + part;
    return all;
}

// Whether `word` occurs in `text` where a word starts; a suffix after it is allowed ("سنجابی",
// "خربزه‌ها"), a letter or ZWNJ before it is not, so "شک" is not found inside "پزشک".
bool StartsAWord(const std::u32string& text, const std::u32string& word, bool foldCase) {
    const auto fold = [&](char32_t c) { return foldCase && c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
    std::u32string hay, needle;
    for (char32_t c : text) hay += fold(c);
    for (char32_t c : word) needle += fold(c);
    // The search goes on from at + 1 after a rejected match, so a later one at a word start is
    // still found. In "The carrots." the word "rot" sits at index 7 behind an r; it is rejected,
    // nothing follows, and the result is false.
    for (std::size_t at = hay.find(needle); at != std::u32string::npos; at = hay.find(needle, at + 1)) {
        if (at == 0) return true;
        const char32_t before = hay[at - 1];
        if (before == U' ' || In(kPunctuation, before) || before == U'"' || before == U'(') return true;
    }
    return false;
}

std::u32string U32(std::string_view text) {
    // Malformed text becomes an empty string here, so a caller that must notice it has to check
    // for emptiness.
    return Decode(text).value_or(U"");
}

std::string HeadlineOf(int lang, int level) {
    // A level without a row gives an empty string. With a row, its answers must split into at
    // least one item, because front() needs one.
    const WordRow* row = FindWordRow(lang, level);
    return row ? SplitItems(row->answers).front() : std::string();
}

// The headline words in English and Arabic, as each story names them. The Arabic forms are
// stems, so the article and attached particles still match ("القفص" holds "قفص").
struct Headline {
    const char* fa;
    const char* en;
    const char* ar;
};
// The Persian word is the key for all three builds and must equal the table's answer byte for
// byte. A new headline needs a row here before the headline test can pass. The English entry may
// be a phrase, such as "ball of" or "made up", and must then appear in the story as written, apart
// from case.
const Headline kHeadlines[] = {
    {"قفس", "cage", "قفص"},
    {"پول", "money", "نقود"},
    {"درس", "lesson", "درس"},
    {"شک", "doubt", "شك"},
    {"باران", "rain", "مطر"},
    {"آسیاب", "mill", "طاحون"},
    {"گلوله", "ball of", "كبة"},
    {"کشور", "country", "بلاد"},
    {"پرنده", "bird", "طائر"},
    {"درخت", "tree", "شجرة"},
    {"امید", "hope", "أمل"},
    {"انگور", "grape", "عنب"},
    {"فیلتر", "filter", "مرشح"},
    {"پرستو", "swallow", "سنونو"},
    {"خرگوش", "rabbit", "أرنب"},
    {"باتری", "battery", "بطارية"},
    {"فرشته", "angel", "ملاك"},
    {"گلابی", "pear", "كمثرى"},
    {"شکلات", "chocolate", "شوكولا"},
    {"آرزو", "wish", "أمني"},
    {"کبوتر", "pigeon", "حمام"},
    {"ستاره", "star", "نجوم"},
    {"برنج", "rice", "أرز"},
    {"جزیره", "island", "جزيرة"},
    {"مدرسه", "school", "مدرسة"},
    {"بهار", "spring", "ربيع"},
    {"زنبور", "bee", "نحل"},
    {"سنجاب", "squirrel", "سنجاب"},
    {"بازار", "bazaar", "سوق"},
    {"سماور", "samovar", "سماور"},
    {"مرجان", "coral", "مرجان"},
    {"پارچه", "cloth", "قماش"},
    {"نامه", "letter", "رسالة"},
    {"روباه", "fox", "ثعلب"},
    {"درمان", "treatment", "علاج"},
    {"فرمان", "steering wheel", "مقود"},
    {"شیپور", "trumpet", "بوق"},
    {"یخچال", "fridge", "ثلاجة"},
    {"دیوار", "wall", "جدار"},
    {"مسافر", "traveller", "مسافر"},
    {"پرواز", "flight", "تحليق"},
    {"شکوفه", "blossom", "أزهار"},
    {"سرباز", "pawn", "بيدق"},
    {"الماس", "diamond", "ماس"},
    {"آشتی", "made up", "تصالح"},
    {"دهقان", "farmer", "فلاح"},
    {"پنجره", "window", "نافذة"},
    {"گنجشک", "sparrow", "عصافير"},
    {"شاگرد", "apprentice", "تلميذ"},
    {"ترازو", "scales", "ميزان"},
    {"گردو", "walnut", "جوز"},
    {"ماشین", "car", "سيارة"},
    {"کبریت", "match", "ثقاب"},
    {"خربزه", "melon", "شمام"},
    {"زنجیر", "chain", "سلسلة"},
    {"سینما", "cinema", "سينما"},
    {"مهتاب", "moonlight", "ضوء القمر"},
    {"آفتاب", "sun", "شمس"},
    {"قناری", "canary", "كناري"},
    {"آینده", "future", "مستقبل"},
    {"اسکله", "pier", "مرسى"},
};

const Headline* FindHeadline(const std::string& fa) {
    for (const Headline& h : kHeadlines)
        if (fa == h.fa) return &h;
    return nullptr;
}

TEST(WordStoriesTest, EveryLevelHasATitleAndATextInEachLanguage) {
    for (int lang : kLanguages) {
        SCOPED_TRACE("lang " + std::to_string(lang));
        // ASSERT leaves the test when a list has the wrong length, so the indexing below cannot
        // run past its end. Later tests that index up to kLevels need the same length.
        ASSERT_EQ(WordStories::Titles(lang).size(), static_cast<std::size_t>(WordStories::kLevels));
        ASSERT_EQ(WordStories::Texts(lang).size(), static_cast<std::size_t>(WordStories::kLevels));
        for (int level = 0; level < WordStories::kLevels; ++level) {
            EXPECT_FALSE(WordStories::Titles(lang)[level].empty()) << "title of level " << level;
            EXPECT_FALSE(WordStories::Texts(lang)[level].empty()) << "text of level " << level;
        }
    }
    // A value that names no language must give empty lists, not the stories of some default
    // language.
    for (int lang : {-1, 3, 99}) {
        EXPECT_TRUE(WordStories::Titles(lang).empty()) << lang;
        EXPECT_TRUE(WordStories::Texts(lang).empty()) << lang;
    }
    // The Persian table has a row for every story.
    EXPECT_EQ(WordTable(kLangPersian).size(), static_cast<std::size_t>(WordStories::kLevels));
}

TEST(WordStoriesTest, LengthsCountCodePoints) {
    struct Case {
        const char* what;
        const std::vector<std::string>& (*list)(int);
        std::size_t limit;
    };
    const Case cases[] = {
        {"title", &WordStories::Titles, kTitleLimit},
        {"text", &WordStories::Texts, kTextLimit},
    };
    for (const Case& c : cases)
        for (int lang : kLanguages)
            for (int level = 0; level < static_cast<int>(c.list(lang).size()); ++level) {
                // The loop is bounded by the list's own size, so a short list is not read past its
                // end here; its length is checked by the test above.
                const std::string& line = c.list(lang)[level];
                ASSERT_TRUE(sg::utf8::IsValid(line)) << c.what << " " << lang << "/" << level;
                const std::optional<std::u32string> points = Decode(line);
                ASSERT_TRUE(points.has_value()) << c.what << " " << lang << "/" << level;
                EXPECT_EQ(points->size(), sg::utf8::Count(line));
                EXPECT_LE(points->size(), c.limit) << c.what << " " << lang << "/" << level << ": " << line;
            }
}

TEST(WordStoriesTest, DecodeRejectsMalformedUtf8) {
    struct Case {
        std::string text;
        std::optional<std::size_t> points;  // none: malformed
    };
    const Case cases[] = {
        {"قفس", 3},
        {"می\u200Cشود", 6},  // the ZWNJ is a code point of its own
        {"abc", 3},
        {"", 0},
        {"\xD9", std::nullopt},              // cut short
        {"\xD9\x41", std::nullopt},          // no continuation byte
        {"\xC1\x81", std::nullopt},          // overlong
        {"\xE0\x80\x80", std::nullopt},      // overlong
        {"\xED\xA0\x80", std::nullopt},      // surrogate
        {"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
        {"\x80", std::nullopt},              // a lone continuation byte
        {"\xF0\x9F\x98\x80", 1},
    };
    for (const Case& c : cases) {
        const std::optional<std::u32string> decoded = Decode(c.text);
        EXPECT_EQ(decoded.has_value(), c.points.has_value()) << c.text;
        if (decoded && c.points) {
            EXPECT_EQ(decoded->size(), *c.points) << c.text;
        }
        // IsValid has to agree with Decode on every case, since the length test uses both on the
        // stories.
        EXPECT_EQ(sg::utf8::IsValid(c.text), c.points.has_value()) << c.text;
    }
}

TEST(WordStoriesTest, ScriptCheckerCatchesPlantedMistakes) {
    struct Case {
        int lang;
        std::string text;
        const char* problem;  // a part of the report; empty: no problem
    };
    const Case cases[] = {
        {kLangPersian, "پرنده‌ها به خانه برگشتند.", ""},
        {kLangPersian, "«امید» می‌آید؛ آیا؟", ""},
        {kLangPersian, "پنجرهٔ خانهٔ ما", ""},
        {kLangPersian, "پنجره‌ی خانه", "ezafe written"},
        {kLangPersian, "همه‌ی.", "ezafe written"},
        {kLangPersian, "خانه‌ای تازه", ""},
        {kLangPersian, "پنجره‌یی", ""},
        {kLangPersian, "دانٔه", "hamza above not after heh"},
        {kLangPersian, "پرنده\u064A", "Arabic yeh"},
        {kLangPersian, "\u0643بوتر", "Arabic kaf"},
        {kLangPersian, "مدرسة", "teh marbuta"},
        {kLangPersian, "قفس A", "Latin letter"},
        {kLangPersian, "قفس é", "Latin letter"},
        {kLangPersian, "۱۲ کبوتر", "unexpected U+06F1"},
        {kLangPersian, "سماور?", "unexpected U+003F"},
        {kLangPersian, "بچه‌ها می شوند.", "missing ZWNJ"},
        {kLangPersian, "خانه ها", "missing ZWNJ"},
        {kLangPersian, "روز\u200Cها", "does not join"},
        {kLangPersian, "\u200Cقفس", "not between two letters"},
        {kLangPersian, "قفس\u200C", "not between two letters"},
        {kLangPersian, "قفس\u200C\u200Cها", "not between two letters"},
        {kLangPersian, "قفس  باز", "double space"},
        {kLangPersian, " قفس", "leading or trailing space"},
        {kLangPersian, "قفس .", "space before punctuation"},
        {kLangPersian, "\xD9", "not UTF-8"},
        {kLangArabic, "عاد الحمام إلى السطح.", ""},
        {kLangArabic, "كمثرى ومرسى وشجرة؟", ""},
        {kLangArabic, "\u06A9تاب", "Persian kaf"},
        {kLangArabic, "\u06CCوم", "Persian yeh"},
        {kLangArabic, "پ", "peh"},
        {kLangArabic, "چاي", "tcheh"},
        {kLangArabic, "ژ", "jeh"},
        {kLangArabic, "گل", "gaf"},
        {kLangArabic, "بيت x", "Latin letter"},
        {kLangArabic, "ب\u200Cت", "unexpected U+200C"},
        {kLangArabic, "\xC0\x80", "not UTF-8"},
        {kLangEnglish, "Grandmother’s radio plays again.", ""},
        {kLangEnglish, "The caf\u00E9 opens.", "not plain ASCII U+00E9"},
        {kLangEnglish, "Tab\there.", "not plain ASCII U+0009"},
        {kLangEnglish, "قفس", "not plain ASCII"},
        {kLangEnglish, "Rain , again.", "space before punctuation"},
    };
    for (const Case& c : cases) {
        const std::string report = Join(ScriptProblems(c.lang, c.text));
        // find("") succeeds in any string, so a case with no expected problem has to be compared
        // with an empty report. The other cases only need to contain their message, and further
        // faults in the same line do not matter.
        if (std::string_view(c.problem).empty())
            EXPECT_EQ(report, "") << c.lang << ": " << c.text;
        else
            EXPECT_NE(report.find(c.problem), std::string::npos)
                << c.lang << ": " << c.text << " gave [" << report << "], wanted " << c.problem;
    }
}

TEST(WordStoriesTest, EachLineIsInItsBuildsScript) {
    for (int lang : kLanguages)
        for (int level = 0; level < WordStories::kLevels; ++level)
            for (const std::string* line :
                 {&WordStories::Titles(lang)[level], &WordStories::Texts(lang)[level]})
                EXPECT_EQ(Join(ScriptProblems(lang, *line)), "") << lang << "/" << level << ": " << *line;
}

TEST(WordStoriesTest, TextsAreOneOrTwoSentencesAndTitlesAreNot) {
    struct Case {
        const char* text;
        std::size_t sentences;
    };
    const Case counted[] = {
        {"Rain.", 1}, {"Rain. Sun!", 2}, {"باران آمد؟ بله.", 2}, {"no end", 0}, {"مطر، ثم شمس.", 1},
    };
    for (const Case& c : counted) EXPECT_EQ(SentenceCount(U32(c.text)), c.sentences) << c.text;

    for (int lang : kLanguages)
        for (int level = 0; level < WordStories::kLevels; ++level) {
            SCOPED_TRACE(std::to_string(lang) + "/" + std::to_string(level));
            const std::u32string text = U32(WordStories::Texts(lang)[level]);
            const std::u32string title = U32(WordStories::Titles(lang)[level]);
            // back() below needs a character to read. U32 turns malformed UTF-8 into an empty
            // string, so that stops here as well.
            ASSERT_FALSE(text.empty());
            ASSERT_FALSE(title.empty());
            const std::size_t n = SentenceCount(text);
            EXPECT_TRUE(n == 1 || n == 2) << WordStories::Texts(lang)[level];
            // Only the very last character is looked at, so a text that closes with » after its
            // full stop would fail.
            EXPECT_TRUE(In(kSentenceEnds, text.back())) << "unfinished: " << WordStories::Texts(lang)[level];
            EXPECT_EQ(SentenceCount(title), 0u) << WordStories::Titles(lang)[level];
        }
}

TEST(WordStoriesTest, NoTwoLevelsShareATitleOrAText) {
    for (int lang : kLanguages) {
        // The sets are new for each language, so a line may recur in another one. insert().second
        // is false for a repeat, and the message then names the later of the two levels.
        std::set<std::string> titles, texts;
        for (int level = 0; level < WordStories::kLevels; ++level) {
            EXPECT_TRUE(titles.insert(WordStories::Titles(lang)[level]).second)
                << lang << "/" << level << ": " << WordStories::Titles(lang)[level];
            EXPECT_TRUE(texts.insert(WordStories::Texts(lang)[level]).second)
                << lang << "/" << level << ": " << WordStories::Texts(lang)[level];
        }
    }
}

TEST(WordStoriesTest, WordMatchingNeedsAWordStart) {
    struct Case {
        const char* text;
        const char* word;
        bool fold;
        bool found;
    };
    const Case cases[] = {
        {"نانوا شک داشت.", "شک", false, true},
        {"پزشک آمد.", "شک", false, false},                      // inside another word
        {"سنجابی آمد.", "سنجاب", false, true},                  // a suffix after it
        {"خربزه‌ها رسید.", "خربزه", false, true},  // a suffix after a ZWNJ
        {"نا\u200Cامید نشد.", "امید", false, false},
        {"«امید» باز شد.", "امید", false, true},
        {"Melons are back.", "melon", true, true},
        {"The carrots.", "rot", true, false},
        {"Carrots.", "car", false, false},  // case matters unless folded
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsAWord(U32(c.text), U32(c.word), c.fold), c.found) << c.text << " / " << c.word;
}

TEST(WordStoriesTest, PersianTextNamesTheLevelsFirstAnswer) {
    std::set<int> levels;
    for (const WordRow& row : WordTable(kLangPersian)) {
        ASSERT_GE(row.level, 0);
        ASSERT_LT(row.level, WordStories::kLevels);
        levels.insert(row.level);
        const std::string headline = SplitItems(row.answers).front();
        const std::string& text = WordStories::Texts(kLangPersian)[row.level];
        EXPECT_TRUE(StartsAWord(U32(text), U32(headline), false))
            << "level " << row.level << " should name " << headline << ": " << text;
    }
    // Every level seen lies between 0 and kLevels - 1, so kLevels different values mean that none
    // is left out.
    EXPECT_EQ(levels.size(), static_cast<std::size_t>(WordStories::kLevels));
}

// The other builds name the same word in their own language. Where a build plays a different
// puzzle at a level (English and Arabic play the pigeon puzzle at 30), the story names that
// build's headline too.
TEST(WordStoriesTest, EnglishAndArabicTextsNameTheHeadlineInTheirLanguage) {
    for (int lang : {kLangEnglish, kLangArabic})
        for (int level = 0; level < WordStories::kLevels; ++level) {
            // A set, so a word that both builds share is checked once, while different puzzles
            // give two words that must both be named. A level without a Persian row gives an empty
            // word, which fails at the ASSERT below; a missing row in the other build just adds
            // nothing.
            std::set<std::string> words = {HeadlineOf(kLangPersian, level)};
            if (const std::string own = HeadlineOf(lang, level); !own.empty()) words.insert(own);
            const std::u32string text = U32(WordStories::Texts(lang)[level]);
            for (const std::string& fa : words) {
                const Headline* h = FindHeadline(fa);
                ASSERT_NE(h, nullptr) << "no translation listed for " << fa;
                // StartsAWord would reject many Arabic matches: in "القفص" the stem "قفص" comes
                // after a letter. English is folded because the word may open a sentence.
                const bool found = lang == kLangEnglish ? StartsAWord(text, U32(h->en), true)
                                                        : text.find(U32(h->ar)) != std::u32string::npos;
                EXPECT_TRUE(found) << lang << "/" << level << " should name " << fa << " ("
                                   << (lang == kLangEnglish ? h->en : h->ar)
                                   << "): " << WordStories::Texts(lang)[level];
            }
        }
}

}  // namespace
