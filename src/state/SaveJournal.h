#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/device/SaveFolder.h"

// The save folder's write-ahead journal, under the saved values' files (which keep their names
// and bytes: they are the contract with existing saves).
//
// Every save of a frame goes into the frame's batch. At the end of the frame the batch is
// appended to the journal as one checksummed record and made durable by one sync; then the value
// files are replaced by rename without a sync each. So the values one game step saves reach the
// disk together or not at all, for one sync a frame. A checkpoint (at most about once a second,
// when the journal grows large, and at exit) replaces the value files, syncs them and the folder,
// writes the last good copy of every value file, and empties the journal. When the store opens a
// folder, before anything is read, it removes the temporary files of interrupted saves, replays
// the journal's complete records onto the value files (a torn or damaged tail is dropped with one
// log line) and takes a good copy of every sound value file.
//
// When the storage fails (a full disk, a failing write or sync), nothing the player saw is given
// up: what could not be made durable stays in memory, reads keep serving the newest text, and it
// is tried again at the next save or after a back-off, until it lands. A journal that cannot be
// written is emptied (its records put in their files first) before any value file is written
// directly, so that no older record can be replayed over a newer file at the next start. The
// failure is logged and told once, and told again only after saving has worked in between.
// Where the folder's storage keeps it a moment after each durable step (the browser's IndexedDB,
// see SaveFolder::ReportStorage), a save counts as saved once that storage has stored it: a
// refusal is told as a failed save is, and the next stored report ends it.
//
// A save outside any frame or batch (tools, tests, set-up code) is committed and checkpointed at
// once: it is in its file when the call returns.
class SaveJournal {
  public:
    static constexpr const char* kJournalFile = "sangar-saves.journal";
    static constexpr const char* kGoodCopiesFile = "sangar-saves.good";
    // No save can be larger: a bigger value file is damaged, found by its size before reading.
    static constexpr size_t kMaxValueFileBytes = 64 * 1024;
    static constexpr double kCheckpointSeconds = 1.0;
    static constexpr size_t kCheckpointJournalBytes = 256 * 1024;
    // After a failed save, the first retry without a new save comes this long after it; each
    // failure in a row doubles the wait, up to the longest. A new save always tries at once.
    static constexpr double kRetryFirstSeconds = 1.0;
    static constexpr double kRetryLongestSeconds = 30.0;

    // Puts a value file's new bytes into the open batch (or commits them now outside a frame).
    static void Put(std::string_view file, std::string bytes);
    // The bytes saved for FILE that are not in the file yet (the open batch, a commit the journal
    // holds, or a save that failed and waits to be tried again), or nullptr.
    static const std::string* Pending(std::string_view file);
    // The last good copy of FILE: the bytes the store itself last wrote there (or found there,
    // sound, when it opened the folder), or nullptr.
    static const std::string* GoodCopy(std::string_view file);

    // What a sound record read from a value file means, against the file's good copy.
    enum class Verdict {
        Good,             // its good copy, or a file with none
        ChangedInPlace,   // other bytes in the very file the store wrote (same stamp): damaged
        ReplacedByOther,  // another program wrote it since (another stamp): read as it stands
    };
    static Verdict Judge(std::string_view file, std::string_view bytes, const sg::SaveFolder::Stamp& stamp);

    // Moves the entry FILE out of the way under a name that says so (FILE.damaged, never over an
    // earlier one), so its bytes stay for inspection and the name is free for the next save.
    // Returns that name, or an empty text when it could not be moved; logs either way.
    static std::string SetAside(std::string_view file);

    // Opens the save folder in effect, if it is not the one open (replay, clean-up, good copies).
    static void EnsureOpen();
    // The frame's batch: saves between the two go into one commit. They nest: the commit comes
    // at the outermost end.
    static void BeginFrame();
    static void EndFrame();
    // Commits what is pending and checkpoints: at exit.
    static void Close();

    // Called once when progress cannot be saved; called again only after a save has succeeded
    // in between.
    static void SetFailureListener(std::function<void()> listener);
    // Whether some save is not durable anywhere yet, or the storage under the folder refused it.
    static bool Failing();
};

// Saves made while one is alive go into one commit, as in a frame: for steps taken between
// frames (a runner's script line, a tool).
class SaveBatch {
  public:
    SaveBatch() { SaveJournal::BeginFrame(); }
    ~SaveBatch() { SaveJournal::EndFrame(); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
};
