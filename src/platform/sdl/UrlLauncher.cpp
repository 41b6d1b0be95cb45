/*
 * Vets a link and hands it to the browser: a new tab in the web build, a spawned xdg-open process
 * elsewhere. OpenInBrowser puts each link through IsOpenableUrl first and logs the outcome either
 * way. On the desktop the started process ids go into a shared list, and the next accepted link
 * clears out those that have finished. InstallBrowserUrlHandler routes UrlOpener's links here.
 */
#include "platform/sdl/UrlLauncher.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"
#include "platform/device/UrlOpener.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace sg::desktop {
namespace {

constexpr size_t kMaxUrl = 2048;
// The app store's deep links (rating, details and developer pages) open in its own app.
constexpr std::string_view kStoreScheme = "myket://";

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

#ifndef __EMSCRIPTEN__
// Children that have not been waited for yet: collected on later opens so none is left a zombie.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapFinished() {
    auto& pids = Children();
    // WNOHANG makes waitpid return 0 for a child still running, which stays listed. A finished
    // child gives its pid and a failed call gives -1; both drop the entry.
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}
#endif

}  // namespace

bool IsOpenableUrl(std::string_view url, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return fail("it is empty");
    if (url.size() > kMaxUrl) return fail("it is too long");
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return fail("it has a control character");
        if (c == ' ') return fail("it has a space");
        if (c >= 0x80) return fail("it has a character outside ASCII (write it percent-encoded)");
    }
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, kStoreScheme))
        rest = kStoreScheme.size();
    else
        return fail("only http:// and https:// links (and the store's own) open");
    const size_t hostEnd = url.find_first_of("/?#", rest);
    const std::string_view host =
        url.substr(rest, hostEnd == std::string_view::npos ? url.npos : hostEnd - rest);
    if (host.empty() || host.front() == '@' || host.front() == ':') return fail("it has no host");
    return true;
}

bool OpenInBrowser(const std::string& url) {
    std::string why;
    if (!IsOpenableUrl(url, &why)) {
        // A refused link may be very long or hold line breaks, so the log gets at most 200
        // characters, with codes below 0x20 shown as '?'.
        std::string shown = url.substr(0, 200);
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
        Log::Write("open url: refused \"" + shown + "\": " + why);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A page opens a link in a new tab of the browser; a blocked pop-up is the browser's choice.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
    ReapFinished();
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so err rather than errno goes to strerror.
    const int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Write("open url: xdg-open did not start (" + std::string(std::strerror(err)) + ")");
        return false;
    }
    Children().push_back(pid);
#endif
    Log::Write("open url: " + url);
    return true;
}

void InstallBrowserUrlHandler() {
    // The result is dropped here: a refused link leaves only its log line.
    UrlOpener::SetHandler([](const std::string& url) { OpenInBrowser(url); });
}

}  // namespace sg::desktop
