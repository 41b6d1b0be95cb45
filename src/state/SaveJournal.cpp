#include "state/SaveJournal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/SaveFolder.h"
#include "state/RecordStream.h"
#include "state/SavedValueFiles.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;  // file, bytes; in save order

// --- The record layout of the journal and of the good copies ---
//   "SGJ1"  u32 payload length  u32 CRC-32 of the payload  payload
//   payload: u32 entry count, then per entry u16 name length, name, u32 byte count, bytes
// All integers little-endian. The good-copies file holds two records: the value files' bytes,
// then their stamps (u64 inode, u64 size, i64 modification time in ns, each file's 24 bytes). A
// file of one record, as earlier releases wrote it, has copies without stamps.
constexpr char kMagic[4] = {'S', 'G', 'J', '1'};
constexpr size_t kRecordHeader = 12;
constexpr size_t kMaxJournalBytes = 16 * 1024 * 1024;  // far beyond a second of saves
// A journal whose checkpoints keep failing takes no record past this, so that it always stays
// small enough to be read back whole at the next start.
constexpr size_t kMaxAppendedJournalBytes = kMaxJournalBytes / 2;
constexpr size_t kStampBytes = 24;

std::uint32_t Crc32(std::string_view data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : data) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

struct Reader {
    std::string_view rest;
    bool U32(std::uint32_t& v) {
        if (rest.size() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(rest[i])) << (8 * i);
        rest.remove_prefix(4);
        return true;
    }
    bool U64(std::uint64_t& v) {
        std::uint32_t low = 0, high = 0;
        if (!U32(low) || !U32(high)) return false;
        v = static_cast<std::uint64_t>(high) << 32 | low;
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (rest.size() < 2) return false;
        v = static_cast<std::uint16_t>(static_cast<unsigned char>(rest[0]) |
                                       static_cast<unsigned char>(rest[1]) << 8);
        rest.remove_prefix(2);
        return true;
    }
    bool Bytes(size_t n, std::string_view& out) {
        if (rest.size() < n) return false;
        out = rest.substr(0, n);
        rest.remove_prefix(n);
        return true;
    }
};

// The store's value files, in the order of its table.
constexpr std::string_view kValueFiles[] = {
#define SANGAR_VALUE_FILE(field, op, file) file,
    SANGAR_SAVED_VALUES(SANGAR_VALUE_FILE)
#undef SANGAR_VALUE_FILE
};

// Only the store's own value files may be named in a record: a record never writes elsewhere.
bool IsValueFile(std::string_view name) {
    for (std::string_view file : kValueFiles)
        if (file == name) return true;
    return false;
}

std::string EncodeEntries(const Entries& entries) {
    std::string payload;
    PutU32(payload, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [file, bytes] : entries) {
        PutU16(payload, static_cast<std::uint16_t>(file.size()));
        payload += file;
        PutU32(payload, static_cast<std::uint32_t>(bytes.size()));
        payload += bytes;
    }
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, Crc32(payload));
    return out + payload;
}

// The entries of one payload, or nullopt when it does not hold what a writer writes.
std::optional<Entries> DecodePayload(std::string_view payload) {
    Reader r{payload};
    std::uint32_t count = 0;
    if (!r.U32(count) || count > 4096) return std::nullopt;
    Entries out;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t nameLength = 0;
        std::uint32_t size = 0;
        std::string_view name, bytes;
        if (!r.U16(nameLength) || !r.Bytes(nameLength, name) || !r.U32(size) ||
            size > SaveJournal::kMaxValueFileBytes || !r.Bytes(size, bytes))
            return std::nullopt;
        if (!IsValueFile(name)) return std::nullopt;
        out.emplace_back(std::string(name), std::string(bytes));
    }
    if (!r.rest.empty()) return std::nullopt;
    return out;
}

