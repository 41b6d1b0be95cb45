#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Clock.h"

// How the game writes numbers, times and lists into its saved text values, and reads them
// back. Every reader is strict and locale-independent: text that is not exactly the expected
// form gives nullopt, so a caller can keep its current value and log instead of guessing.
class ValueCodec {
  public:
    // --- whole numbers ---------------------------------------------------------------
    static std::string FormatInt(int value);
    // An optional "-" and decimal digits, within 32 bits. No "+", spaces or other text.
    static std::optional<int> ParseInt(std::string_view text);

    // --- decimal numbers (single precision) ------------------------------------------
    // At most 7 significant digits, "." as the point, no grouping, no trailing zeros. Whole
    // values below 1e7 look like integers ("1250"); values of 1e7 or more, or below 1e-4,
    // use an exponent with a sign and at least two digits ("1E+07", "1.234568E+07", "1E-05").
    // -0 is "0"; NaN and infinities are "NaN", "Infinity" and "-Infinity".
    static std::string FormatDecimal(float value);
    // Integers, fractions (".5" and "5." too), exponents in either case with or without a
    // sign, a leading "+" or "-". Rejects empty text, spaces, trailing text, NaN, infinities
    // and values outside the float range.
    static std::optional<float> ParseDecimal(std::string_view text);

    // --- money and gold --------------------------------------------------------------
    // Integer text, or decimal/exponent text whose whole part is taken toward zero
    // ("1250.9" -> 1250, "-3.7" -> -3, "1E+07" -> 10000000). Values beyond 32 bits are
    // clamped to INT32_MIN / INT32_MAX, so a huge amount stays huge instead of being lost.
    static std::optional<int> ParseWhole(std::string_view text);

    // --- days --------------------------------------------------------------------------
    // Daily events remember only the day of the month, so the 5th of March and the 5th of
    // April count as the same day.
    static int DayOfMonth(const sg::DateTime& t);
    // True when SAVED is integer text equal to NOW's day of the month.
    static bool IsSameDayOfMonth(std::string_view saved, const sg::DateTime& now);

    // --- collect stamps: "day,hour,minute" ---------------------------------------------
    struct Stamp {
        int day = 1;
        int hour = 0;
        int minute = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::string FormatStamp(int day, int hour, int minute);
    static std::string FormatStamp(const Stamp& stamp);
    // Exactly three integers; day 1..31, hour 0..23, minute 0..59.
    static std::optional<Stamp> ParseStamp(std::string_view text);

    // --- comma lists ---------------------------------------------------------------------
    // Lists are first written without a final comma ("1,0,0,0,0") and rewritten with a
    // comma after every entry ("1,1,0,0,0,"). Both read as the same entries: the text is split
    // at every comma and an empty entry after a final comma is not an entry. Empty text is an
    // empty list.
    static std::vector<std::string> SplitList(std::string_view text);
    static std::string JoinInitial(const std::vector<std::string>& entries);
    static std::string JoinRewrite(const std::vector<std::string>& entries);
    // LIST rewritten with entry INDEX replaced by VALUE, keeping the number of entries;
    // nullopt if INDEX is not an entry of LIST.
    static std::optional<std::string> RewriteEntry(std::string_view list, std::size_t index,
                                                   std::string_view value);

    // Integer lists: nullopt if any entry is not integer text.
    static std::optional<std::vector<int>> ParseIntList(std::string_view text);
    static std::string JoinIntsInitial(const std::vector<int>& values);
    static std::string JoinIntsRewrite(const std::vector<int>& values);
};
