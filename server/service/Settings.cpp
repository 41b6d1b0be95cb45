/*
 * Turns keys and values given as text into typed fields of Settings, refusing text that does not
 * parse in full. LoadSettingsFile splits a file into lines and passes each pair to ApplySetting,
 * which looks the key up in one table of setters and adds the reason when a setter refuses. The
 * setters share the small parsers at the top, and origins also go through NormaliseOrigin. A
 * refused value leaves its field as it was, but pairs applied before it stay applied.
 */
#include "service/Settings.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>

namespace server {

namespace {

// Strips "\r" as well, so a file with CRLF line ends reads the same as one with LF. Text of blanks
// alone gives an empty string.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be one number: "10x", " 10" and "+10" fail, as does a value too large for T.
// `out` is written only on success, so callers can pass a live field directly.
template <typename T>
bool ParseNumber(const std::string& text, T& out, T min) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min) return false;
    out = v;
    return true;
}

// The result says whether the text was understood, while the value goes to `out`: "off" returns
// true with `out` false. Matching is case-sensitive, so "On" is refused.
bool ParseBool(const std::string& text, bool& out) {
    if (text == "on" || text == "true" || text == "1" || text == "yes") return out = true, true;
    if (text == "off" || text == "false" || text == "0" || text == "no") return out = false, true;
    return false;
}

// "COUNT/SECONDS", e.g. "10/300".
bool ParseLimit(const std::string& text, Limit& out) {
    // Splits at the first slash, so "10/300" gives count 10 and window 300, while "10/300/5" fails
    // because "300/5" is not a number. Blanks around the slash are refused too.
    const auto slash = text.find('/');
    if (slash == std::string::npos) return false;
    // Filled aside so that a good count with a bad window does not leave `out` half changed.
    Limit l;
    if (!ParseNumber(text.substr(0, slash), l.count, 1) ||
        !ParseNumber(text.substr(slash + 1), l.windowSeconds, int64_t{1}))
        return false;
    out = l;
    return true;
}

