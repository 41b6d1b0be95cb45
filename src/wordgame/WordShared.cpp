/*
 * Reads the word game's saved numbers with a default for each, and brings the level and the
 * language into their allowed ranges. Most readers hand a field, its name and a default to
 * SavedNumbers::ReadInt. Glory parses its own text, because having no glory must stay distinct
 * from having 0, and PaysGlory rests on that difference.
 */
#include "wordgame/WordShared.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "scenekit/TranslateMan.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

namespace word {

int WordGameLevel() {
    const int read = SavedNumbers::ReadInt(SaveAndLoad::wordGameLevel, "wordGameLevel", 0);
    // The upper bound is 61, one past the last level, so a finished game keeps its value. A saved
    // 75 becomes 61 and -3 becomes 0.
    const int level = std::clamp(read, 0, kProgressEnd);
    if (level != read)
        sg::Log::Write("saved wordGameLevel " + std::to_string(read) + " is outside 0.." +
                       std::to_string(kProgressEnd) + "; using " + std::to_string(level));
    return level;
}

int Energy() {
    return SavedNumbers::ReadInt(SaveAndLoad::energy, "energy", kFirstEnergy);
}

int Gold() {
    return SavedNumbers::ReadInt(SaveAndLoad::gold, "gold", 0);
}

int Money() {
    return SavedNumbers::ReadInt(SaveAndLoad::money, "money", 0);
}

int DefToday() {
    return SavedNumbers::ReadInt(SaveAndLoad::DefToday, "DefToday", 0);
}

int HelperState() {
    return SavedNumbers::ReadInt(SaveAndLoad::HelperState, "HelperState", 0);
}

std::optional<int> Glory() {
    if (!SaveAndLoad::glory) return std::nullopt;
    if (auto v = ValueCodec::ParseWhole(*SaveAndLoad::glory)) return *v;
    sg::Log::Write("saved glory \"" + *SaveAndLoad::glory + "\" is not a number; left as it is");
    return std::nullopt;
}

bool PaysGlory() {
    return Glory().has_value();
}

std::string Signed(int amount) {
    return (amount > 0 ? "+" : "") + std::to_string(amount);
}

int Language(std::string_view who) {
    const int lang = TranslateMan::LangTypes;
    if (lang >= 0 && lang <= 2) return lang;
    sg::Log::Write(std::string(who) + ": unknown language " + std::to_string(lang) + "; using Persian");
    return 0;
}

}  // namespace word