// Splits a journal into its complete, sound records; `dropped` is the size of what follows the
// last of them (a torn or damaged tail).
std::vector<Entries> DecodeRecords(std::string_view data, size_t& dropped) {
    std::vector<Entries> out;
    while (!data.empty()) {
        Reader r{data};
        std::string_view magic;
        std::uint32_t length = 0, crc = 0;
        std::string_view payload;
        if (!r.Bytes(4, magic) || magic != std::string_view(kMagic, sizeof kMagic) || !r.U32(length) ||
            !r.U32(crc) || !r.Bytes(length, payload) || Crc32(payload) != crc)
            break;
        auto entries = DecodePayload(payload);
        if (!entries) break;
        out.push_back(std::move(*entries));
        data.remove_prefix(kRecordHeader + length);
    }
    dropped = data.size();
    return out;
}

// --- The store's state ---

using Stamp = sg::SaveFolder::Stamp;

struct Good {
    std::string bytes;
    Stamp stamp;  // of the file when the store wrote or found these bytes; unknown in old copies
};
using Goods = std::map<std::string, Good, std::less<>>;

std::string EncodeStamp(const Stamp& s) {
    std::string out;
    PutU64(out, s.inode);
    PutU64(out, s.size);
    PutU64(out, static_cast<std::uint64_t>(s.mtimeNs));
    return out;
}

std::optional<Stamp> DecodeStamp(std::string_view bytes) {
    Reader r{bytes};
    Stamp s;
    std::uint64_t mtime = 0;
    if (bytes.size() != kStampBytes || !r.U64(s.inode) || !r.U64(s.size) || !r.U64(mtime))
        return std::nullopt;
    s.mtimeNs = static_cast<std::int64_t>(mtime);
    return s;
}

std::string EncodeGoods(const Goods& goods) {
    Entries copies, stamps;
    for (const auto& [file, good] : goods) {
        copies.emplace_back(file, good.bytes);
        stamps.emplace_back(file, EncodeStamp(good.stamp));
    }
    return EncodeEntries(copies) + EncodeEntries(stamps);
}

// The good copies a good-copies file holds, or nullopt when it is not one the store wrote.
std::optional<Goods> DecodeGoods(std::string_view data) {
    size_t dropped = 0;
    const auto records = DecodeRecords(data, dropped);
    if (dropped != 0 || records.empty() || records.size() > 2) return std::nullopt;
    Goods out;
    for (const auto& [file, bytes] : records[0]) out[file].bytes = bytes;
    if (records.size() == 2) {
        for (const auto& [file, bytes] : records[1]) {
            auto it = out.find(file);
            auto stamp = DecodeStamp(bytes);
            if (it == out.end() || !stamp) return std::nullopt;
            it->second.stamp = *stamp;
        }
    }
    return out;
}

struct JournalState {
    std::string folder;  // the folder open, or empty
    int batchDepth = 0;  // open frames and batches; saves commit when it returns to 0
    Entries batch;       // the open frame's saves
    Entries journaled;   // durable in the journal; their files are replaced at the checkpoint
    Entries unsaved;     // durable nowhere yet: tried again at the next save or after the back-off
    // Replaced in their files since the last checkpoint but not synced yet; the journal still
    // holds them. After a failed sync they are written again, not only synced again: a failed
    // sync may have dropped the written data for good.
    Entries replaced;
    Goods good;  // the last good copy of each value file
    bool goodChanged = false;
    size_t journalBytes = 0;    // the journal's sound records
    bool journalTorn = false;   // a failed append may have left bytes past them
    double lastCheckpoint = 0;  // on the engine's real-time clock (Now())

    // Failures: the saves left unsaved, and the checkpoint that could not finish.
    bool failing = false;
    bool reported = false;
    bool toldDirect = false;
    double retryWait = SaveJournal::kRetryFirstSeconds;
    double retryAt = 0;
    bool checkpointFailing = false;
    double checkpointWait = SaveJournal::kRetryFirstSeconds;
    double checkpointRetryAt = 0;
    std::function<void()> listener;
    // The storage under the folder (the browser's) refused the last flush: told once, like a save
    // that failed, until a flush is stored again.
    bool storageRefused = false;
};

JournalState& J() {
    static JournalState j;
    return j;
}

std::string* Find(Entries& list, std::string_view file) {
    for (auto& [f, bytes] : list)
        if (f == file) return &bytes;
    return nullptr;
}

