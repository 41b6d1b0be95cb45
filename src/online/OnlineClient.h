#pragma once
// The one client every online component talks through: it builds the script URL from the
// server setting, sends forms, reads row tables, and runs the common steps of an exchange
// (failure log line, loading panel, JSON check, update notice).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/Protocol.h"
#include "platform/core/ObjectRef.h"
#include "platform/net/Http.h"

namespace online {

using sg::net::FormField;
using sg::net::HttpResult;

// One cell of a row table: an integer column fills both (text is its decimal form).
struct Cell {
    std::string text;
    int number = 0;
};
using Row = std::vector<Cell>;

// Parses a row-table body for `columns`. Unusable (nullopt): not a JSON object, a missing
// member, a text cell that is not a string or number, an integer cell that is not a whole
// signed 32-bit decimal. Rows come in row-number order; members past the last whole row are
// never looked at.
std::optional<std::vector<Row>> ReadRows(std::string_view body, protocol::Columns columns);

// Whether a body counts as an answer: zero characters or white space only ("no value"), or
// valid JSON. Never throws.
bool IsJsonOrEmpty(std::string_view body);

// The base URL (setting "server_url") plus the script name. Empty when the setting is not an
// http(s) URL ending with "/", or is plain http to a host other than this machine: the
// password goes in the form, so anything but a loopback server needs TLS.
std::string ScriptUrl(std::string_view script);

// The client version number sent as "id" (setting "version").
std::string VersionNumber();

// Whether the device reports a network (carrier data or a local network).
bool IsInternetConnection();

// Sends a form and hands the raw result to `done` on the main loop.
void PostForm(std::string_view script, std::vector<FormField> fields, sg::net::Http::Done done);
// A plain GET of a full http(s) URL the server supplied; other schemes fail at once.
void GetImage(const std::string& url, sg::net::Http::Done done);

// The common exchange. The "cannot reach the server" notice, when given, shows on a failure and
// hides on an answer, so a player sees why a list stays empty. On a failure (transport, or any
// answer but a 200): the log line
// "ERROR: " + failure, the loading panel hidden, nothing else. Otherwise the loading panel is
// hidden; a body that is neither empty nor JSON is a failure too (the log line
// "ERROR: the answer is not JSON (N bytes)" and the notice); otherwise the update notice (when given)
// is shown for a zero-length body and hidden otherwise; then `onBody` runs with the body.
// `onBody` should hold its component through an sg::Ref and check it: the caller may be gone.
struct Notices {
    sg::ObjectRef loading;  // hidden when the exchange completes
    sg::ObjectRef update;   // the "please update" notice, news and ranking only
    sg::ObjectRef failed;   // "the server cannot be reached": shown on a failure, hidden otherwise
};
void Exchange(std::string_view script, std::vector<FormField> fields, Notices notices,
              std::function<void(const std::string& body)> onBody);

// The session token from the last login (kept in the preferences, never logged).
std::string SessionToken();
void SetSessionToken(std::string_view token);
void ClearSessionToken();

// Sends the saved UserName and Scores (and the session token, when there is one) to the
// leaderboard. Fire and forget: a failure only writes the "ERROR: " line. Does nothing without
// a saved UserName.
void UploadScores();

// Opens a link the server supplied in the system browser: http and https only (and the store's
// own deep links); anything else is logged and not opened; an empty link opens nothing.
void OpenLink(const std::string& url);

}  // namespace online
