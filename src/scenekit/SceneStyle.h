#pragma once
#include <string>
#include <string_view>

#include "platform/core/Color.h"

// The look shared by the scenes built in code: colours, type sizes, and the texts of the
// build's language.
namespace style {

constexpr sg::Color kBackground{0.10f, 0.13f, 0.12f, 1};
constexpr sg::Color kPanel{0.16f, 0.20f, 0.18f, 1};  // opaque: nothing behind a panel reads through
constexpr sg::Color kDimmer{0, 0, 0, 0.6f};
constexpr sg::Color kAccent{0.85f, 0.62f, 0.20f, 1};     // brass: the main buttons
constexpr sg::Color kSecondary{0.30f, 0.42f, 0.36f, 1};  // olive: the other buttons
constexpr sg::Color kText{0.96f, 0.94f, 0.88f, 1};
constexpr sg::Color kDarkText{0.10f, 0.10f, 0.08f, 1};
constexpr sg::Color kHint{0.98f, 0.86f, 0.35f, 1};

constexpr int kTitleSize = 64;
constexpr int kButtonSize = 30;
constexpr int kBodySize = 26;

// The build's language (0 Persian, 1 English, 2 Arabic) and whether it reads right to left.
int Language();
bool RightToLeft();
// Pool text `id` in the build's language.
std::string Text(int id);

// A number as the interface shows it: the digits 0-9 of `text` written as the language writes
// them (Persian ۰-۹ in language 0, Arabic-Indic ٠-٩ in language 2, Latin in English); in both
// of those a decimal point between two digits becomes the decimal separator ٫ and "%" the
// percent sign ٪. Signs, spaces, slashes and words stay, so "+25" and "1 / 4" keep their shape.
// Only for what is shown: saved texts and log lines keep Latin digits. Without `lang`, the
// build's language.
std::string Digits(std::string_view text, int lang);
std::string Digits(std::string_view text);
std::string Digits(long long number);

// A text of the game's own in its three languages (texts outside the text pool: the
// subsystems' data tables and the kit's panels).
struct Words {
    const char* fa;
    const char* en;
    const char* ar;
    std::string In(int language) const;  // 0 Persian, 1 English, 2 Arabic; any other: English
};
// The text in the language the scene is built in.
std::string Say(const Words& words);

}  // namespace style
