/*
 * Turns the build's language into what a scene shows: pool texts, three-language Words and digits.
 * RightToLeft, Text, Say and the Digits overloads without a language ask Language() at each call,
 * so nothing here holds a language that could fall behind.
 */
#include "scenekit/SceneStyle.h"

#include "scenekit/TextPool.h"
#include "scenekit/TranslateMan.h"

namespace style {

int Language() {
    return TranslateMan::BuildLanguage();
}
bool RightToLeft() {
    return Language() != TextPool::kEnglish;
}

std::string Text(int id) {
    const auto& pool = TextPool::ForLanguage(Language());
    // An id outside the pool gives an empty text; so does every id when ForLanguage returns its
    // empty list.
    return id >= 0 && id < static_cast<int>(pool.size()) ? pool[id] : std::string();
}

std::string Digits(std::string_view text, int lang) {
    // U+06F0 (Extended Arabic-Indic zero) and U+0660 (Arabic-Indic zero), both two UTF-8 bytes
    // whose second byte counts up with the digit.
    const char* zero = lang == TextPool::kPersian  ? "\xDB\xB0"
                       : lang == TextPool::kArabic ? "\xD9\xA0"
                                                   : nullptr;
    if (!zero) return std::string(text);
    // The bound check allows asking about i + 1 at the end: the point in "5." stays a point.
    const auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            out += zero[0];
            // Persian '7' becomes DB B0+7, that is DB B7; '9' ends at B9, so the first byte never
            // changes.
            out += static_cast<char>(zero[1] + (c - '0'));
        } else if (c == '.' && i > 0 && isDigit(i - 1) && isDigit(i + 1)) {
            out += "\xD9\xAB";  // U+066B ARABIC DECIMAL SEPARATOR
        } else if (c == '%') {
            out += "\xD9\xAA";  // U+066A ARABIC PERCENT SIGN
        } else {
            out += c;
        }
    }
    return out;
}

std::string Digits(std::string_view text) {
    return Digits(text, Language());
}

std::string Digits(long long number) {
    return Digits(std::to_string(number));
}

std::string Words::In(int language) const {
    switch (language) {
        case 0:
            return fa;
        case 2:
            return ar;
        default:
            return en;
    }
}

std::string Say(const Words& words) {
    return words.In(Language());
}

}  // namespace style
