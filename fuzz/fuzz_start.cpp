// Fuzzes the game's start on whatever a save folder may hold: the real city scene opens on the
// saved values, runs through its start-up (the first start's gifts, the daily energy, the welcome
// back, a new city's opening bombing at 7 s), then the real word map opens. Any crash, sanitizer
// report or trap is a bug, and so is a saved value that was sound at the start and ends up
// changed without cause.
//
// The input, split at '\n':
//   line 0        the clock: day of month 1 + b0 % 28, hour b1 % 24, minute b2 % 60 (an empty
//                 line: the 14th at 10:30), always at second 0 of March 2026, so the run (under
//                 a minute) never crosses into another minute or day;
//   lines 1..30   the saved values, in the order of SaveAndLoad::Entries(); lines past the end
//                 of the input are absent values. A line's first byte says what the file is:
//                   '-' or an empty line   no file
//                   'x'                    the rest of the line as raw bytes (damaged, unless
//                                          they happen to be a sound record)
//                   't'                    the record of the rest, cut short by its last byte
//                   'd'                    a directory in the file's place
//                   'r'                    the record of the rest
//                   any other byte         the record of the whole line
//
// A value is sound at the start when its file is a regular file of at most 64 KiB that holds a
// record. At the end (after the store is closed) a sound value's file must hold a record whose
// text is the one it started with, except for these changes, which are the game's own start-up
// rules (D is the day of month, S the stamp "D,hour,minute" of the clock's time):
//   1. The daily energy: when energy_timer did not start as the integer text of D, energy may
//      become "100" and energy_timer may become D's text.
//   2. Empty text counts as no value for the defaults: an empty HelperState, DefToday, gold,
//      money or wordGameLevel may become "0", an empty energy "100", an empty energy_timer D.
//   3. Raised, never lowered: on the very first start (no wordGameLevel file) gold may become 2,
//      money 1200 and energy 100; in a new city (no buildings_levels file) money may become 1200,
//      gold 4, energy 100, glory 20, and exp, level, tunnelGameLevel, event_task_lastIdSuccess,
//      event_task_lastVideoNumber and videoNumber 0 -- each only where the text did not start as
//      a whole number at least that large.
//   4. A new city's opening restarts its clocks: buildings_collects may become S,
//      event_task_timer "0", event_defence_timer D.
//   5. A played city whose buildings_collects is not a "day,hour,minute" stamp restamps it: S.
// And a file that was not sound at the start must keep its bytes, still in place or set aside
// as FILE.damaged (a directory stays a directory), unless the game saved the value anew: a
// value saved without being read first (the opening's clocks) replaces whatever its file held.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"
#include "state/RecordStream.h"
#include "state/SaveAndLoad.h"
#include "state/SaveJournal.h"
#include "state/ValueCodec.h"

namespace fs = std::filesystem;

namespace {

constexpr float kLoadFrame = 1.0f / 60;  // the frame that opens a scene and runs its starts
constexpr float kFrame = 2.0f;           // then large frames: the start-up's timers in few frames
constexpr double kCitySeconds = 7.5;     // past the opening bombing of a new city (7 s)
constexpr int kMaxCityFrames = 40;       // in case slow motion stretches game time
constexpr int kWordFrames = 2;

// The temporary save folder: on a memory file system where there is one, so syncs cost nothing.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("sangar-fuzz-start-" + std::to_string(::getpid()));
    }();
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz_start: %s (the save folder is left in %s)\n", why.c_str(), Folder().c_str());
    std::fflush(stderr);
    __builtin_trap();
}

