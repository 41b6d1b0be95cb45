/*
 * Fills the captions and the bonus count line from fixed templates, one per language. Both public
 * functions first bring the language into 0 to 2; the count line then puts its numbers into the
 * template and converts the digits last, so both numbers are converted together.
 */
#include "wordgame/WordBoardTexts.h"

#include "scenekit/SceneStyle.h"
#include "wordgame/WordBonus.h"

namespace word {
namespace {

int Known(int lang) {
    return lang >= 0 && lang <= 2 ? lang : 0;
}

// `text` with every `from` replaced by `to`.
std::string Fill(std::string text, char from, const std::string& to) {
    // Resumes after the inserted text, so a replacement that held `from` itself could not loop
    // forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, 1, to);
    return text;
}

}  // namespace

std::string TraceCardCaption(TraceCard card, int lang) {
    static constexpr style::Words kBonus{"کلمهٔ اضافه", "Bonus word", "كلمة إضافية"};
    static constexpr style::Words kFound{"قبلاً پیدا کرده‌اید", "Already found",
                                         "وجدتها من قبل"};
    static constexpr style::Words kRefused{"اینجا کلمه به حساب نمی‌آید",
                                           "Not a word here", "ليست كلمة هنا"};
    switch (card) {
        case TraceCard::Bonus:
            return kBonus.In(Known(lang));
        case TraceCard::AlreadyFound:
            return kFound.In(Known(lang));
        // Leaves the switch for the return below, which also serves a value outside the enum.
        case TraceCard::NotAWord:
            break;
    }
    return kRefused.In(Known(lang));
}

std::string BonusCountText(int total, bool paid, int lang) {
    // Capital N and M are placeholders wherever they stand, so no other word in a template may
    // contain them.
    static constexpr style::Words kToward{"N از M تا طلای بعدی", "N of M to the next gold",
                                          "N من M حتى الذهب التالي"};
    static constexpr style::Words kPaid{"M از M: یک طلا گرفتید!", "M of M: one gold for you!",
                                        "M من M: ربحت ذهبًا!"};
    const int l = Known(lang);
    const int per = kBonusWordsPerGold;
    // A total of 23 gives 3; a paying total of 20 gives 0, which the paid template never shows
    // because it has no N.
    const int toward = total < 0 ? 0 : total % per;
    std::string text = paid ? kPaid.In(l) : kToward.In(l);
    return style::Digits(Fill(Fill(text, 'N', std::to_string(toward)), 'M', std::to_string(per)), l);
}

}  // namespace word
