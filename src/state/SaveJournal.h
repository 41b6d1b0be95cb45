#pragma once
#include <functional>
#include <string>
#include <string_view>

// The save folder's write-ahead journal, under the saved values' files (which keep their names
// and bytes: they are the contract with existing saves).
//
// Every save of a frame goes into the frame's batch. At the end of the frame the batch is
// appended to the journal as one checksummed record and made durable by one sync; then the value
// files are replaced by rename without a sync each. So the values one game step saves reach the
// disk together or not at all, for one sync a frame. A checkpoint (at most about once a second,
// when the journal grows large, and at exit) syncs the value files and the folder, writes the
// last good copy of every value file, and empties the journal. When the store opens a folder,
// before anything is read, it removes the temporary files of interrupted saves and replays the
// journal's complete records onto the value files; a torn or damaged tail is dropped with one
// log line. A journal that cannot be written falls back to replacing each file durably.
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

    // Puts a value file's new bytes into the open batch (or commits them now outside a frame).
    static void Put(std::string_view file, std::string bytes);
    // The bytes saved for FILE that are not in the file yet (the open batch, or a write that
    // failed and waits for the next save), or nullptr.
    static const std::string* Pending(std::string_view file);
    // The last good copy of FILE, or nullptr.
    static const std::string* GoodCopy(std::string_view file);
    // FILE was read whole and sound: its bytes are its good copy from now on.
    static void NoteGood(std::string_view file, const std::string& bytes);

    // Opens the save folder in effect, if it is not the one open (replay, clean-up).
    static void EnsureOpen();
    // The frame's batch: saves between the two go into one commit. They nest: the commit comes
    // at the outermost end.
    static void BeginFrame();
    static void EndFrame();
    // Commits what is pending and checkpoints: at exit.
    static void Close();

    // Called once when progress cannot be saved (the journal and the file both failed); called
    // again only after a save has succeeded in between.
    static void SetFailureListener(std::function<void()> listener);
    // Whether the last commit left something unsaved.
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
