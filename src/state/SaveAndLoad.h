#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/SavedValueFiles.h"

// All of the player's progress, kept process-wide across scene loads. Each value is absent
// (nullopt: never set, nothing loaded), empty, or a text; the three are distinct. A value is
// written to and read from its own file only when the game says so.
//
// Save puts the value into the frame's save batch (state/SaveJournal.h): the values one game
// step saves reach the disk together or not at all, and a load in the same frame reads the new
// text. Saving an absent value writes nothing, and a text that is not UTF-8 is not saved. Load
// of a missing file changes nothing. A file that is damaged (not a record, a text that is not
// UTF-8, or bytes that changed in the very file the store wrote), unreadable, too large, a folder
// or a symbolic link is never saved over blindly: it is set aside as FILE.damaged, and the value
// comes back from its last good copy; without one the value in memory is kept and the value
// counts as lost (IsLost), which callers must not take for a new player. A file another program
// replaced is read as it stands. ResetProcessState() commits what is pending and makes every
// value absent.
class SaveAndLoad {
  public:
#define SANGAR_DECLARE_VALUE(field, op, file)       \
    static inline std::optional<std::string> field; \
    static void Save##op();                         \
    static void Load##op();
    SANGAR_SAVED_VALUES(SANGAR_DECLARE_VALUE)
#undef SANGAR_DECLARE_VALUE

    struct Entry {
        std::string_view name;  // the field's name, as scripts spell it
        std::string_view file;  // the file in the save folder
        std::optional<std::string>* value;
    };
    // The table above, in its order.
    static std::span<const Entry> Entries();
    // The field names, in table order.
    static const std::vector<std::string_view>& Names();
    // The field called NAME, or nullptr.
    static std::optional<std::string>* Find(std::string_view name);
    // Its file name in the save folder, or nullopt for an unknown name.
    static std::optional<std::string_view> FileName(std::string_view name);
    // Save / load the field called NAME; false (and nothing done) for an unknown name.
    static bool SaveByName(std::string_view name);
    static bool LoadByName(std::string_view name);
    // The player's progress that both the city and the word map read when they open:
    // wordGameLevel, buildings_levels, buildings_collects, money, exp, level, gold, videoNumber,
    // energy and energy_timer.
    static void LoadProgress();
    // Whether the value called NAME was found damaged with nothing to bring it back (in this run,
    // or set aside in an earlier one and not saved since). A lost value is not an absent one.
    static bool IsLost(std::string_view name);
    // Commits the pending saves and checkpoints the journal: at exit.
    static void Close();
};

// A saved value with its save operation and its name: the handle through which scenes read and
// change saved numbers (state/SavedNumbers.h), so each call names the value once.
struct SavedValue {
    std::optional<std::string>* value;
    void (*save)();
    std::string_view name;
};

// One handle per saved value, by the field's name: saved::money, saved::DefToday...
namespace saved {
#define SANGAR_HANDLE(field, op, file) \
    inline constexpr SavedValue field{&SaveAndLoad::field, &SaveAndLoad::Save##op, #field};
SANGAR_SAVED_VALUES(SANGAR_HANDLE)
#undef SANGAR_HANDLE
}  // namespace saved
