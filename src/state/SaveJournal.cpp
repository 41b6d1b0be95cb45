#include "state/SaveJournal.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/device/SaveFolder.h"
#include "state/SaveAndLoad.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;  // file, bytes; in save order

// --- The record layout of the journal and of the good copies ---
//   "SGJ1"  u32 payload length  u32 CRC-32 of the payload  payload
//   payload: u32 entry count, then per entry u16 name length, name, u32 byte count, bytes
// All integers little-endian.
constexpr char kMagic[4] = {'S', 'G', 'J', '1'};
constexpr size_t kRecordHeader = 12;
constexpr size_t kMaxJournalBytes = 16 * 1024 * 1024;  // far beyond a second of saves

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

// Only the store's own value files may be named in a record: a record never writes elsewhere.
bool IsValueFile(std::string_view name) {
    for (const auto& e : SaveAndLoad::Entries())
        if (e.file == name) return true;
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

struct JournalState {
    std::string folder;  // the folder open, or empty
    bool journalUsable = true;
    int batchDepth = 0;           // open frames and batches; saves commit when it returns to 0
    Entries batch;                // the open frame's saves
    Entries journaled;            // durable in the journal; their files are replaced at the checkpoint
    Entries unsaved;              // saved nowhere yet (the journal and the file failed): retried
    std::set<std::string> dirty;  // value files replaced since the last checkpoint, not yet synced
    Entries good;                 // the last good copy of each value file
    bool goodChanged = false;
    size_t journalBytes = 0;
    std::chrono::steady_clock::time_point lastCheckpoint = std::chrono::steady_clock::now();
    bool failing = false;
    bool reported = false;
    std::function<void()> listener;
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

void Checkpoint();

void OpenFolder(const std::string& folder) {
    auto& j = J();
    JournalState fresh;
    fresh.listener = std::move(j.listener);
    j = std::move(fresh);
    j.folder = folder;

    if (int n = sg::SaveFolder::RemoveStaleTemporaries(); n > 0)
        sg::Log::Write("save: removed " + std::to_string(n) + " temporary files of interrupted saves");

    auto good = sg::SaveFolder::ReadRegularFile(SaveJournal::kGoodCopiesFile, kMaxJournalBytes);
    if (good.status == sg::SaveFolder::ReadStatus::Ok) {
        size_t dropped = 0;
        auto records = DecodeRecords(good.bytes, dropped);
        if (records.size() == 1 && dropped == 0)
            j.good = std::move(records[0]);
        else
            sg::Log::Write(std::string("save: ") + SaveJournal::kGoodCopiesFile + " is damaged; ignored");
    } else if (good.status != sg::SaveFolder::ReadStatus::Missing) {
        sg::Log::Write(std::string("save: ") + SaveJournal::kGoodCopiesFile + " cannot be read; ignored");
    }

    auto journal = sg::SaveFolder::ReadRegularFile(SaveJournal::kJournalFile, kMaxJournalBytes);
    if (journal.status == sg::SaveFolder::ReadStatus::Missing) return;
    if (journal.status != sg::SaveFolder::ReadStatus::Ok) {
        sg::Log::Write(std::string("save journal: ") + SaveJournal::kJournalFile +
                       " cannot be read; set aside");
        sg::SaveFolder::Rename(SaveJournal::kJournalFile,
                               std::string(SaveJournal::kJournalFile) + ".damaged");
        return;
    }
    size_t dropped = 0;
    const auto records = DecodeRecords(journal.bytes, dropped);
    if (dropped > 0)
        sg::Log::Write("save journal: dropped " + std::to_string(dropped) +
                       " bytes of a torn or damaged tail");
    // Replayed in order, so each file ends with the last bytes the game committed for it.
    for (const Entries& record : records)
        for (const auto& [file, bytes] : record) Set(j.journaled, file, bytes);
    j.journalBytes = journal.bytes.size();
    if (!records.empty())
        sg::Log::Write("save journal: replayed " + std::to_string(records.size()) + " saves of the last run");
    Checkpoint();
}

// Replaces the value files with what the journal holds for them, makes them durable, keeps their
// good copies, then empties the journal. Replacing a file by rename costs a write-out of its data
// on common file systems, so it is done here, at most about once a second, not at every commit:
// until then the journal holds the saves and reads are served from memory.
void Checkpoint() {
    auto& j = J();
    j.lastCheckpoint = std::chrono::steady_clock::now();
    if (j.folder.empty()) return;
    Entries left;
    for (auto& [file, bytes] : j.journaled) {
        // Something that is not a file in a value's place (a folder, a link) cannot be replaced
        // by rename: it is set aside, as a read would.
        if (sg::SaveFolder::ReadRegularFile(file, SaveJournal::kMaxValueFileBytes).status ==
            sg::SaveFolder::ReadStatus::NotAFile)
            sg::SaveFolder::Rename(file, file + ".damaged");
        if (sg::SaveFolder::WriteFileQuick(file, bytes)) {
            j.dirty.insert(file);
            Set(j.good, file, bytes);
            j.goodChanged = true;
        } else {
            left.emplace_back(file, std::move(bytes));
        }
    }
    j.journaled = std::move(left);
    for (const std::string& file : j.dirty)
        if (!sg::SaveFolder::SyncFile(file)) return;  // the journal still holds them: try later
    if (!j.dirty.empty() && !sg::SaveFolder::SyncFolderEntries()) return;
    j.dirty.clear();
    if (j.goodChanged) {
        if (!sg::SaveFolder::WriteFileAtomic(SaveJournal::kGoodCopiesFile, EncodeEntries(j.good))) return;
        j.goodChanged = false;
    }
    if (j.journalBytes > 0 && j.journalUsable && j.journaled.empty()) {
        if (sg::SaveFolder::TruncateDurable(SaveJournal::kJournalFile)) j.journalBytes = 0;
    }
}

bool CheckpointDue() {
    auto& j = J();
    if (j.journaled.empty()) return false;  // the common frame: nothing waits, no clock read
    if (j.journalBytes >= SaveJournal::kCheckpointJournalBytes) return true;
    return std::chrono::steady_clock::now() - j.lastCheckpoint >=
           std::chrono::duration<double>(SaveJournal::kCheckpointSeconds);
}

void Commit() {
    auto& j = J();
    if (j.batch.empty() && j.unsaved.empty()) return;
    // What failed before goes again with this save, under what this save brings.
    Entries entries = std::move(j.unsaved);
    for (auto& [file, bytes] : j.batch) Set(entries, file, std::move(bytes));
    j.batch.clear();
    j.unsaved.clear();

    bool durable = false;
    if (j.journalUsable) {
        const std::string record = EncodeEntries(entries);
        if (sg::SaveFolder::AppendDurable(SaveJournal::kJournalFile, record)) {
            j.journalBytes += record.size();
            durable = true;
            for (auto& [file, bytes] : entries) Set(j.journaled, file, std::move(bytes));
        } else {
            j.journalUsable = false;
            sg::Log::Write("save journal: cannot write the journal; saving each value file directly");
        }
    }
    bool allWritten = true;
    if (!durable) {
        for (auto& [file, bytes] : entries) {
            if (sg::SaveFolder::WriteFileAtomic(file, bytes)) {
                Set(j.good, file, bytes);
                j.goodChanged = true;
            } else {
                allWritten = false;
                Set(j.unsaved, file, std::move(bytes));
            }
        }
    }
    j.failing = !allWritten;
    if (j.failing && !j.reported) {
        j.reported = true;
        sg::Log::Write("save: progress cannot be saved; trying again at the next save");
        if (j.listener) j.listener();
    } else if (!j.failing) {
        j.reported = false;
    }
    if (CheckpointDue()) Checkpoint();
}

const bool kRegistered = [] {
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
        Commit();
        Checkpoint();
    }
}

const std::string* SaveJournal::Pending(std::string_view file) {
    EnsureOpen();
    auto& j = J();
    if (const std::string* b = Find(j.batch, file)) return b;
    if (const std::string* u = Find(j.unsaved, file)) return u;
    return Find(j.journaled, file);
}

const std::string* SaveJournal::GoodCopy(std::string_view file) {
    EnsureOpen();
    return Find(J().good, file);
}

void SaveJournal::NoteGood(std::string_view file, const std::string& bytes) {
    auto& j = J();
    std::string* there = Find(j.good, file);
    if (there && *there == bytes) return;
    Set(j.good, file, bytes);
    j.goodChanged = true;
}

void SaveJournal::BeginFrame() {
    ++J().batchDepth;
}

void SaveJournal::EndFrame() {
    auto& j = J();
    if (j.batchDepth > 0 && --j.batchDepth > 0) return;
    if (j.folder.empty()) return;
    Commit();
    // Files catch up with the journal about a second after the last save, saves or not.
    if (CheckpointDue()) Checkpoint();
}

void SaveJournal::Close() {
    auto& j = J();
    j.batchDepth = 0;
    if (j.folder.empty()) return;
    Commit();
    Checkpoint();
}

void SaveJournal::SetFailureListener(std::function<void()> listener) {
    J().listener = std::move(listener);
}

bool SaveJournal::Failing() {
    return J().failing;
}