void Set(Entries& list, std::string_view file, std::string bytes) {
    if (std::string* there = Find(list, file))
        *there = std::move(bytes);
    else
        list.emplace_back(std::string(file), std::move(bytes));
}

// Adds FROM's entries to INTO, FROM's bytes winning: FROM is the newer of the two.
void Merge(Entries& into, Entries from) {
    for (auto& [file, bytes] : from) Set(into, file, std::move(bytes));
}

// The engine's real time: the sum of the frames' real seconds, which tests drive frame by frame.
// Saves outside frames do not wait on it: they are committed at once.
double Now() {
    return sg::Time::realTime;
}

double After(double seconds) {
    return Now() + seconds;
}

double Longer(double wait) {
    return std::min(wait * 2, SaveJournal::kRetryLongestSeconds);
}

// The store's own record of what it wrote in a value file.
void KeepGood(std::string_view file, const std::string& bytes) {
    auto& j = J();
    j.good[std::string(file)] = Good{bytes, sg::SaveFolder::StampOf(file).value_or(Stamp{})};
    j.goodChanged = true;
}

// Something that is not a file in a value's place (a folder, a link) cannot be replaced by
// rename: it is set aside first, as a read would.
void ClearTheWay(std::string_view file) {
    if (sg::SaveFolder::ReadRegularFile(file, SaveJournal::kMaxValueFileBytes).status ==
        sg::SaveFolder::ReadStatus::NotAFile)
        SaveJournal::SetAside(file);
}

bool WriteGoods() {
    auto& j = J();
    if (!j.goodChanged) return true;
    ClearTheWay(SaveJournal::kGoodCopiesFile);
    if (!sg::SaveFolder::WriteFileAtomic(SaveJournal::kGoodCopiesFile, EncodeGoods(j.good))) return false;
    j.goodChanged = false;
    return true;
}

// The outcome of one attempt to make the pending saves durable: logged and told once per run of
// failures, with what failed.
void NoteSaveOutcome(bool saved) {
    auto& j = J();
    if (saved) {
        if (j.failing) sg::Log::Write("save: progress saved again");
        j.failing = false;
        if (!j.storageRefused) j.reported = false;
        j.toldDirect = false;
        j.retryWait = SaveJournal::kRetryFirstSeconds;
        return;
    }
    j.failing = true;
    j.retryAt = After(j.retryWait);
    j.retryWait = Longer(j.retryWait);
    if (j.reported) return;
    j.reported = true;
    std::string files;
    for (size_t i = 0; i < j.unsaved.size() && i < 3; ++i) files += (i ? ", " : "") + j.unsaved[i].first;
    if (j.unsaved.size() > 3) files += " and " + std::to_string(j.unsaved.size() - 3) + " more";
    sg::Log::Write("save: progress cannot be saved; trying again at the next save (" + files + ": " +
                   sg::SaveFolder::LastError() + ")");
    if (j.listener) j.listener();
}

void NoteCheckpointOutcome(bool done) {
    auto& j = J();
    if (done) {
        if (j.checkpointFailing) sg::Log::Write("save journal: the value files are up to date again");
        j.checkpointFailing = false;
        j.checkpointWait = SaveJournal::kRetryFirstSeconds;
        return;
    }
    j.checkpointRetryAt = After(j.checkpointWait);
    j.checkpointWait = Longer(j.checkpointWait);
    if (j.checkpointFailing) return;
    j.checkpointFailing = true;
    sg::Log::Write("save journal: cannot bring the value files up to date; the journal keeps the saves (" +
                   sg::SaveFolder::LastError() + ")");
}

// Replaces the value files with what the journal holds for them, makes them durable, keeps their
// good copies, then empties the journal; true when the journal is empty at the end. Replacing a
// file by rename costs a write-out of its data on common file systems, so it is done here, at
// most about once a second, not at every commit: until then the journal holds the saves and
// reads are served from memory. A step that fails stops it; what is left waits in the journal.
bool EmptyJournal();

