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

// The palette the scenes share: a colour that plays one part in several scenes is named here
// once, so the part looks the same everywhere and changes in one place.
// Fire, blasts and smoke.
constexpr sg::Color kFire{1.0f, 0.50f, 0.12f, 0.9f};
constexpr sg::Color kFireCore{1.0f, 0.90f, 0.45f, 1};  // the bright heart of a flame, a tracer
constexpr sg::Color kFlash{1.0f, 0.88f, 0.45f, 1};     // a blast's or a warhead's flash
constexpr sg::Color kFireFade{1.0f, 0.6f, 0.3f, 0};    // what fire's particles fade to
constexpr sg::Color kSmoke{0.30f, 0.30f, 0.31f, 0.8f};
// Amounts, bars and cards of the interface.
constexpr sg::Color kGold{0.98f, 0.80f, 0.20f, 1};          // coins and gems
constexpr sg::Color kGlory{0.85f, 0.55f, 0.20f, 1};         // the glory star
constexpr sg::Color kTimeColour{0.60f, 0.85f, 1.0f, 1};     // time: clocks and what they fill
constexpr sg::Color kGood{0.45f, 0.85f, 0.40f, 1};          // money coming in, a thing taken
constexpr sg::Color kAlarm{0.80f, 0.18f, 0.14f, 1};         // danger, and the button that meets it
constexpr sg::Color kMutedText{0.75f, 0.75f, 0.70f, 1};     // rules and side notes on a card
constexpr sg::Color kBarBack{0.12f, 0.13f, 0.12f, 1};       // behind a progress or health bar
constexpr sg::Color kEmptyBar{0.24f, 0.27f, 0.25f, 1};      // a bar's or a pip's unfilled part
constexpr sg::Color kItemBack{0.06f, 0.08f, 0.07f, 0.85f};  // behind an item of a bar or list
constexpr sg::Color kInset{0.10f, 0.13f, 0.12f, 0.9f};      // a card inside a panel
constexpr sg::Color kNotice{0.05f, 0.05f, 0.05f, 0.85f};    // a notice over the hub's lists
// The battles' heads-up display (attack and defence).
constexpr sg::Color kBattleBarBack{0.10f, 0.11f, 0.10f, 0.9f};
constexpr sg::Color kBattleGreen{0.30f, 0.80f, 0.35f, 1};  // health, the timing bar's good band
// The world.
constexpr sg::Color kSky{0.55f, 0.70f, 0.85f, 1};
constexpr sg::Color kRoad{0.22f, 0.22f, 0.23f, 1};
constexpr sg::Color kWindow{0.20f, 0.26f, 0.32f, 1};
constexpr sg::Color kBark{0.42f, 0.30f, 0.18f, 1};

constexpr int kTitleSize = 64;
constexpr int kButtonSize = 30;
constexpr int kBodySize = 26;
// The height (and least width) of a button on a card that opens by growing: from 9/10 of it, where
// the motion starts, it is still a finger's press (82 units).
constexpr float kCardTap = 92;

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
