#pragma once
#include <string>
#include <vector>

namespace sg::desktop {

// The desktop game's command line:
//   --settings FILE      settings file (its values replace the defaults)
//   --lang LANG          one of the game's languages (an override of the "lang" setting)
//   --data DIR           save folder (default: the save_folder setting)
//   --scene N            scene to start in (default 0)
//   --screenshot FILE    draw --frames frames (default 1), write the last one as a PNG and exit
//   --frames N           run N frames and exit, logging the average frame time
//   --screen WxH         window size (default: the size the window had last time, else 1280x720)
//   --demo DIR           plays a scripted first session on a new save folder in DIR, writing a
//                        screenshot of each step there, and prints what happened
//   --tour FILE          with --demo: plays the runner script FILE instead of the first session;
//                        each line "shot NAME.png" writes the frame drawn at that point to DIR
//   --no-vsync           do not wait for the display's refresh
//   --KEY=VALUE          any setting, as an override
//   --help
struct DesktopOptions {
    std::string settingsFile;
    std::string lang;
    std::string dataDir;
    std::string screenshot;
    std::string demo;
    std::string tour;
    int frames = 0;
    int scene = 0;
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --screen was on the command line
    bool vsync = true;
    bool help = false;
    std::vector<std::string> settingFlags;  // "--key=value" as given
};

// Reads argv (without argv[0]). False with `error` set for anything it does not understand, a
// missing value or a value out of range; `languages` lists what --lang accepts.
bool ParseDesktopOptions(const std::vector<std::string>& args, const std::vector<std::string>& languages,
                         DesktopOptions& out, std::string& error);
std::string DesktopUsage();

}  // namespace sg::desktop