bool Checkpoint(bool tell = true) {
    auto& j = J();
    j.lastCheckpoint = Now();
    if (j.folder.empty()) return false;
    sg::SaveFolder::QuietFailures quiet;

    bool ok = true;
    Entries left;
    for (auto& [file, bytes] : j.journaled) {
        if (ok) {
            ClearTheWay(file);
            ok = sg::SaveFolder::WriteFileQuick(file, bytes);
        }
        if (ok) {
            KeepGood(file, bytes);
            Set(j.replaced, file, std::move(bytes));
        } else {
            left.emplace_back(file, std::move(bytes));
        }
    }
    j.journaled = std::move(left);
    for (const auto& [file, bytes] : j.replaced)
        if (ok) ok = sg::SaveFolder::SyncFile(file);
    if (ok && !j.replaced.empty()) ok = sg::SaveFolder::SyncFolderEntries();
    if (ok) {
        j.replaced.clear();
    } else {
        // Written again next time; what was committed after them stays the newer.
        Entries again = std::move(j.replaced);
        j.replaced.clear();
        Merge(again, std::move(j.journaled));
        j.journaled = std::move(again);
    }
    // The journal goes only once the good copies are written: until then it is the fresher
    // record of what the files must hold.
    if (ok) ok = WriteGoods();
    if (ok) ok = EmptyJournal();
    if (tell) NoteCheckpointOutcome(ok);
    return ok;
}

// Empties the journal once every record in it is in its file: cut to nothing, or else removed
// (a journal that cannot be cut is not kept: at the next start it would be replayed).
bool EmptyJournal() {
    auto& j = J();
    if (j.journalBytes == 0 && !j.journalTorn) return true;
    const bool emptied =
        sg::SaveFolder::TruncateDurable(SaveJournal::kJournalFile) ||
        (sg::SaveFolder::Remove(SaveJournal::kJournalFile) && sg::SaveFolder::SyncFolderEntries());
    if (emptied) {
        j.journalBytes = 0;
        j.journalTorn = false;
    }
    return emptied;
}

bool CheckpointDue() {
    auto& j = J();
    if (j.journaled.empty()) return false;  // the common frame: nothing waits, no clock read
    const double now = Now();
    if (j.checkpointFailing) return now >= j.checkpointRetryAt;
    if (j.journalBytes >= SaveJournal::kCheckpointJournalBytes) return true;
    return now - j.lastCheckpoint >= SaveJournal::kCheckpointSeconds;
}

// Appends one record of ENTRIES to the journal and makes it durable. A torn tail that an earlier
// failure left is cut off first: a record after it would never be read back.
bool Append(const Entries& entries) {
    auto& j = J();
    const std::string record = EncodeEntries(entries);
    if (j.journalBytes + record.size() > kMaxAppendedJournalBytes) return false;
    if (j.journalTorn) {
        if (!sg::SaveFolder::TruncateDurable(SaveJournal::kJournalFile, j.journalBytes)) return false;
        j.journalTorn = false;
    }
    if (!sg::SaveFolder::AppendDurable(SaveJournal::kJournalFile, record)) {
        j.journalTorn = true;
        return false;
    }
    j.journalBytes += record.size();
    return true;
}

// Writes ENTRIES straight to their files, each made durable; what cannot be written goes back
// to the unsaved saves. Only while the journal is empty: a record left in it would be replayed
// over these newer files at the next start.
bool WriteDirect(Entries entries) {
    auto& j = J();
    bool ok = true;
    for (auto& [file, bytes] : entries) {
        if (ok) {
            ClearTheWay(file);
            ok = sg::SaveFolder::WriteFileAtomic(file, bytes);
        }
        if (ok)
            KeepGood(file, bytes);
        else
            Set(j.unsaved, file, std::move(bytes));
    }
    // The good copies follow at once: with no journal they are the only other record.
    if (ok) WriteGoods();
    return ok;
}

