#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sg {

// The game's settings table. Every key has a default in code; a settings file may replace
// defaults, and command-line flags (overrides) win over the file whichever was applied first,
// because the three are kept as separate layers: override > file > default.
class Settings {
  public:
    // The value of KEY from the highest layer that has it; empty when no layer has it.
    static std::string Get(std::string_view key);
    // Get(key) read as a number; FALLBACK (with a log line) when the text is not one.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    // GetInt for values that size or index tables: a number outside LO..HI is logged (naming the
    // key, the value and the range) and gives FALLBACK, as a value that is not a number does.
    static int GetIntInRange(std::string_view key, int lo, int hi, int fallback);
    static bool Has(std::string_view key);

    // Reads lines of "key = value" into the file layer; '#' starts a comment line and blank
    // lines are skipped. A malformed line is logged and skipped; a key the game does not know
    // is kept and logged once. Returns false (with a log line), changing nothing, for a path
    // that can't be read as text: a missing file, a folder, a file holding a NUL byte or one
    // larger than kMaxFileBytes.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static bool LoadFile(const std::string& path);

    // Sets KEY in the override layer.
    static void Override(std::string_view key, std::string_view value);
    // Applies a "--key=value" flag as an override. Returns false, changing nothing, for any
    // argument of another shape ("-x", "--key", "--=value", "file.sim").
    static bool ApplyFlag(std::string_view arg);
};

}  // namespace sg
