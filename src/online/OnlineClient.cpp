/*
 * Builds script URLs from the server setting, posts forms to them and turns the answers into rows
 * of text and number cells. Exchange is the usual way in: it sends through PostForm, updates the
 * notice objects once the result is there, and passes a usable body to its callback, which can
 * hand it to ReadRows. UploadScores goes to PostForm directly and so touches no notices. Results
 * arrive through callbacks, so whatever a callback needs is moved or copied into it. The session
 * token is checked with protocol::IsToken both when it is stored and when it is read back.
 */
#include "online/OnlineClient.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/device/Network.h"
#include "platform/device/Prefs.h"
#include "platform/device/Settings.h"
#include "platform/device/UrlOpener.h"
#include "state/SaveAndLoad.h"

namespace online {
namespace {

using nlohmann::json;

bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// A whole signed 32-bit decimal: "7", "-3"; not "5.0", "12abc", "+1", "" or 2147483648.
std::optional<int> ParseInt32(std::string_view text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character that does not fit, so "5.0" yields 5 with p left on
    // the dot. Comparing p with end is what refuses such a partly read text; a value out of range
    // is reported through ec.
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

// A cell's text: a string's content or a number's decimal text. Other kinds have none.
std::optional<std::string> CellText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) return v.dump();  // an integer column refuses it; a text shows it
    return std::nullopt;
}

bool IsLoopback(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// The host of "scheme://host[:port]/..." (with brackets for IPv6).
std::string_view HostOf(std::string_view url, size_t afterScheme) {
    std::string_view rest = url.substr(afterScheme);
    const size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    // The cut at the first colon below would otherwise read "localhost:1@other" as the host
    // localhost and let it pass the loopback test.
    if (authority.find('@') != std::string_view::npos) return {};  // no credentials in a URL
    // An IPv6 host has colons of its own, so it is cut at the bracket instead: "[::1]:8080" gives
    // "[::1]", the form IsLoopback compares with. An opening bracket that is never closed gives an
    // empty host, which ScriptUrl refuses.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

constexpr std::string_view kPrefsSession = "Session";

}  // namespace

bool IsJsonOrEmpty(std::string_view body) {
    if (IsBlank(body)) return true;
    return json::accept(body);
}

// Each member is named by its column's prefix followed by the row number from 0, and the number of
// rows is derived from the member count: 7 members for 3 columns make 2 rows, numbered 0 and 1.
// One bad cell makes the whole table unusable, so a caller never gets part of a list. An empty
// object is a valid table without rows, while a blank body is nullopt.
std::optional<std::vector<Row>> ReadRows(std::string_view body, protocol::Columns columns) {
    if (IsBlank(body) || columns.empty()) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const size_t rows = doc.size() / columns.size();
    std::vector<Row> out;
    out.reserve(rows);
    for (size_t r = 0; r < rows; ++r) {
        Row row;
        row.reserve(columns.size());
        for (const protocol::Column& c : columns) {
            auto it = doc.find(std::string(c.prefix) + std::to_string(r));
            if (it == doc.end()) return std::nullopt;
            std::optional<std::string> text = CellText(*it);
            if (!text) return std::nullopt;
            Cell cell;
            if (c.kind == protocol::Kind::Int) {
                std::optional<int> n = ParseInt32(*text);
                if (!n) return std::nullopt;
                cell.number = *n;
            }
            // The move comes after ParseInt32 has read the text; an integer cell keeps both forms.
            cell.text = std::move(*text);
            row.push_back(std::move(cell));
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::string ScriptUrl(std::string_view script) {
    const std::string base = sg::Settings::Get("server_url");
    size_t after = 0;
    bool tls = false;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It is case-sensitive.
    if (base.rfind("https://", 0) == 0)
        after = 8, tls = true;
    else if (base.rfind("http://", 0) == 0)
        after = 7;
    // An after of 0 means that neither scheme matched, which includes an empty setting. It has to
    // be tested first, because back() must not be called on an empty string.
    if (after == 0 || base.back() != '/') return {};
    const std::string_view host = HostOf(base, after);
    if (host.empty() || (!tls && !IsLoopback(host))) return {};
    return base + std::string(script);
}

std::string VersionNumber() {
    return sg::Settings::Get("version");
}

bool IsInternetConnection() {
    return sg::Network::IsReachable();
}

void PostForm(std::string_view script, std::vector<FormField> fields, sg::net::Http::Done done) {
    sg::net::HttpRequest request;
    request.method = sg::net::HttpRequest::Method::Post;
    request.url = ScriptUrl(script);
    request.form = std::move(fields);
    // An empty URL is how ScriptUrl signals a refusal. The caller still gets its callback, with a
    // failure text in place of an answer.
    if (request.url.empty()) {
        // Refused before anything leaves the device; completes on the main loop like the rest.
        sg::net::HttpResult r;
        r.failure = sg::Settings::Get("server_url").empty() ? "no server set" : "insecure server URL";
        sg::net::Http::Complete(std::move(r), std::move(done));
        return;
    }
    sg::net::Http::Send(std::move(request), std::move(done));
}

void GetImage(const std::string& url, sg::net::Http::Done done) {
    sg::net::HttpRequest request;
    request.method = sg::net::HttpRequest::Method::Get;
    request.url = url;
    // Plain http passes here for hosts other than loopback too, unlike in ScriptUrl; no form goes
    // with this request.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        sg::net::HttpResult r;
        r.failure = "picture URL is not http(s)";
        sg::net::Http::Complete(std::move(r), std::move(done));
        return;
    }
    sg::net::Http::Send(std::move(request), std::move(done));
}

void Exchange(std::string_view script, std::vector<FormField> fields, Notices notices,
              std::function<void(const std::string& body)> onBody) {
    // The callback outlives this call, so it owns its copies of the notices and of onBody. The
    // notice objects are looked up only on completion, and one that no longer resolves is skipped.
    PostForm(script, std::move(fields), [notices, onBody = std::move(onBody)](const sg::net::HttpResult& r) {
        if (sg::GameObject* loading = notices.loading.Get()) loading->SetActive(false);
        const bool answered = r.ok && (r.status == 200 || r.status == 0);
        // A 200 that is not JSON is not our server's answer (a captive portal's page, a proxy's
        // error page): to the player it is a server that cannot be reached.
        const bool usable = answered && IsJsonOrEmpty(r.body);
        // Set before the early returns below, so that each outcome updates it: a failure shows the
        // notice and a later good answer hides it again.
        if (sg::GameObject* failed = notices.failed.Get()) failed->SetActive(!usable);
        if (!r.ok) {
            sg::Log::Write("ERROR: " + r.failure);
            return;
        }
        if (!answered) {
            // Only a 200 carries an answer: an empty 204 would read as "please update" or as a
            // counted view.
            sg::Log::Write("ERROR: " + std::to_string(r.status) + (r.reason.empty() ? "" : " " + r.reason));
            return;
        }
        if (!usable) {
            sg::Log::Write("ERROR: the answer is not JSON (" + std::to_string(r.body.size()) + " bytes)");
            return;
        }
        // Only a zero-length body shows the update notice. A body of white space passes
        // IsJsonOrEmpty as well but hides it, and both still go on to onBody.
        if (sg::GameObject* update = notices.update.Get()) update->SetActive(r.body.empty());
        if (onBody) onBody(r.body);
    });
}

// A stored value that does not pass IsToken reads as no token, so callers need to test only for an
// empty string.
std::string SessionToken() {
    std::string token = sg::Prefs::GetString(kPrefsSession);
    return protocol::IsToken(token) ? token : std::string();
}

void SetSessionToken(std::string_view token) {
    // A malformed token is ignored and the one stored earlier stays; removing it takes
    // ClearSessionToken.
    if (!protocol::IsToken(token)) return;
    sg::Prefs::SetString(kPrefsSession, token);
    sg::Prefs::Save();
}

void ClearSessionToken() {
    if (!sg::Prefs::HasKey(kPrefsSession)) return;
    sg::Prefs::DeleteKey(kPrefsSession);
    sg::Prefs::Save();
}

void UploadScores() {
    // UserName and Scores are shared values that these calls fill, so both loads must come before
    // the test and the form below. Missing scores are sent as "0".
    SaveAndLoad::LoadUserName();
    SaveAndLoad::LoadScores();
    if (!SaveAndLoad::UserName) return;
    std::vector<FormField> fields = {
        {std::string(protocol::kFieldUploadName), *SaveAndLoad::UserName},
        {std::string(protocol::kFieldUploadScore), SaveAndLoad::Scores.value_or("0")},
    };
    const std::string token = SessionToken();
    // Without a token the field is left out of the form, not sent empty.
    if (!token.empty()) fields.push_back({std::string(protocol::kFieldToken), token});
    PostForm(protocol::kScoreUpload, std::move(fields), [](const sg::net::HttpResult& r) {
        if (!r.ok) sg::Log::Write("ERROR: " + r.failure);
    });
}

void OpenLink(const std::string& url) {
    if (url.empty()) return;
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    const bool store = url.rfind("myket://", 0) == 0;
    if (!web && !store) {
        sg::Log::Write("link not opened (only http and https): " + url);
        return;
    }
    sg::UrlOpener::Open(url);
}

}  // namespace online
