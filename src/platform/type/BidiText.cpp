#include "platform/type/BidiText.h"

#include <fribidi.h>

#include <algorithm>

#include "platform/base/Log.h"

namespace sg::type {

bool IsInvisibleControl(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) ||  // zero-width space, ZWNJ, ZWJ, LRM, RLM
           (c >= 0x202A && c <= 0x202E) ||  // embeddings and overrides
           (c >= 0x2066 && c <= 0x2069) ||  // isolates
           c == 0x061C || c == 0xFEFF;      // Arabic letter mark, byte-order mark
}

bool IsArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF && c != 0xFEFF);
}

bool IsPrivateUse(char32_t c) {
    return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0xFFFFD) || (c >= 0x100000 && c <= 0x10FFFD);
}

namespace {

// Characters that belong to no script of their own (spaces, ASCII digits and punctuation,
// joiners, icons): they go with the script around them, so a run is not cut at every space.
bool IsCommonScript(char32_t c) {
    if (IsPrivateUse(c)) return true;
    if (c < 0x80) return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    if (c == 0x060C || c == 0x061B || c == 0x061F || c == 0x0640) return false;  // Arabic punctuation
    return (c >= 0x00A0 && c <= 0x00BF) || (c >= 0x2000 && c <= 0x206F) || c == 0xFEFF;
}

}  // namespace

BidiParagraph::BidiParagraph(std::u32string text, bool rightToLeft)
    : text_(std::move(text)), levels_(text_.size(), rightToLeft ? 1 : 0), rtl_(rightToLeft) {
    if (text_.empty()) return;
    const auto len = static_cast<FriBidiStrIndex>(text_.size());
    std::vector<FriBidiChar> chars(text_.begin(), text_.end());
    std::vector<FriBidiCharType> types(text_.size());
    std::vector<FriBidiBracketType> brackets(text_.size());
    std::vector<FriBidiLevel> levels(text_.size());
    fribidi_get_bidi_types(chars.data(), len, types.data());
    // Icons read like symbols: they take the direction of the text around them, so an icon put
    // before a number stands at the start of the line's reading in either direction.
    for (size_t i = 0; i < text_.size(); ++i)
        if (IsPrivateUse(text_[i])) types[i] = FRIBIDI_TYPE_ON;
    fribidi_get_bracket_types(chars.data(), len, types.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) {
        Log::Write("text: the bidirectional levels of a line could not be found; it shows in typing order");
        return;
    }
    for (size_t i = 0; i < text_.size(); ++i) levels_[i] = levels[i];
}

std::vector<TextRun> BidiParagraph::VisualRuns(size_t begin, size_t end) const {
    end = std::min(end, text_.size());
    begin = std::min(begin, end);
    std::vector<TextRun> runs;
    if (begin == end) return runs;

    std::vector<int> levels(levels_.begin() + begin, levels_.begin() + end);
    const int base = rtl_ ? 1 : 0;
    for (size_t i = levels.size(); i-- > 0;) {
        const char32_t c = text_[begin + i];
        if (c == ' ' || c == '\t' || IsInvisibleControl(c))
            levels[i] = base;
        else
            break;
    }

    // Runs of one level, in logical order.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i]) {
            TextRun r;
            r.level = levels[i];
            r.rightToLeft = levels[i] % 2 == 1;
            runs.push_back(std::move(r));
        }
        runs.back().text.push_back(text_[begin + i]);
    }
    // Each run splits again where the script changes. Characters of no script of their own go
    // with the script before them in the run (or after, at its start); a run of only such
    // characters (a number) is Latin, unless its digits are Persian or Arabic.
    std::vector<TextRun> split;
    for (TextRun& r : runs) {
        std::vector<int> arabic(r.text.size(), -1);
        for (size_t i = 0; i < r.text.size(); ++i)
            if (!IsCommonScript(r.text[i])) arabic[i] = IsArabicScript(r.text[i]) ? 1 : 0;
        int last = -1;
        for (int& a : arabic) a = a < 0 ? last : (last = a);
        int next = 0;
        for (size_t i = arabic.size(); i-- > 0;) arabic[i] = arabic[i] < 0 ? next : (next = arabic[i]);
        for (size_t i = 0; i < r.text.size(); ++i) {
            if (i == 0 || arabic[i] != arabic[i - 1]) {
                TextRun piece;
                piece.level = r.level;
                piece.rightToLeft = r.rightToLeft;
                piece.arabicScript = arabic[i] == 1;
                split.push_back(std::move(piece));
            }
            split.back().text.push_back(r.text[i]);
        }
    }
    runs = std::move(split);

    // From the highest level down to the lowest odd one, reverse every stretch of runs at that
    // level or above.
    int maxLevel = 0, minOdd = 1000;
    for (const TextRun& r : runs) {
        maxLevel = std::max(maxLevel, r.level);
        if (r.level % 2) minOdd = std::min(minOdd, r.level);
    }
    for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < lvl) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= lvl) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return runs;
}

std::vector<LineSpan> WrapLines(const std::u32string& text, float maxWidth,
                                const std::function<float(size_t, size_t)>& width) {
    const size_t n = text.size();
    if (n == 0 || maxWidth <= 0 || width(0, n) <= maxWidth) return {{0, n}};
    auto isSpace = [&](size_t i) { return text[i] == ' ' || text[i] == '\t'; };

    // Words: maximal stretches without spaces.
    std::vector<LineSpan> words;
    for (size_t i = 0; i < n;) {
        while (i < n && isSpace(i)) ++i;
        if (i == n) break;
        size_t j = i;
        while (j < n && !isSpace(j)) ++j;
        words.push_back({i, j});
        i = j;
    }
    if (words.empty()) return {{0, n}};

    std::vector<LineSpan> lines;
    LineSpan line{0, words[0].end};  // the first line keeps any leading spaces
    for (size_t w = 1; w < words.size(); ++w) {
        if (width(line.begin, words[w].end) <= maxWidth) {
            line.end = words[w].end;
        } else {
            lines.push_back(line);
            line = words[w];
        }
    }
    lines.push_back(line);
    return lines;
}

}  // namespace sg::type
