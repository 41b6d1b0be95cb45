/*
 * Keeps settings as text in three tables and turns them into numbers only when a caller asks, so a
 * badly formed number is noticed at the read, not at the load. LoadFile fills the file table and
 * ApplyFlag goes through Override to fill the override table. Get, Has and the numeric getters
 * share Lookup, which walks the tables in order of precedence. The tables live in one state object
 * that the process reset replaces whole, dropping loaded files and overrides.
 */
#include "platform/device/Settings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/base/ProcessState.h"

namespace sg {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// An environment variable that is set but empty counts as unset. With neither variable usable the
// result is a relative path, so it depends on the working directory.
std::string DefaultSaveFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/sangar";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/sangar";
    return "sangar-data";
}

// These keys also serve as the list of known ones: NoteUnknown logs a file key that has no entry
// here, so a new setting needs one even when its default is empty.
Table Defaults() {
    return {
        {"server_url", "http://127.0.0.1:8787/"},  // our server on this machine (its default listen)
        {"version", "1"},
        {"lang", "fa"},
        {"save_folder", DefaultSaveFolder()},
        {"link_donation", "https://example.org/donate"},
        {"link_channel", "https://example.org/channel"},
        {"link_support", "https://example.org/support"},
        {"link_group", "https://example.org/group"},
        {"link_news", "https://example.org/news"},  // the community task's news page
        {"link_update", ""},                        // the hub's "please update" page; empty opens nothing
        {"task_diver_pack", "10"},                  // views in one pack of the community task
        {"package_id", "org.sangar.game"},
        {"ad_app_id", "sangar-ads"},
        {"ad_placement_id", "interstitial-1"},
        {"drone_scene_index", "7"},
        {"drone_start", "hub"},          // where the drone scene opens: hub, flight or rail
        {"font", ""},                    // the desktop font file; empty: found among the known system fonts
        {"http_connect_timeout", "10"},  // seconds to reach the server before a request fails
        {"http_timeout", "30"},          // seconds a whole request may take
        {"network", "lan"},              // what a headless device reports: lan, carrier or none
    };
}

struct SettingsState {
    Table defaults = Defaults();
    Table file;
    Table overrides;
    std::set<std::string, std::less<>> reportedUnknown;
};

// Built on first call, so code running during static initialization can already use it.
SettingsState& S() {
    static SettingsState s;
    return s;
}

// The lambda runs during static initialization for its side effect, registering the reset; the
// bool only gives it something to initialize.
const bool kRegistered = [] {
    // The defaults are rebuilt too, so a test that changes $HOME or $XDG_DATA_HOME sees the
    // save folder a fresh process would.
    RegisterProcessReset([] { S() = SettingsState{}; });
    return true;
}();

// A key present with an empty value counts as found and hides the layers below: "--font=" beats a
// font named in the file. The pointer refers into the table, so use it before anything changes or
// resets the settings.
const std::string* Lookup(std::string_view key) {
    auto& s = S();
    for (const Table* layer : {&s.overrides, &s.file, &s.defaults}) {
        auto it = layer->find(key);
        if (it != layer->end()) return &it->second;
    }
    return nullptr;
}

// Returns a view into the caller's text, which must outlive it. For " a b ", b is 1 and e is 3,
// giving the three characters "a b".
std::string_view Trim(std::string_view t) {
    const char* ws = " \t\r\n";
    auto b = t.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = t.find_last_not_of(ws);
    return t.substr(b, e - b + 1);
}

void NoteUnknown(std::string_view key) {
    auto& s = S();
    if (s.defaults.count(key) || s.reportedUnknown.count(key)) return;
    s.reportedUnknown.emplace(key);
    Log::Write("settings: unknown key " + std::string(key));
}

}  // namespace

std::string Settings::Get(std::string_view key) {
    const std::string* v = Lookup(key);
    return v ? *v : std::string();
}

// The end-pointer check demands that the whole trimmed text is consumed, so "12px" gives the
// fallback and not 12. Trimming matters for overrides, which are stored with their spaces.
int Settings::GetInt(std::string_view key, int fallback) {
    const std::string* v = Lookup(key);
    if (!v) return fallback;
    std::string_view t = Trim(*v);
    int out = 0;
    auto r = sg::FromChars(t.data(), t.data() + t.size(), out);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || t.empty()) {
        Log::Write("settings: " + std::string(key) + " = " + *v + " is not a whole number; using " +
                   std::to_string(fallback));
        return fallback;
    }
    return out;
}

float Settings::GetFloat(std::string_view key, float fallback) {
    const std::string* v = Lookup(key);
    if (!v) return fallback;
    std::string_view t = Trim(*v);
    float out = 0;
    auto r = sg::FromChars(t.data(), t.data() + t.size(), out);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || t.empty()) {
        Log::Write("settings: " + std::string(key) + " = " + *v + " is not a number; using default");
        return fallback;
    }
    return out;
}

// The fallback is returned without being held to the range, so the caller must pass one it can
// use.
int Settings::GetIntInRange(std::string_view key, int lo, int hi, int fallback) {
    const std::string* v = Lookup(key);
    if (!v) return fallback;
    const int value = GetInt(key, fallback);  // logs a value that is not a number
    if (value >= lo && value <= hi) return value;
    Log::Write("settings: " + std::string(key) + " = " + std::to_string(value) + " is outside " +
               std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(fallback));
    return fallback;
}

bool Settings::Has(std::string_view key) {
    return Lookup(key) != nullptr;
}

bool Settings::LoadFile(const std::string& path) {
    // The whole file is read and checked before any line is applied, so a refused file leaves
    // the settings as they were.
    std::error_code ec;
    // Checked first because some systems let a folder be opened as a stream. An error from this
    // test counts as "not a folder" and is left to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        Log::Write("settings: cannot read " + path + ": it is a folder");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Write("settings: cannot read " + path);
        return false;
    }
    std::string text;
    char chunk[4096];
    // The last, short read fails but still delivers bytes, hence the gcount test: 5000 bytes
    // arrive as 4096, then 904, then 0 ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes) {
            Log::Write("settings: cannot read " + path + ": larger than " + std::to_string(kMaxFileBytes) +
                       " bytes");
            return false;
        }
    }
    // Reaching the end of the file does not set bad(); a real read error does, and the partial
    // text is then dropped.
    if (in.bad()) {
        Log::Write("settings: cannot read " + path);
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        Log::Write("settings: cannot read " + path + ": not a text file (it holds a NUL byte)");
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string_view t = Trim(line);
        if (t.empty() || t.front() == '#') continue;
        // Only the first '=' splits the line, so a value may contain more of them.
        auto eq = t.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(t.substr(0, eq));
        if (key.empty()) {
            Log::Write("settings: " + path + ":" + std::to_string(number) + ": expected key = value");
            continue;
        }
        NoteUnknown(key);
        // A repeated key takes its last value, also across several loaded files, since the layer
        // is never cleared between loads. A '#' after the value stays part of it.
        S().file.insert_or_assign(std::string(key), std::string(Trim(t.substr(eq + 1))));
    }
    return true;
}

void Settings::Override(std::string_view key, std::string_view value) {
    S().overrides.insert_or_assign(std::string(key), std::string(value));
}

// "--lang=a=b" sets lang to "a=b". Unlike file lines, the key and value are not trimmed and an
// unknown key is not logged.
bool Settings::ApplyFlag(std::string_view arg) {
    if (arg.substr(0, 2) != "--") return false;
    arg.remove_prefix(2);
    auto eq = arg.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    Override(arg.substr(0, eq), arg.substr(eq + 1));
    return true;
}

}  // namespace sg
