/*
 * Turns the command line into DesktopOptions. ParseDesktopOptions walks the arguments once, left
 * to right, writes values straight into `out` and stops at the first error, so `out` may be partly
 * filled when it returns false. Numbers and sizes go through ParseInt and ParseSize, which check
 * their ranges.
 */
#include "platform/sdl/DesktopOptions.h"

#include <algorithm>
#include <charconv>

namespace sg::desktop {
namespace {

// The whole string must be the number: "12a", " 12", "+12" and the empty string fail, as does a
// value too large for int. `out` changes only on success.
bool ParseInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Splits at the first 'x', so "1280x720x2" fails on its second half, "720x2". If only the height
// is wrong, w has already been set.
bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    return x != std::string::npos && ParseInt(s.substr(0, x), 64, 16384, w) &&
           ParseInt(s.substr(x + 1), 64, 16384, h);
}

}  // namespace

std::string DesktopUsage() {
    return "usage: sangar [--settings FILE] [--lang LANG] [--data DIR] [--scene N] [--screen WxH]\n"
           "              [--screenshot FILE] [--frames N] [--demo DIR [--tour FILE]] [--no-vsync] "
           "[--KEY=VALUE ...]\n";
}

bool ParseDesktopOptions(const std::vector<std::string>& args, const std::vector<std::string>& languages,
                         DesktopOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--no-vsync") {
            out.vsync = false;
        } else if (a == "--settings") {
            if (!value(out.settingsFile)) return false;
        } else if (a == "--data") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--demo") {
            if (!value(out.demo)) return false;
        } else if (a == "--tour") {
            if (!value(out.tour)) return false;
        } else if (a == "--lang") {
            if (!value(v)) return false;
            if (std::find(languages.begin(), languages.end(), v) == languages.end()) {
                error = "--lang " + v + " is not one of the game's languages";
                return false;
            }
            out.lang = v;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // 0 is refused, since the field holds 0 when the option is absent.
            if (!ParseInt(v, 1, 10000000, out.frames)) {
                error = "--frames " + v + " is not a whole number of at least 1";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 1000, out.scene)) {
                error = "--scene " + v + " is not a scene number";
                return false;
            }
        } else if (a == "--screen") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--screen " + v + " is not a size like 1280x720";
                return false;
            }
            out.sizeGiven = true;
        } else if (a.size() > 3 && a.rfind("--", 0) == 0 && a.find('=') != std::string::npos && a[2] != '=') {
            // At least one character must stand before the '=': "--a=1" is kept, while "--=1" and
            // "--abc" end as unknown. Whether the setting exists is not checked here.
            out.settingFlags.push_back(a);
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    // Checked after the loop, so --tour may come before or after --demo.
    if (!out.tour.empty() && out.demo.empty()) {
        error = "--tour needs --demo DIR for its pictures and save folder";
        return false;
    }
    return true;
}

}  // namespace sg::desktop
