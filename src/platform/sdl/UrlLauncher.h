#pragma once
#include <string>
#include <string_view>

namespace sg::desktop {

// Opens the game's web links in the desktop's browser with xdg-open. The links come from the
// settings file and the server, so they are treated as untrusted: only plain http(s) addresses
// (and the app store's deep links) of printable ASCII pass, and the address goes to xdg-open as one argument
// of its own (no shell ever sees it).

// Whether a link may be opened; when not, `why` says what is wrong with it.
bool IsOpenableUrl(std::string_view url, std::string* why = nullptr);
// Starts xdg-open on the link without waiting for it. False, with a log line, when the link is
// refused or xdg-open cannot be started.
bool OpenInBrowser(const std::string& url);
// Makes UrlOpener::Open use OpenInBrowser (it still records every link).
void InstallBrowserUrlHandler();

}  // namespace sg::desktop
