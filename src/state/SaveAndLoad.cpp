#include "state/SaveAndLoad.h"

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/device/SaveFolder.h"
#include "state/RecordStream.h"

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

void Save(const SaveAndLoad::Entry& e) {
    if (!e.value->has_value()) return;  // nothing to write; an earlier save stays
    // A failed write is logged by SaveFolder and leaves the old file in place.
    sg::SaveFolder::WriteFileAtomic(e.file, EncodeRecord(**e.value));
}

void Load(const SaveAndLoad::Entry& e) {
    if (!sg::SaveFolder::Exists(e.file)) return;
    auto bytes = sg::SaveFolder::ReadFile(e.file);
    if (!bytes) return;  // unreadable (permissions, I/O error): SaveFolder logged it
    auto text = DecodeRecord(*bytes);
    if (!text) {
        sg::Log::Write("save: " + std::string(e.file) + " is damaged; ignored");
        return;
    }
    *e.value = std::move(*text);
}

const bool kRegistered = [] {
    sg::RegisterProcessReset([] {
        for (const auto& e : kEntries) e.value->reset();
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
