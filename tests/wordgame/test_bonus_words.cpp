// Bonus words on the answer board: a common word traced from the keys that is not an answer is
// shown and counted once per level for good, every tenth pays a gold, and nothing of it touches
// the answers; plus the reviewed table against the words the level tables accept elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WordFixture.h"
#include "platform/device/Prefs.h"
#include "state/SaveAndLoad.h"
#include "wordgame/AnwerMan.h"
#include "wordgame/WordBonus.h"
#include "wordgame/WordLevels.h"

namespace wordtest {
namespace {

using Words = std::vector<std::string>;

class BonusTest : public WordTest {
  protected:
    void OpenLevel(int level) {
        OpenWordScene(0);
        EnterLevel(level);
    }
    int Check(const std::string& word) {
        AnwerMan::UserAnswer = word;
        return board().CheckForWords();
    }
    static Words KeysOf(int level) { return SplitItems(FindWordRow(kLangPersian, level)->letters); }
    static Words AnswersOf(int level) { return SplitItems(FindWordRow(kLangPersian, level)->answers); }
};

// Level 2 (keys د ر س; answers درس سرد در رد), one trace after another.
TEST_F(BonusTest, WhatATraceCountsAs) {
    SavePlayer(2);
    OpenLevel(2);
    struct Case {
        const char* what;
        const char* trace;
        int result;
        int total;    // bonus words counted in all
        Words level;  // the level's bonus words, in the order found
        Words found;  // the answers found
    };
    const Case cases[] = {
        {"a bonus word", "سر", AnwerMan::kTraceBonus, 1, {"سر"}, {}},
        {"the same word again", "سر", AnwerMan::kTraceBonusAgain, 1, {"سر"}, {}},
        {"an answer", "درس", AnwerMan::kTraceAnswer, 1, {"سر"}, {"درس"}},
        {"the answer again", "درس", AnwerMan::kTraceRefused, 1, {"سر"}, {"درس"}},
        {"a taken word the keys cannot spell", "دختر", AnwerMan::kTraceRefused, 1, {"سر"}, {"درس"}},
        {"not a word", "ردس", AnwerMan::kTraceRefused, 1, {"سر"}, {"درس"}},
        {"a common word", "دسر", AnwerMan::kTraceBonus, 2, {"سر", "دسر"}, {"درس"}},
        {"a rare word", "سدر", AnwerMan::kTraceBonus, 3, {"سر", "دسر", "سدر"}, {"درس"}},
    };
    ASSERT_TRUE(word::IsBonusWord("دختر"));
    ASSERT_FALSE(word::IsBonusWord("ردس"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.trace), c.result);
        EXPECT_EQ(word::BonusWordTotal(), c.total);
        EXPECT_EQ(word::BonusWordsFound(2), c.level);
        EXPECT_EQ(board().TrueAnswersUserFind, c.found);
        EXPECT_FALSE(Shown(&winUi()));
        for (int r = 2; r < 4; ++r) EXPECT_EQ(RowText(r), "") << "row " << r;
    }
    EXPECT_EQ(Saved("gold"), "10");

