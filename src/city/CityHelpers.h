#pragma once
#include <optional>
#include <string>

// Small pieces that several city components share; they depend on no component.
namespace city {

// The city's buildings, and so the entries of the saved level list, whatever a scene holds.
constexpr int kBuildingCount = 62;

// A saved number as the top bar shows it: a whole number without exponent form (2147483647, not
// 2.147484E+09; a fraction is cut), and 0 for a text that is not a number (the file keeps it).
std::string ShownNumber(const std::optional<std::string>& saved);

// "day,hour,minute" of the local clock now, and today's day of the month as text.
std::string CollectStampNow();
std::string TodayText();

}  // namespace city
