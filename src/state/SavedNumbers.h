#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "state/SaveAndLoad.h"

// Readers for saved numbers in the places where a value ought to be there but a damaged file, an
// empty text or a stray word can stand in its way. They never throw and never guess from half a
// number: a value that cannot be read gives the caller's default and a log line that names the
// value, so play goes on from a known figure. Both are locale-independent (from_chars), so a
// device set to a language with a decimal comma still reads "12.5".
namespace SavedNumbers {

// A whole number by the rule of money and gold: integer text, or decimal or exponent text cut
// toward zero ("12.7" -> 12, "1E+07" -> 10000000). Beyond 32 bits it stays at INT32_MIN /
// INT32_MAX instead of wrapping.
int ReadInt(const std::optional<std::string>& value, std::string_view name, int fallback = 0);
// The same for one entry of a list.
int ReadIntText(std::string_view text, std::string_view name, int fallback = 0);

// value + delta, worked out in 64 bits and kept within 32 bits: a reward added to a balance near
// the limit leaves it at the limit instead of wrapping to a negative amount that would be saved.
int AddClamped(int value, long long delta);

// A decimal number in single precision. Numbers beyond the float range stay at the largest float
// of their sign; numbers too small for it read as 0.
float ReadDecimal(const std::optional<std::string>& value, std::string_view name, float fallback = 0);

// The one way scenes change a saved number, on the value in memory, each change saved at once:
// Int reads with a default (as ReadInt); StoreInt writes a whole number; AddInt reads with the
// default, adds with AddClamped and stores, returning the new number; SetDefault writes `text`
// only where the value is absent or empty and says whether it did.
int Int(const SavedValue& v, int fallback = 0);
void StoreInt(const SavedValue& v, int number);
int AddInt(const SavedValue& v, long long delta, int fallback = 0);
bool SetDefault(const SavedValue& v, std::string_view text);
// For set-ups that must never lower what the player has: writes `minimum` where the value is
// absent, empty, not a number or below it, and says whether it wrote.
bool RaiseTo(const SavedValue& v, int minimum);
// True only for a value that was never saved: absent, and not lost to a damaged file. A set-up
// for a new player runs on this, never on a value that is merely missing from memory.
bool NeverSaved(const SavedValue& v);

}  // namespace SavedNumbers