// Comma-separated items, each trimmed; empty items dropped.
std::vector<std::string> SplitList(const std::string& v) {
    std::vector<std::string> out;
    size_t start = 0;
    // `start` may equal the size after a trailing comma: for "a, b," it ends at 5, where substr is
    // still valid and gives an empty item, which is dropped.
    while (start <= v.size()) {
        const auto comma = v.find(',', start);
        const std::string item =
            Trim(v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!item.empty()) out.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

using Setter = std::function<bool(Settings&, const std::string&)>;

// The table is built on the first call and shared afterwards. The helpers return lambdas that hold
// the member pointer and minimum by value, so these outlive the call. A new key needs an entry
// here, with its lowest accepted value where it is a number.
const std::map<std::string, Setter>& Setters() {
    auto text = [](std::string Settings::*field) {
        return [field](Settings& s, const std::string& v) { return s.*field = v, true; };
    };
    auto integer = [](int Settings::*field, int min) {
        return [field, min](Settings& s, const std::string& v) { return ParseNumber(v, s.*field, min); };
    };
    auto flag = [](bool Settings::*field) {
        return [field](Settings& s, const std::string& v) { return ParseBool(v, s.*field); };
    };
    auto limit = [](Limit Settings::*field) {
        return [field](Settings& s, const std::string& v) { return ParseLimit(v, s.*field); };
    };
    static const std::map<std::string, Setter> setters{
        {"listen", text(&Settings::listen)},
        {"port_file", text(&Settings::portFile)},
        {"base_path",
         [](Settings& s, const std::string& v) {
             // The empty test comes first because front() and back() need a character. "/" alone
             // passes, being both first and last.
             if (v.empty() || v.front() != '/' || v.back() != '/') return false;
             return s.basePath = v, true;
         }},
        {"db", text(&Settings::db)},
        {"sqlite_synchronous", text(&Settings::sqliteSynchronous)},
        {"min_client_version", integer(&Settings::minClientVersion, 0)},
        {"leaderboard_size", integer(&Settings::leaderboardSize, 1)},
        {"rank_cache_ms", integer(&Settings::rankCacheMs, 0)},
        {"argon2_ops",
         [](Settings& s, const std::string& v) { return ParseNumber(v, s.argon2Ops, uint64_t{1}); }},
        {"argon2_mem_kib",
         [](Settings& s, const std::string& v) { return ParseNumber(v, s.argon2MemKib, uint64_t{8}); }},
        {"hash_workers", integer(&Settings::hashWorkers, 0)},
        {"hash_wait_ms", integer(&Settings::hashWaitMs, 0)},
        {"threads", integer(&Settings::threads, 0)},
        {"io_threads", integer(&Settings::ioThreads, 0)},
        {"max_connections", integer(&Settings::maxConnections, 1)},
        {"max_connections_per_ip", integer(&Settings::maxConnectionsPerIp, 1)},
        {"drain_s", integer(&Settings::drainSeconds, 0)},
        {"rate_limits", flag(&Settings::rateLimits)},
        {"limit_login_ip", limit(&Settings::loginPerIp)},
        {"limit_login_name", limit(&Settings::loginPerName)},
        {"limit_register_ip", limit(&Settings::registerPerIp)},
        {"limit_view_ip", limit(&Settings::viewPerIp)},
        {"limit_vow_ip", limit(&Settings::vowPerIp)},
        {"limit_score_user", limit(&Settings::scorePerUser)},
        {"limit_reads_ip", limit(&Settings::readsPerIp)},
        {"session_days", integer(&Settings::sessionDays, 1)},
        {"require_token", flag(&Settings::requireToken)},
        {"trusted_proxies",
         [](Settings& s, const std::string& v) {
             s.trustedProxies = SplitList(v);
             return true;
         }},
        {"image_dir", text(&Settings::imageDir)},
        {"web_root", text(&Settings::webRoot)},
        {"cors_origins",
         [](Settings& s, const std::string& v) {
             // Collected aside: one bad origin refuses the whole value and keeps the previous
             // list. An accepted value replaces that list rather than adding to it, and an empty
             // one clears it.
             std::vector<std::string> origins;
             for (const std::string& item : SplitList(v)) {
                 auto origin = NormaliseOrigin(item);
                 if (!origin) return false;
                 origins.push_back(*origin);
             }
             s.corsOrigins = std::move(origins);
             return true;
         }},
        {"public_url",
         [](Settings& s, const std::string& v) {
             // rfind with position 0 can match only at the start, so this is a prefix test. Empty
             // text is accepted and puts back the default.
             if (!v.empty() && v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) return false;
             if (!v.empty() && v.back() != '/') return false;
             return s.publicUrl = v, true;
         }},
        {"tls_cert", text(&Settings::tlsCert)},
        {"tls_key", text(&Settings::tlsKey)},
        {"read_timeout_s", integer(&Settings::readTimeoutSeconds, 1)},
        {"write_timeout_s", integer(&Settings::writeTimeoutSeconds, 1)},
        {"seed_demo", flag(&Settings::seedDemo)},
    };
    return setters;
}

}  // namespace

bool ApplySetting(Settings& s, const std::string& key, const std::string& value, std::string& error) {
    const auto it = Setters().find(key);
    if (it == Setters().end()) {
        error = "unknown setting '" + key + "'";
        return false;
    }
    // The setter writes to `s` itself; `error` is touched only on failure.
    if (!it->second(s, value)) {
        error = "bad value for " + key + ": '" + value + "'";
        return false;
    }
    return true;
}

std::optional<std::string> NormaliseOrigin(const std::string& text) {
    std::string o;
    // Lower-cases ASCII letters alone, whatever the locale; other bytes pass through and are
    // refused by the host check below.
    for (char c : text) o += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    size_t after = 0;
    if (o.rfind("https://", 0) == 0)
        after = 8;
    else if (o.rfind("http://", 0) == 0)
        after = 7;
    else
        return std::nullopt;
    const std::string authority = o.substr(after);
    if (authority.empty()) return std::nullopt;
    const bool bracketed = authority.front() == '[';  // an IPv6 address
    size_t colon = std::string::npos;
    // An IPv6 address has colons of its own, so the port's colon counts only right after the
    // bracket: in "[::1]:8080" the bracket closes at 4 and the colon is at 5. `close == 1` is the
    // empty "[]".
    if (bracketed) {
        const size_t close = authority.find(']');
        if (close == std::string::npos || close == 1) return std::nullopt;
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            colon = close + 1;
        }
    } else {
        colon = authority.find(':');
    }
    // Without a port `colon` is npos and the host is the whole authority. A path, a trailing slash
    // or a user name fails the character checks below, since "/" and "@" are not in either set.
    const std::string host = authority.substr(0, colon);
    if (host.empty()) return std::nullopt;
    if (bracketed) {
        for (char c : host.substr(1, host.size() - 2))
            if (!((c >= 'a' && c <= 'f') || (c >= '0' && c <= '9') || c == ':' || c == '.'))
                return std::nullopt;
    } else {
        for (char c : host)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
                return std::nullopt;
    }
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        int n = 0;
        // The length test and the ban on a leading zero leave one spelling per port: "080" is
        // refused, "80" accepted. A second colon, as in "a:b:80", fails here because "b:80" is not
        // a number.
        if (port.empty() || port.size() > 5 || !ParseNumber(port, n, 1) || n > 65535 || port[0] == '0')
            return std::nullopt;
    }
    return o;
}

bool LoadSettingsFile(Settings& s, const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read settings file " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines too, so the number in an error matches what an editor shows.
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t.front() == '#') continue;
        // Only the first "=" splits, so a value may contain more of them. A "#" later in the line
        // belongs to the value, and a key given twice takes its last value.
        const auto eq = t.find('=');
        if (eq == std::string::npos) {
            error = path + ":" + std::to_string(number) + ": expected key = value";
            return false;
        }
        std::string why;
        if (!ApplySetting(s, Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)), why)) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace server
