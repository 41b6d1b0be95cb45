// Fuzzes the settings readers: the input is written out as a settings file and loaded, and each
// of its lines is applied as a command-line flag. Any crash, sanitizer report or trap is a bug.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ProcessState.h"
#include "platform/device/Settings.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// One file for the whole run, rewritten with each input.
const std::string& SettingsPath() {
    static const std::string path = [] {
        std::string pattern = "/tmp/sangar-fuzz-settings-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        return pattern;
    }();
    return path;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Every read of KEY stays inside what its caller asked for.
void CheckReads(std::string_view key) {
    sg::Settings::Get(key);
    sg::Settings::GetInt(key, 3);
    sg::Settings::GetFloat(key, 0.5f);
    const int ranged = sg::Settings::GetIntInRange(key, -5, 5, 1);
    Check(ranged >= -5 && ranged <= 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sg::ResetProcessState();

    {
        std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A file is refused only for what is not text (libFuzzer's inputs stay far below the size
    // limit).
    const bool text = bytes.find('\0') == std::string_view::npos;
    Check(sg::Settings::LoadFile(SettingsPath()) == text);
    const std::vector<std::string_view> lines = Lines(bytes);
    for (std::string_view line : lines) {
        const auto eq = line.find('=');
        if (eq != std::string_view::npos) CheckReads(line.substr(0, eq));
    }
    const int drone = sg::Settings::GetIntInRange("drone_scene_index", 7, 63, 7);
    Check(drone >= 7 && drone <= 63);

    for (std::string_view line : lines) {
        if (!sg::Settings::ApplyFlag(line)) continue;
        // An applied flag is "--KEY=VALUE", and KEY now reads VALUE whatever the file said.
        Check(line.substr(0, 2) == "--");
        const auto eq = line.find('=');
        Check(eq != std::string_view::npos && eq > 2);
        const std::string_view key = line.substr(2, eq - 2);
        Check(sg::Settings::Get(key) == line.substr(eq + 1));
        CheckReads(key);
    }
    return 0;
}
