/*
 * Keeps typed key-value pairs in a map in memory and stores them as lines of text in the save
 * folder. Getters, setters and Save reach the map through Values(), which reads the file on the
 * first call. Setters change the map alone; Save turns the whole map back into lines and replaces
 * the file. A process reset empties the map, so changes not yet saved are lost and the next access
 * reads the file again.
 */
#include "platform/device/Prefs.h"

#include <charconv>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/base/ProcessState.h"
#include "platform/device/SaveFolder.h"

namespace sg {
namespace {

// The file holds one key a line: TYPE TAB KEY TAB VALUE, TYPE being "int", "float" or
// "string". Backslash, tab, newline and carriage return in keys and values are written as
// \\ \t \n \r, so a raw tab only ever separates fields and a raw newline only ends a line.
using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool loaded = false;
    // std::less<> lets find and count take a string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& S() {
    static PrefsState s;
    return s;
}

const bool kRegistered = [] {
    RegisterProcessReset([] { S() = PrefsState{}; });
    return true;
}();

std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reverses Escape: a backslash followed by t becomes one tab. A backslash at the end of the text,
// or before a character Escape never puts there, gives nullopt, and ParseLine then refuses the
// whole line.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T v{};
    auto r = sg::FromChars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text: for "12x" parsing stops at the x, r.ptr falls short of
    // the end and the text is refused.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::pair<std::string, Value>> ParseLine(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // Empty fields are kept, so a string line that ends right after its second tab still has three
    // fields and yields an empty value. A fourth field makes the line unreadable.
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    if (fields.size() != 3) return std::nullopt;
    auto key = Unescape(fields[1]);
    auto text = Unescape(fields[2]);
    if (!key || key->empty() || !text) return std::nullopt;
    if (fields[0] == "int") {
        if (auto v = ParseNumber<int>(*text)) return std::pair{*key, Value(*v)};
    } else if (fields[0] == "float") {
        if (auto v = ParseNumber<float>(*text)) return std::pair{*key, Value(*v)};
    } else if (fields[0] == "string") {
        return std::pair{*key, Value(*text)};
    }
    return std::nullopt;
}

void Load() {
    auto& s = S();
    // Set before the file is looked at, so a missing or unreadable file also counts as loaded: the
    // map stays empty and the disk is not tried again until a process reset.
    s.loaded = true;
    if (!SaveFolder::Exists(Prefs::kFileName)) return;
    auto bytes = SaveFolder::ReadFile(Prefs::kFileName);
    if (!bytes) return;  // SaveFolder logged why
    std::string_view rest = *bytes;
    for (int number = 1; !rest.empty(); ++number) {
        auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack a newline. npos + 1 wraps to 0, so without this case substr would
        // return the same text again and the loop would not end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Accepts files with CRLF line ends. No value loses a character here, because Escape
        // writes a carriage return inside a value as a backslash and an r.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (auto entry = ParseLine(line)) {
            // When a key appears on several lines, the last one wins.
            s.values.insert_or_assign(std::move(entry->first), std::move(entry->second));
        } else {
            Log::Write("prefs: " + std::string(Prefs::kFileName) + ":" + std::to_string(number) +
                       ": unreadable line skipped");
        }
    }
}

std::map<std::string, Value, std::less<>>& Values() {
    if (!S().loaded) Load();
    return S().values;
}

template <typename T>
const T* Find(std::string_view key) {
    // The result is null for an absent key and for one of another type, so the getters fall back
    // in both cases. Otherwise it points into the map, and callers copy the value at once.
    auto& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string FormatFloat(float v) {
    char buf[64];
    auto r = sg::ToChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

void Prefs::SetInt(std::string_view key, int value) {
    Values().insert_or_assign(std::string(key), value);
}
int Prefs::GetInt(std::string_view key, int fallback) {
    const int* v = Find<int>(key);
    return v ? *v : fallback;
}

void Prefs::SetFloat(std::string_view key, float value) {
    Values().insert_or_assign(std::string(key), value);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    const float* v = Find<float>(key);
    return v ? *v : fallback;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Values().insert_or_assign(std::string(key), std::string(value));
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(fallback);
}

// True whatever the type, so a key can exist while GetInt still returns its fallback.
bool Prefs::HasKey(std::string_view key) {
    return Values().count(key) != 0;
}

std::string Prefs::GetText(std::string_view key) {
    auto& values = Values();
    auto it = values.find(key);
    if (it == values.end()) return {};
    if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&it->second)) return FormatFloat(*f);
    return std::get<std::string>(it->second);
}

void Prefs::DeleteKey(std::string_view key) {
    auto& values = Values();
    auto it = values.find(key);
    // Erased by iterator because erasing by key would need a std::string before C++23.
    if (it != values.end()) values.erase(it);
}

bool Prefs::Save() {
    std::string out;
    // Values() loads the file first if nothing has yet, so a Save before any other call writes the
    // stored entries back instead of an empty file.
    for (const auto& [key, value] : Values()) {
        if (key.empty()) continue;  // a line with an empty key could not be read back
        if (auto* i = std::get_if<int>(&value)) {
            out += "int\t" + Escape(key) + "\t" + std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            out += "float\t" + Escape(key) + "\t" + FormatFloat(*f);
        } else {
            out += "string\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value));
        }
        out += '\n';
    }
    // Only this user may read the file: it holds the login's session token.
    return SaveFolder::WriteFilePrivate(kFileName, out);
}

}  // namespace sg
