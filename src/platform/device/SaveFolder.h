#pragma once
#include <cstdint>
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
    // WriteFileAtomic for a file only this user may read or write (mode 0600 from its creation):
    // the preferences, which hold the login's session token.
    static bool WriteFilePrivate(std::string_view name, std::string_view bytes);

    // Who a regular file is: its inode, size and modification time. The store keeps it beside
    // the bytes it wrote, so that a file whose bytes changed while its stamp did not (the
    // storage flipped them; no program wrote it) can be told from one another program replaced.
    struct Stamp {
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
        // A stamp of all zeros is one that was never taken: it matches no file.
        bool Known() const { return inode != 0 || size != 0 || mtimeNs != 0; }
    };
    // NAME's stamp, when it is a regular file (a link is not followed).
    static std::optional<Stamp> StampOf(std::string_view name);

    // What a careful read found. Only Ok carries bytes.
    enum class ReadStatus {
        Ok,
        Missing,     // no entry of that name
        NotAFile,    // a directory, a symbolic link (never followed) or another kind of entry
        TooLarge,    // larger than the reader's limit: not read at all
        Unreadable,  // there, but it could not be opened or read
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;
        Stamp stamp;  // of the file read, with Ok
    };
    // Reads NAME if it is a regular file of at most maxBytes, without following a symbolic link
    // and without reading a larger file at all. Logs nothing: the caller says what it means.
    static ReadResult ReadRegularFile(std::string_view name, size_t maxBytes);

    // Replaces NAME as WriteFileAtomic does, but without any sync: the new bytes are in place for
    // every reader at once, and reach the disk when the system writes them back or SyncFile
    // asks. For callers that keep their own write-ahead record of the bytes.
    static bool WriteFileQuick(std::string_view name, std::string_view bytes);
    // Makes NAME's bytes durable (fsync); false with a log line when that fails.
    static bool SyncFile(std::string_view name);
    // Makes the folder's entries (renames, new files) durable.
    static bool SyncFolderEntries();
    // Appends BYTES to NAME (created if missing) and makes them durable before returning.
    static bool AppendDurable(std::string_view name, std::string_view bytes);
    // Cuts NAME to its first SIZE bytes durably (created if missing): 0 empties it, and a size
    // below the file's drops what a failed append left past it.
    static bool TruncateDurable(std::string_view name, std::uint64_t size = 0);
    // Renames the entry NAME (whatever it is) to NEWNAME in the folder; false if that fails.
    static bool Rename(std::string_view name, std::string_view newName);
    // Removes the file NAME (not a folder); false if that fails. The removal is durable only
    // after SyncFolderEntries.
    static bool Remove(std::string_view name);
    // True when an entry of that name exists, of any kind (a link is not followed).
    static bool EntryExists(std::string_view name);
    // Removes the temporary files that interrupted writes left; returns how many.
    static int RemoveStaleTemporaries();

    // While one of these lives, a failure of this class is not logged: its reason is kept for
    // LastError(), and the caller, which knows what the failure means, says it once.
    class QuietFailures {
      public:
        QuietFailures();
        ~QuietFailures();
        QuietFailures(const QuietFailures&) = delete;
        QuietFailures& operator=(const QuietFailures&) = delete;

      private:
        bool was_;
    };
    // The last failure's line ("cannot write PATH: why"), logged or not; empty before any.
    static const std::string& LastError();

    // Makes WriteFileAtomic stop after the temporary file is written and synced, as if the
    // process died right before the rename: it returns false and leaves the temporary file.
    static void SetCrashBeforeRenameForTest(bool crash);
    // Ends the process (as a power cut would) at the n-th write, rename or sync from now on,
    // counting from 1; 0 turns it off. OperationsForTest counts those steps since the start.
    static void SetCrashAtOperationForTest(int n);
    static int OperationsForTest();
    // Makes every write fail from now on (a full disk or a read-only folder), until turned off.
    static void SetWritesFailForTest(bool fail);
    // Makes the n-th write, rename or sync from now on fail (with an I/O error, as a failing
    // storage gives; a write lands its first half first), and the `count` - 1 after it,
    // counting from 1; 0 turns it off.
    static void SetFailAtOperationForTest(int n, int count = 1);
};

}  // namespace sg