std::vector<std::string_view> SplitLines(std::string_view input) {
    std::vector<std::string_view> lines;
    while (true) {
        const size_t end = input.find('\n');
        lines.push_back(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return lines;
}

enum class Kind { Absent, Bytes, Directory };

struct Start {
    Kind kind = Kind::Absent;
    std::string bytes;                // what the file holds
    std::optional<std::string> text;  // the record's text, when the file is sound
};

Start FromLine(std::string_view line) {
    Start s;
    if (line.empty() || line[0] == '-') return s;
    std::string_view rest = line.substr(1);
    s.kind = Kind::Bytes;
    if (line[0] == 'x') {
        s.bytes = std::string(rest);
    } else if (line[0] == 't') {
        s.bytes = EncodeRecord(rest);
        s.bytes.pop_back();
    } else if (line[0] == 'd') {
        s.kind = Kind::Directory;
    } else {
        s.bytes = EncodeRecord(line[0] == 'r' ? rest : line);
    }
    if (s.kind == Kind::Bytes && s.bytes.size() <= SaveJournal::kMaxValueFileBytes)
        s.text = DecodeRecord(s.bytes);
    return s;
}

std::optional<std::string> ReadBytes(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        out.emplace(static_cast<size_t>(st.st_size), '\0');
        if (::read(fd, out->data(), out->size()) != static_cast<ssize_t>(out->size())) out.reset();
    }
    ::close(fd);
    return out;
}

bool IsDirectory(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether a set-up's "at least MINIMUM" could have written over TEXT (the rule of RaiseTo).
bool BelowOrNotWhole(const std::string& text, int minimum) {
    auto have = ValueCodec::ParseWhole(text);
    return !have || *have < minimum;
}

struct Rules {
    sg::DateTime clock;
    std::map<std::string_view, Start> start;  // by value name

    const std::optional<std::string>& Text(std::string_view name) const { return start.at(name).text; }
    bool NoFile(std::string_view name) const { return start.at(name).kind == Kind::Absent; }

    // Whether the game's start may have turned FROM into TO for the value NAME.
    bool Allowed(std::string_view name, const std::string& from, const std::string& to) const {
        const std::string day = ValueCodec::FormatInt(clock.day);
        const std::string stamp = ValueCodec::FormatStamp(clock.day, clock.hour, clock.minute);
        const bool firstStart = NoFile("wordGameLevel");
        const bool newCity = NoFile("buildings_levels");
        const auto& timer = Text("energy_timer");
        const bool refill = !(timer && ValueCodec::ParseInt(*timer) == clock.day);

        auto raised = [&](int minimum) {
            return to == ValueCodec::FormatInt(minimum) && BelowOrNotWhole(from, minimum);
        };

        // 1. The daily energy.
        if (refill && name == "energy" && to == "100") return true;
        if (name == "energy_timer" && to == day && ValueCodec::ParseInt(from) != clock.day) return true;
        // 2. Defaults for empty text.
        if (from.empty()) {
            static const std::set<std::string_view> zero = {"HelperState", "DefToday", "gold", "money",
                                                            "wordGameLevel"};
            if (zero.count(name) && to == "0") return true;
            if (name == "energy" && to == "100") return true;
        }
        // 3. Raised, never lowered.
        if (firstStart) {
            if (name == "gold" && raised(2)) return true;
            if (name == "money" && raised(1200)) return true;
            if (name == "energy" && raised(100)) return true;
        }
        if (newCity) {
            static const std::map<std::string_view, int> minimums = {{"money", 1200},
                                                                     {"gold", 4},
                                                                     {"energy", 100},
                                                                     {"glory", 20},
                                                                     {"exp", 0},
                                                                     {"level", 0},
                                                                     {"tunnelGameLevel", 0},
                                                                     {"event_task_lastIdSuccess", 0},
                                                                     {"event_task_lastVideoNumber", 0},
                                                                     {"videoNumber", 0}};
            if (auto it = minimums.find(name); it != minimums.end() && raised(it->second)) return true;
            // 4. The opening restarts the city's clocks.
            if (name == "buildings_collects" && to == stamp) return true;
            if (name == "event_task_timer" && to == "0") return true;
            if (name == "event_defence_timer" && to == day) return true;
        }
        // 5. A played city restamps a collection stamp it cannot read.
        if (!newCity && name == "buildings_collects" && !ValueCodec::ParseStamp(from) && to == stamp)
            return true;
        return false;
    }
};

sg::DateTime ClockFrom(std::string_view line) {
    sg::DateTime t{2026, 3, 14, 10, 30, 0};
    auto byte = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
    if (line.size() > 0) t.day = 1 + byte(0) % 28;
    if (line.size() > 1) t.hour = byte(1) % 24;
    if (line.size() > 2) t.minute = byte(2) % 60;
    return t;
}

void WriteStart(const Rules& rules) {
    RemoveFolder();
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    if (ec) Fail("cannot create the save folder " + Folder().string());
    for (const auto& e : SaveAndLoad::Entries()) {
        const Start& s = rules.start.at(e.name);
        const fs::path path = Folder() / e.file;
        if (s.kind == Kind::Directory) {
            fs::create_directory(path, ec);
        } else if (s.kind == Kind::Bytes) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const bool ok = fd >= 0 && ::write(fd, s.bytes.data(), s.bytes.size()) ==
                                           static_cast<ssize_t>(s.bytes.size());
            if (fd >= 0) ::close(fd);
            if (!ok) Fail("cannot write " + path.string());
        }
    }
}

void RunGame(const sg::DateTime& clock) {
    sg::ResetProcessState();
    sg::SaveFolder::SetPath(Folder().string());
    sg::Clock::Set(clock);
    sg::Random::Seed(1);
    RegisterSceneTable();

    sg::Scenes::Load(CityScene);
    sg::Engine::Frame(kLoadFrame);
    if (sg::Scenes::ActiveIndex() != CityScene) Fail("the city scene did not open");
    const double opened = sg::Time::time;
    for (int i = 0; i < kMaxCityFrames && sg::Time::time - opened < kCitySeconds; ++i)
        sg::Engine::Frame(kFrame);

    sg::Scenes::Load(WordScene);
    for (int i = 0; i < kWordFrames; ++i) sg::Engine::Frame(kLoadFrame);
    if (sg::Scenes::ActiveIndex() != WordScene) Fail("the word scene did not open");

    SaveAndLoad::Close();
}

void Check(const Rules& rules) {
    for (const auto& e : SaveAndLoad::Entries()) {
        const Start& s = rules.start.at(e.name);
        const fs::path path = Folder() / e.file;
        const std::string name(e.name);
        if (s.text) {
            auto bytes = ReadBytes(path);
            if (!bytes) Fail(name + " was sound at the start and its file is gone");
            auto text = DecodeRecord(*bytes);
            if (!text) Fail(name + " was sound at the start and its file no longer holds a record");
            if (*text != *s.text && !rules.Allowed(e.name, *s.text, *text))
                Fail(name + " was \"" + *s.text + "\" at the start and became \"" + *text + "\"");
        } else if (s.kind == Kind::Bytes) {
            fs::path aside = path;
            aside += ".damaged";
            const auto now = ReadBytes(path);
            const bool kept = now == s.bytes || ReadBytes(aside) == s.bytes;
            if (!kept && !(now && DecodeRecord(*now)))
                Fail("the damaged file of " + name + " lost its bytes and holds no new value");
        } else if (s.kind == Kind::Directory) {
            fs::path aside = path;
            aside += ".damaged";
            const auto now = ReadBytes(path);
            if (!IsDirectory(path) && !IsDirectory(aside) && !(now && DecodeRecord(*now)))
                Fail("the directory in place of " + name + " is gone and no new value is saved");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    Rules rules;
    rules.clock = ClockFrom(lines[0]);
    const auto entries = SaveAndLoad::Entries();
    for (size_t i = 0; i < entries.size(); ++i)
        rules.start[entries[i].name] = i + 1 < lines.size() ? FromLine(lines[i + 1]) : Start{};

    WriteStart(rules);
    RunGame(rules.clock);
    Check(rules);
    sg::ResetProcessState();
    // Only a failing input leaves its folder behind, for a look at what the game made of it.
    RemoveFolder();
    return 0;
}