// Makes the pending saves durable: the journal if it takes them, else each value file directly.
// A save that failed before waits for the next save, or for its back-off, unless `now`.
void Commit(bool now) {
    auto& j = J();
    if (j.batch.empty() && j.unsaved.empty()) return;
    if (j.batch.empty() && !now && Now() < j.retryAt) return;
    // What failed before goes again with this save, under what this save brings.
    Entries entries = std::move(j.unsaved);
    j.unsaved.clear();
    Merge(entries, std::move(j.batch));
    j.batch.clear();

    sg::SaveFolder::QuietFailures quiet;
    bool saved = false;
    if (Append(entries)) {
        Merge(j.journaled, std::move(entries));
        saved = true;
    } else {
        // The journal's records go into their files and the journal is emptied first.
        if (Checkpoint(false)) {
            if (!j.toldDirect) {
                j.toldDirect = true;
                sg::Log::Write("save journal: cannot write the journal; saving each value file directly (" +
                               sg::SaveFolder::LastError() + ")");
            }
            saved = WriteDirect(std::move(entries));
        } else {
            j.unsaved = std::move(entries);
        }
    }
    NoteSaveOutcome(saved);
}

void OpenFolder(const std::string& folder) {
    auto& j = J();
    JournalState fresh;
    fresh.listener = std::move(j.listener);
    j = std::move(fresh);
    j.folder = folder;

    if (int n = sg::SaveFolder::RemoveStaleTemporaries(); n > 0)
        sg::Log::Write("save: removed " + std::to_string(n) + " temporary files of interrupted saves");

    const std::string goodName = SaveJournal::kGoodCopiesFile;
    auto good = sg::SaveFolder::ReadRegularFile(goodName, kMaxJournalBytes);
    if (good.status == sg::SaveFolder::ReadStatus::Ok) {
        if (auto goods = DecodeGoods(good.bytes)) {
            j.good = std::move(*goods);
        } else {
            sg::Log::Write("save: " + goodName + " is damaged; the good copies are taken anew");
            SaveJournal::SetAside(goodName);
        }
    } else if (good.status != sg::SaveFolder::ReadStatus::Missing) {
        sg::Log::Write("save: " + goodName + " cannot be read; the good copies are taken anew");
        SaveJournal::SetAside(goodName);
    }

    auto journal = sg::SaveFolder::ReadRegularFile(SaveJournal::kJournalFile, kMaxJournalBytes);
    if (journal.status == sg::SaveFolder::ReadStatus::Ok) {
        size_t dropped = 0;
        const auto records = DecodeRecords(journal.bytes, dropped);
        if (dropped > 0)
            sg::Log::Write("save journal: dropped " + std::to_string(dropped) +
                           " bytes of a torn or damaged tail");
        // Replayed in order, so each file ends with the last bytes the game committed for it.
        for (const Entries& record : records)
            for (const auto& [file, bytes] : record) Set(j.journaled, file, bytes);
        j.journalBytes = journal.bytes.size() - dropped;
        j.journalTorn = dropped > 0;
        if (!records.empty())
            sg::Log::Write("save journal: replayed " + std::to_string(records.size()) +
                           " saves of the last run");
        if (!records.empty() || dropped > 0) Checkpoint();
    } else if (journal.status != sg::SaveFolder::ReadStatus::Missing) {
        sg::Log::Write(std::string("save journal: ") + SaveJournal::kJournalFile +
                       " cannot be read; set aside");
        SaveJournal::SetAside(SaveJournal::kJournalFile);
    }

    // A good copy of every sound value file: the files the store wrote, and those another
    // program put there since. Only a file whose bytes changed under the stamp the store knows
    // (no program wrote it) keeps its old copy: it is damaged, and its load brings the copy back.
    for (std::string_view file : kValueFiles) {
        const auto read = sg::SaveFolder::ReadRegularFile(file, SaveJournal::kMaxValueFileBytes);
        if (read.status != sg::SaveFolder::ReadStatus::Ok || !DecodeRecord(read.bytes)) continue;
        auto it = j.good.find(file);
        if (it != j.good.end()) {
            if (it->second.bytes == read.bytes && it->second.stamp == read.stamp) continue;
            if (it->second.bytes != read.bytes && it->second.stamp.Known() && it->second.stamp == read.stamp)
                continue;
        }
        j.good[std::string(file)] = Good{read.bytes, read.stamp};
        j.goodChanged = true;
    }
    sg::SaveFolder::QuietFailures quiet;
    WriteGoods();  // a folder that refuses it is told at the first save
}

