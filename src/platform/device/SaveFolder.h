#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sg {

// The folder that holds the player's progress. Writes are atomic: a reader (or the next launch
// after a crash or power loss) sees either the old bytes of a file or the new ones, never a
// mix or an empty file.
class SaveFolder {
  public:
    // An empty path (the start value) means "use the save_folder setting".
    static void SetPath(std::string path);
    // The folder in effect: SetPath's value, or else the save_folder setting.
    static const std::string& Path();
    // Path() + "/" + name.
    static std::string FilePath(std::string_view name);

    // True when NAME is a regular file in the folder.
    static bool Exists(std::string_view name);
    // The whole file, or nullopt (with a log line) when it can't be read. A missing file is
    // nullopt without a log line; ask Exists() first to tell the two apart.
    static std::optional<std::string> ReadFile(std::string_view name);

    // Replaces NAME with BYTES: writes a temporary file beside it, syncs it, renames it over
    // NAME and syncs the folder. Creates the folder (with parents) if missing. On failure the
    // temporary file is removed, a log line says why, the old file is untouched and the result
    // is false. If only the final folder sync fails the new bytes are already in place: that
    // is logged and the result is true.
    static bool WriteFileAtomic(std::string_view name, std::string_view bytes);

    // Makes WriteFileAtomic stop after the temporary file is written and synced, as if the
    // process died right before the rename: it returns false and leaves the temporary file.
    static void SetCrashBeforeRenameForTest(bool crash);
};

}  // namespace sg
