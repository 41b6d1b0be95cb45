#pragma once
#include <string>
#include <string_view>

namespace sg {

// Small typed preferences (sound on, language, last tab...) kept in "prefs.txt" in the save
// folder. The file is read on first use after a process reset; changes stay in memory until
// Save(). A key holds one type at a time: setting it with another type replaces it, and a
// getter of the wrong type returns its default.
class Prefs {
  public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    // The value as text whatever its type (for scripts and logs); empty when absent.
    static std::string GetText(std::string_view key);
    static void DeleteKey(std::string_view key);

    // Writes every key to "prefs.txt" atomically, readable by this user alone (mode 0600). False
    // (logged) if the write fails.
    static bool Save();

    static constexpr std::string_view kFileName = "prefs.txt";
};

}  // namespace sg