void NoteStorage(bool stored, const std::string& why) {
    auto& j = J();
    if (stored) {
        if (j.storageRefused) sg::Log::Write("save: progress saved again");
        j.storageRefused = false;
        if (!j.failing) j.reported = false;
        return;
    }
    if (j.storageRefused) return;
    j.storageRefused = true;
    sg::Log::Write("save: progress cannot be saved; the storage refuses it (" + why + ")");
    if (!j.reported) {
        j.reported = true;
        if (j.listener) j.listener();
    }
}

const bool kRegistered = [] {
    sg::SaveFolder::SetStorageListener(NoteStorage);
    // Saves made while a frame runs are one batch; the scene's teardown at a reset (the end of
    // the process for tests) is committed before the values are forgotten.
    sg::FrameHooks hooks;
    hooks.beforeFrame = [] { SaveJournal::BeginFrame(); };
    hooks.afterFrame = [] { SaveJournal::EndFrame(); };
    sg::Engine::AddHook(std::move(hooks));
    sg::RegisterProcessReset([] { SaveJournal::Close(); }, -50);
    sg::RegisterProcessReset(
        [] {
            auto listener = std::move(J().listener);
            J() = JournalState{};
            J().listener = std::move(listener);
            sg::SaveFolder::SetStorageListener(NoteStorage);
        },
        -49);
    return true;
}();

}  // namespace

void SaveJournal::EnsureOpen() {
    const std::string& folder = sg::SaveFolder::Path();
    if (J().folder != folder) OpenFolder(folder);
}

void SaveJournal::Put(std::string_view file, std::string bytes) {
    EnsureOpen();
    auto& j = J();
    Set(j.batch, file, std::move(bytes));
    // Outside any frame or batch (tools, tests, set-up code) a save lands in its file at once,
    // as a lone save always did.
    if (j.batchDepth == 0) {
        Commit(true);
        Checkpoint();
    }
}

const std::string* SaveJournal::Pending(std::string_view file) {
    EnsureOpen();
    auto& j = J();
    // Newest first: this frame's, then what failed and waits, then what the journal holds.
    if (const std::string* b = Find(j.batch, file)) return b;
    if (const std::string* u = Find(j.unsaved, file)) return u;
    return Find(j.journaled, file);
}

const std::string* SaveJournal::GoodCopy(std::string_view file) {
    EnsureOpen();
    auto& goods = J().good;
    auto it = goods.find(file);
    return it != goods.end() ? &it->second.bytes : nullptr;
}

SaveJournal::Verdict SaveJournal::Judge(std::string_view file, std::string_view bytes, const Stamp& stamp) {
    EnsureOpen();
    auto& goods = J().good;
    auto it = goods.find(file);
    if (it == goods.end() || it->second.bytes == bytes) return Verdict::Good;
    if (it->second.stamp.Known() && it->second.stamp == stamp) return Verdict::ChangedInPlace;
    return Verdict::ReplacedByOther;
}

std::string SaveJournal::SetAside(std::string_view file) {
    const std::string damaged = std::string(file) + ".damaged";
    std::string aside = damaged;
    for (int n = 2; sg::SaveFolder::EntryExists(aside) && n < 1000; ++n)
        aside = damaged + "-" + std::to_string(n);
    if (sg::SaveFolder::Rename(file, aside)) {
        sg::Log::Write("save: " + std::string(file) + " is damaged; set aside as " + aside);
        return aside;
    }
    sg::Log::Write("save: " + std::string(file) + " is damaged and cannot be set aside");
    return {};
}

void SaveJournal::BeginFrame() {
    ++J().batchDepth;
}

void SaveJournal::EndFrame() {
    auto& j = J();
    if (j.batchDepth > 0 && --j.batchDepth > 0) return;
    if (j.folder.empty()) return;
    Commit(false);
    // Files catch up with the journal about a second after the last save, saves or not.
    if (CheckpointDue()) Checkpoint();
}

void SaveJournal::Close() {
    auto& j = J();
    j.batchDepth = 0;
    if (j.folder.empty()) return;
    Commit(true);
    Checkpoint();
}

void SaveJournal::SetFailureListener(std::function<void()> listener) {
    J().listener = std::move(listener);
}

bool SaveJournal::Failing() {
    return J().failing || J().storageRefused;
}
