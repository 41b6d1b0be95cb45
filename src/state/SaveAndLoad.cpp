#include "state/SaveAndLoad.h"

#include <set>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/base/Utf8.h"
#include "platform/device/SaveFolder.h"
#include "state/RecordStream.h"
#include "state/SaveJournal.h"

namespace {

constexpr SaveAndLoad::Entry kEntries[] = {
#define SANGAR_ENTRY(field, op, file) {#field, file, &SaveAndLoad::field},
    SANGAR_SAVED_VALUES(SANGAR_ENTRY)
#undef SANGAR_ENTRY
};

const SaveAndLoad::Entry* FindEntry(std::string_view name) {
    for (const auto& e : kEntries)
        if (e.name == name) return &e;
    return nullptr;
}

// Values whose file was found damaged (or set aside as damaged) and that no good copy could
// bring back: lost, which is not the same as never saved.
std::set<std::string, std::less<>>& Lost() {
    static std::set<std::string, std::less<>> lost;
    return lost;
}

// Values whose file was found changed by another program while the game runs: told once.
std::set<std::string, std::less<>>& ToldReplaced() {
    static std::set<std::string, std::less<>> told;
    return told;
}

void Save(const SaveAndLoad::Entry& e) {
    if (!e.value->has_value()) return;  // nothing to write; an earlier save stays
    if (!sg::utf8::IsValid(**e.value)) {
        // It could never be read back: the earlier save stays, and the value in memory.
        sg::Log::Write("save: " + std::string(e.name) + " is not UTF-8 text; not saved");
        return;
    }
    SaveJournal::Put(e.file, EncodeRecord(**e.value));
    Lost().erase(std::string(e.name));
}

std::string DamagedName(std::string_view file) {
    return std::string(file) + ".damaged";
}

void Load(const SaveAndLoad::Entry& e) {
    if (const std::string* pending = SaveJournal::Pending(e.file)) {
        if (auto text = DecodeRecord(*pending)) *e.value = std::move(*text);
        return;
    }
    using Status = sg::SaveFolder::ReadStatus;
    auto read = sg::SaveFolder::ReadRegularFile(e.file, SaveJournal::kMaxValueFileBytes);
    if (read.status == Status::Missing) {
        // Set aside in an earlier run and never saved since: still lost, not new.
        if (sg::SaveFolder::EntryExists(DamagedName(e.file))) Lost().insert(std::string(e.name));
        return;
    }
    if (read.status == Status::Ok) {
        if (auto text = DecodeRecord(read.bytes)) {
            switch (SaveJournal::Judge(e.file, read.bytes, read.stamp)) {
                case SaveJournal::Verdict::ReplacedByOther:
                    // Another program's text is the player's business: read as it stands, and
                    // its good copy stays the game's own until the game saves the value.
                    if (ToldReplaced().insert(std::string(e.name)).second)
                        sg::Log::Write("save: " + std::string(e.file) +
                                       " was changed by another program; read as it stands");
                    [[fallthrough]];
                case SaveJournal::Verdict::Good:
                    Lost().erase(std::string(e.name));
                    *e.value = std::move(*text);
                    return;
                case SaveJournal::Verdict::ChangedInPlace:
                    sg::Log::Write("save: " + std::string(e.file) + " changed since the game wrote it");
                    break;
            }
        }
    }
    // Damaged, unreadable, too large, a folder or a link: never saved over blindly.
    std::optional<std::string> good;
    if (const std::string* copy = SaveJournal::GoodCopy(e.file)) good = DecodeRecord(*copy);
    SaveJournal::SetAside(e.file);
    if (good) {
        sg::Log::Write("save: " + std::string(e.file) + " restored from its last good copy");
        *e.value = *good;
        SaveJournal::Put(e.file, EncodeRecord(*good));
        Lost().erase(std::string(e.name));
        return;
    }
    Lost().insert(std::string(e.name));
}

const bool kRegistered = [] {
    sg::RegisterProcessReset([] {
        for (const auto& e : kEntries) e.value->reset();
        Lost().clear();
        ToldReplaced().clear();
    });
    return true;
}();

}  // namespace

#define SANGAR_DEFINE_OPS(field, op, file) \
    void SaveAndLoad::Save##op() {         \
        Save({#field, file, &field});      \
    }                                      \
    void SaveAndLoad::Load##op() {         \
        Load({#field, file, &field});      \
    }
SANGAR_SAVED_VALUES(SANGAR_DEFINE_OPS)
#undef SANGAR_DEFINE_OPS

std::span<const SaveAndLoad::Entry> SaveAndLoad::Entries() {
    return kEntries;
}

const std::vector<std::string_view>& SaveAndLoad::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& e : kEntries) out.push_back(e.name);
        return out;
    }();
    return names;
}

std::optional<std::string>* SaveAndLoad::Find(std::string_view name) {
    const Entry* e = FindEntry(name);
    return e ? e->value : nullptr;
}

std::optional<std::string_view> SaveAndLoad::FileName(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (!e) return std::nullopt;
    return e->file;
}

bool SaveAndLoad::SaveByName(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (e) Save(*e);
    return e != nullptr;
}

bool SaveAndLoad::LoadByName(std::string_view name) {
    const Entry* e = FindEntry(name);
    if (e) Load(*e);
    return e != nullptr;
}

bool SaveAndLoad::IsLost(std::string_view name) {
    return Lost().count(name) > 0;
}

void SaveAndLoad::Close() {
    SaveJournal::Close();
}

void SaveAndLoad::LoadProgress() {
    LoadWordGameLevel();
    LoadBuildings_levels();
    LoadBuildings_collects();
    LoadMoney();
    LoadExp();
    LoadLevel();
    LoadGold();
    LoadVideoNumber();
    LoadEnergy();
    LoadEnergy_timer();
}
