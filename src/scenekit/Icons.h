#pragma once
#include <string>
#include <string_view>

// The interface's icons, as text: each is one character of the icon face (Material Design Icons,
// in the Private Use Area), so any label can hold icons between its words and numbers and they
// draw with the text, in its colour and size. The text path takes each character from the first
// face that has it, so icons need nothing but being in the text.
//
// An icon reads like a symbol: it takes the direction of the text around it, so an icon put
// before a number stands where the reading starts, at the left in English and at the right in
// Persian and Arabic.
namespace icons {

// Resources and the player's standing.
inline constexpr std::string_view kMoney = "\U000F0114";       // cash
inline constexpr std::string_view kGold = "\U000F124F";        // gold bars
inline constexpr std::string_view kEnergy = "\U000F140B";      // lightning bolt
inline constexpr std::string_view kGlory = "\U000F0538";       // trophy
inline constexpr std::string_view kExperience = "\U000F0DBC";  // rank chevrons
inline constexpr std::string_view kStar = "\U000F04CE";
inline constexpr std::string_view kLock = "\U000F033E";

// The shared controls.
inline constexpr std::string_view kSettings = "\U000F0493";  // gear
inline constexpr std::string_view kClose = "\U000F0156";     // a cross
inline constexpr std::string_view kArrowLeft = "\U000F004D";
inline constexpr std::string_view kArrowRight = "\U000F0054";

// The battles.
inline constexpr std::string_view kAttack = "\U000F14DE";   // a rocket
inline constexpr std::string_view kDefence = "\U000F06BB";  // a shield with an aircraft
inline constexpr std::string_view kDrone = "\U000F0434";    // a quadcopter

// The small games.
inline constexpr std::string_view kColourGame = "\U000F03D8";  // a palette
inline constexpr std::string_view kTunnelGame = "\U000F183D";  // a tunnel
inline constexpr std::string_view kDailyPrize = "\U000F0E44";  // a gift
inline constexpr std::string_view kArchive = "\U000F003C";
inline constexpr std::string_view kWordGame = "\U000F100D";  // letters

// Every icon above, for the tests that each has a glyph.
inline constexpr std::string_view kAll[] = {
    kMoney,      kGold,       kEnergy,     kGlory,      kExperience, kStar,    kLock,
    kSettings,   kClose,      kArrowLeft,  kArrowRight, kAttack,     kDefence, kDrone,
    kColourGame, kTunnelGame, kDailyPrize, kArchive,    kWordGame,
};

// "Back" points where the reading came from: left in English, right in Persian and Arabic.
constexpr std::string_view Back(bool rightToLeft) {
    return rightToLeft ? kArrowRight : kArrowLeft;
}

// The icon at the start of the reading of a text ("<money> 1,250"), or at its end ("1,250 <money>"),
// joined by a space that never breaks the line, so icon and number stay together.
inline constexpr std::string_view kJoin = "\u00A0";
inline std::string Before(std::string_view icon, std::string_view text) {
    return std::string(icon).append(kJoin).append(text);
}
inline std::string After(std::string_view text, std::string_view icon) {
    return std::string(text).append(kJoin).append(icon);
}

}  // namespace icons
