#include "wordgame/PoolMan.h"

#include <string>

#include "platform/base/Log.h"
#include "wordgame/LevelBoard.h"
#include "wordgame/WordGameMan.h"
#include "wordgame/WordLevels.h"
#include "wordgame/WordShared.h"

SG_REGISTER(PoolMan) {
    r.Field("level", &PoolMan::level);
    r.Field("lang_num", &PoolMan::lang_num);
    r.Field("Image_Bgs", &PoolMan::Image_Bgs);
    r.Op("FillAllDatasFa", &PoolMan::FillAllDatasFa);
    r.Op("FillAllDatasEn", &PoolMan::FillAllDatasEn);
    r.Op("FillAllDatasArab", &PoolMan::FillAllDatasArab);
}

namespace {

// The level record of a table row: its answers, no question, its letters, the first background
// picture, board type 0, effect 0 and its blast interval.
Level RecordOf(const WordRow& row, const std::vector<std::string>& backgrounds) {
    if (backgrounds.empty()) sg::Log::Write("word levels: no background pictures; the board shows none");
    return Level(row.answers, "", row.letters, backgrounds.empty() ? std::string() : backgrounds[0], 0, 0,
                 row.timer);
}

}  // namespace

void PoolMan::Start() {
    // The board builds itself 0.1 s after it opens, so the record must be handed over now.
    lang_num = word::Language("word levels");
    level = WordGameMan::LevelSelected;
    levelObj.reset();
    if (lang_num == kLangArabic)
        FillAllDatasArab();
    else if (lang_num == kLangEnglish)
        FillAllDatasEn();
    else
        FillAllDatasFa();

    LevelBoard* board = answerMan.Get();
    if (!board) {
        sg::Log::Write("word levels: no board to hand level " + std::to_string(level) + " to");
        return;
    }
    if (!levelObj) {
        // The board then builds its theme only: no rows, no keys, and no blasts.
        sg::Log::Write("word levels: no level " + std::to_string(level) + " in language " +
                       std::to_string(lang_num));
    }
    board->TakeLevel(lang_num, levelObj ? &*levelObj : nullptr);
}

void PoolMan::FillAllDatasFa() {
    if (const WordRow* row = FindWordRow(kLangPersian, level)) levelObj = RecordOf(*row, Image_Bgs);
}

void PoolMan::FillAllDatasEn() {
    if (const WordRow* row = FindWordRow(kLangEnglish, level)) levelObj = RecordOf(*row, Image_Bgs);
}

void PoolMan::FillAllDatasArab() {
    if (const WordRow* row = FindWordRow(kLangArabic, level)) levelObj = RecordOf(*row, Image_Bgs);
}
