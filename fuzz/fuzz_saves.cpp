// Fuzzes the save journal under failing storage: saves in frames, writes and syncs that fail at
// fuzzed points (once, for a while, or every write as on a full disk), time passing for the
// checkpoints and the back-off, and an end that is either a clean exit or a process killed with
// nothing written at exit. Any crash, sanitizer report or trap is a bug, and so is any of these:
//   - a load during the run that does not give the newest text saved for the value;
//   - after a clean exit, a value file that does not hold the newest text saved;
//   - after a kill while nothing failed at the last commit, a value that is not at its newest;
//   - after any kill, a value file that holds a text never saved for that value.
//
// The input is a list of steps of two bytes, `op` and `arg`:
//   op % 8 == 0  save value arg % 30 with the next text (a number, or Persian letters)
//   op % 8 == 1  end the frame and start the next, after (arg % 16) / 4 seconds
//   op % 8 == 2  the (arg % 32 + 1)-th write, rename or sync from now fails, with (op / 8 % 4)
//                more after it
//   op % 8 == 3  every write fails from now on when arg is odd, none when it is even
//   op % 8 == 4  load value arg % 30 and check it
//   op % 8 == 5  save value arg % 30 with a text that is not UTF-8 (refused, nothing changes)
//   op % 8 == 6  save two values in one step
//   op % 8 == 7  stop failing
// The first byte, when odd, ends the run by a kill instead of a clean exit.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/device/SaveFolder.h"
#include "state/SaveAndLoad.h"
#include "state/SaveJournal.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Base() {
    static const fs::path base = [] {
        std::error_code ec;
        return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    }();
    return base;
}

const fs::path& Folder() {
    static const fs::path folder = Base() / ("sangar-fuzz-saves-" + std::to_string(::getpid()));
    return folder;
}

// Another folder, opened to make the store forget the first without a word: a killed process.
const fs::path& Elsewhere() {
    static const fs::path folder = Base() / ("sangar-fuzz-saves-elsewhere-" + std::to_string(::getpid()));
    return folder;
}

void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz_saves: %s (the save folder is left in %s)\n", why.c_str(), Folder().c_str());
    std::fflush(stderr);
    __builtin_trap();
}

// What the player saved: every text of each value in order, the newest last.
struct Model {
    std::map<size_t, std::vector<std::string>> saved;
    const std::string* Newest(size_t i) const {
        auto it = saved.find(i);
        return it == saved.end() ? nullptr : &it->second.back();
    }
};

std::string TextFor(unsigned serial, std::uint8_t arg) {
    if (arg & 1) return "\xD9\xBE\xD8\xB1\xD9\x88\xDB\x8C\xD9\x86 " + std::to_string(serial);  // Persian
    return std::to_string(serial * 37 + arg);
}

void Save(size_t i, const std::string& text, Model& model) {
    const auto& e = SaveAndLoad::Entries()[i];
    *e.value = text;
    SaveAndLoad::SaveByName(e.name);
    model.saved[i].push_back(text);
}

void CheckLoaded(size_t i, const Model& model, const char* when) {
    const auto& e = SaveAndLoad::Entries()[i];
    e.value->reset();
    SaveAndLoad::LoadByName(e.name);
    const std::string* newest = model.Newest(i);
    if (!newest) {
        if (e.value->has_value()) Fail(std::string(e.name) + " was never saved and loads a text " + when);
        return;
    }
    if (*e.value != *newest)
        Fail(std::string(e.name) + " loads \"" + e.value->value_or("<absent>") + "\" instead of \"" +
             *newest + "\" " + when);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sg::ResetProcessState();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    sg::SaveFolder::SetPath(Folder().string());
    const bool killed = size > 0 && (data[0] & 1);
    const size_t count = SaveAndLoad::Entries().size();

    Model model;
    unsigned serial = 0;
    SaveJournal::BeginFrame();
    for (size_t at = 1; at + 1 < size; at += 2) {
        const std::uint8_t op = data[at], arg = data[at + 1];
        switch (op % 8) {
            case 0:
                Save(arg % count, TextFor(++serial, arg), model);
                break;
            case 1:
                SaveJournal::EndFrame();
                sg::Time::realTime += (arg % 16) / 4.0;
                SaveJournal::BeginFrame();
                break;
            case 2:
                sg::SaveFolder::SetFailAtOperationForTest(arg % 32 + 1, 1 + op / 8 % 4);
                break;
            case 3:
                sg::SaveFolder::SetWritesFailForTest(arg & 1);
                break;
            case 4:
                CheckLoaded(arg % count, model, "during the run");
                break;
            case 5: {
                const auto& e = SaveAndLoad::Entries()[arg % count];
                const std::optional<std::string> before = *e.value;
                *e.value =
                    "\xCD"
                    "400";
                SaveAndLoad::SaveByName(e.name);
                *e.value = before;
                break;
            }
            case 6:
                Save(arg % count, TextFor(++serial, arg), model);
                Save((arg / 2 + 1) % count, TextFor(++serial, arg / 3), model);
                break;
            case 7:
                sg::SaveFolder::SetFailAtOperationForTest(0);
                sg::SaveFolder::SetWritesFailForTest(false);
                break;
        }
    }
    SaveJournal::EndFrame();
    sg::SaveFolder::SetFailAtOperationForTest(0);
    sg::SaveFolder::SetWritesFailForTest(false);

    if (killed) {
        const bool allDurable = !SaveJournal::Failing();
        fs::create_directories(Elsewhere(), ec);
        sg::SaveFolder::SetPath(Elsewhere().string());
        SaveJournal::EnsureOpen();  // the first folder is dropped as it stands
        sg::SaveFolder::SetPath(Folder().string());
        for (size_t i = 0; i < count; ++i) {
            const auto& e = SaveAndLoad::Entries()[i];
            e.value->reset();
            SaveAndLoad::LoadByName(e.name);
            if (!e.value->has_value()) {
                if (allDurable && model.Newest(i)) Fail(std::string(e.name) + " is gone after a kill");
                continue;
            }
            const auto& history = model.saved[i];
            std::set<std::string> texts(history.begin(), history.end());
            if (!texts.count(**e.value))
                Fail(std::string(e.name) + " holds \"" + **e.value + "\" after a kill, never saved for it");
            if (allDurable && **e.value != history.back())
                Fail(std::string(e.name) + " is \"" + **e.value + "\" after a kill, not its newest \"" +
                     history.back() + "\"");
        }
    } else {
        SaveAndLoad::Close();
        sg::ResetProcessState();
        sg::SaveFolder::SetPath(Folder().string());
        for (size_t i = 0; i < count; ++i) CheckLoaded(i, model, "after a clean exit");
    }
    sg::ResetProcessState();
    fs::remove_all(Folder(), ec);
    fs::remove_all(Elsewhere(), ec);
    return 0;
}