    // Counted once ever: the next session still knows the pair, and another level counts the
    // same word as its own.
    Restart();
    SavePlayer(24);
    OpenLevel(2);
    EXPECT_EQ(Check("سر"), AnwerMan::kTraceBonusAgain);
    EXPECT_EQ(word::BonusWordTotal(), 3);
    ASSERT_TRUE(SpelledFromKeys("سر", KeysOf(24)));
    Restart();
    OpenLevel(24);
    EXPECT_EQ(Check("سر"), AnwerMan::kTraceBonus);
    EXPECT_EQ(word::BonusWordTotal(), 4);
    EXPECT_EQ(word::BonusWordsFound(24), Words{"سر"});
    EXPECT_EQ(sg::Prefs::GetString("BonusWords.24"), "سر");
    EXPECT_EQ(sg::Prefs::GetString("BonusWords.2"), "سر-دسر-سدر");
}

// Every tenth bonus word counted pays one gold, saved at once; the words between pay nothing,
// and the count runs on across levels and sessions.
TEST_F(BonusTest, EveryTenthBonusWordPaysAGold) {
    SavePlayer(10);
    OpenLevel(10);
    const Words bonus = word::BonusWordsFor(KeysOf(10), AnswersOf(10));
    ASSERT_GE(bonus.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(bonus[i]);
        EXPECT_EQ(Check(bonus[i]), AnwerMan::kTraceBonus);
        RunFor(0.05);
        const std::string gold = i + 1 >= word::kBonusWordsPerGold ? "11" : "10";
        EXPECT_EQ(Saved("gold"), gold);
        EXPECT_EQ(OnDisk("gold"), gold);
    }
    EXPECT_EQ(word::BonusWordTotal(), 11);
    EXPECT_EQ(word::BonusWordsFound(10).size(), 11u);

    // At 19 from earlier play, the next word anywhere is the twentieth.
    Restart();
    sg::Prefs::SetInt(word::kBonusTotalKey, 19);
    SavePlayer(10);
    OpenLevel(10);
    EXPECT_EQ(Check(bonus[11]), AnwerMan::kTraceBonus);
    RunFor(0.05);
    EXPECT_EQ(OnDisk("gold"), "11");
    EXPECT_EQ(word::BonusWordTotal(), 20);
}

// A damaged entry in the preferences loses only what cannot be read, and a word that could not
// be read back as itself is never kept.
TEST_F(BonusTest, TheStoreReadsWhatItCanAndKeepsWordsWhole) {
    sg::Prefs::SetString(word::BonusLevelKey(3), "اشک--کاش-");
    EXPECT_EQ(word::BonusWordsFound(3), (Words{"اشک", "کاش"}));
    EXPECT_TRUE(word::BonusWordCounted(3, "کاش"));
    sg::Prefs::SetString(word::kBonusTotalKey, "many");  // the wrong type reads as none
    EXPECT_EQ(word::BonusWordTotal(), 0);
    EXPECT_FALSE(word::CountBonusWord(3, "کش-اشک"));
    EXPECT_FALSE(word::CountBonusWord(3, ""));
    EXPECT_EQ(word::BonusWordsFound(3), (Words{"اشک", "کاش"}));
    EXPECT_TRUE(word::CountBonusWord(3, "کش"));
    EXPECT_EQ(word::BonusWordTotal(), 1);
}

// The common words that the levels used to refuse in silence: each is now an answer of its
// level or a bonus word its keys spell.
TEST(BonusWordListTest, CoversTheWordsTheLevelsRefused) {
    struct Case {
        int level;
        Words words;
    };
    const Case cases[] = {
        {2, {"سر", "سد"}},
        {5, {"آب", "آبی", "یاس"}},
        {6, {"گل", "گله"}},
        {8, {"پدر", "پر", "نرده"}},
        {9, {"در", "تر"}},
        {10, {"مار", "دیر", "دام", "امیر"}},
        {11, {"نور", "اگر", "واگن"}},
        {13, {"پست", "سوپ", "سپر", "پتو", "ترسو"}},
        {14, {"روش", "شوخ"}},
        {15, {"ابر", "بیت"}},
        {16, {"رفت", "شهرت"}},
        {17, {"گل", "یال", "لیگ"}},
        {18, {"کاش", "اشک", "تاک", "لاک"}},
        {19, {"زیر", "ریز", "روی", "آویز"}},
        {21, {"یار", "تار", "سیر", "هستی", "تیره"}},
        {22, {"آب", "برج", "آجر", "جگر"}},
        {24, {"سر", "رسم", "سهم", "مرده"}},
        {25, {"بره", "رها"}},
        {29, {"اسم", "سوم", "ماوس"}},
        {30, {"نرم", "مار", "امن"}},
        {31, {"چاپ", "پارچ"}},
        {33, {"ابر", "بار", "بره", "بو"}},
        {35, {"نفر", "ناف"}},
        {36, {"پیش", "شور", "پری", "یورش"}},
        {38, {"دور", "یاد", "یار", "داور", "رویا"}},
        {42, {"ساز", "سراب", "ابر"}},
        {43, {"اسم", "لمس"}},
        {44, {"آتش", "آش", "تیر", "ترش"}},
        {46, {"جان", "پاره", "پهن"}},
        {48, {"شاد", "گرد", "رشد", "گدا", "گشاد"}},
        {49, {"اتو"}},
        {50, {"گود", "گور", "روند"}},
        {51, {"شما", "نیم", "میش"}},
        {52, {"کتری", "ترک", "تبر"}},
        {53, {"بره", "خزه", "زهر", "زره"}},
        {55, {"اسم", "سیما", "مینا"}},
        {56, {"اتم", "همت"}},
        {57, {"آفت"}},
        {59, {"آهن", "ایده", "دین", "آنها"}},
        {60, {"اهل", "لکه", "سال", "کاه"}},
        {7, {"نور", "اشک", "کاش", "کار"}},
        {34, {"نام", "نرم", "مار"}},
    };
    for (const Case& c : cases) {
        const WordRow* row = FindWordRow(kLangPersian, c.level);
        ASSERT_NE(row, nullptr);
        const Words keys = SplitItems(row->letters), answers = SplitItems(row->answers);
        for (const std::string& w : c.words) {
            const bool answer = std::find(answers.begin(), answers.end(), w) != answers.end();
            EXPECT_TRUE(answer || (word::IsBonusWord(w) && SpelledFromKeys(w, keys)))
                << "level " << c.level << ": " << w;
        }
    }
}

// An answer of one level that another level's keys spell is a bonus word there: every answer is
// a word the reviewed table takes, names and rare words too, and the one the dictionary lacks.
TEST(BonusWordListTest, AnotherLevelsAnswerIsAcceptedWhereTheKeysSpellIt) {
    for (const char* w : {"آسیا", "خزر", "برزخ", "ناهید", "هدی", "هند", "قرین", "ربات"})
        EXPECT_TRUE(word::IsBonusWord(w)) << w;
    int pairs = 0;
    for (const WordRow& row : WordTable(kLangPersian)) {
        const Words keys = SplitItems(row.letters), answers = SplitItems(row.answers);
        for (const WordRow& other : WordTable(kLangPersian)) {
            for (const std::string& w : SplitItems(other.answers)) {
                if (std::find(answers.begin(), answers.end(), w) != answers.end()) continue;
                if (!SpelledFromKeys(w, keys)) continue;
                ++pairs;
                EXPECT_TRUE(word::IsBonusWord(w)) << "level " << row.level << ": " << w;
            }
        }
    }
    EXPECT_GE(pairs, 90);  // the levels share many words; this is no empty loop
}

}  // namespace
}  // namespace wordtest
