// The desktop game: the scenes of the game in an SDL window. See DesktopOptions.h for the
// command line; log lines go to stderr.
#include <cstdio>
#include <string>
#include <vector>

#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/device/SaveFolder.h"
#include "platform/device/Settings.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/DesktopOptions.h"
#include "state/SaveAndLoad.h"

int main(int argc, char** argv) {
    sg::Log::SetSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

    const std::vector<std::string> args(argv + 1, argv + argc);
    sg::desktop::DesktopOptions opt;
    std::string error;
    if (!sg::desktop::ParseDesktopOptions(args, {"fa", "en", "ar"}, opt, error)) {
        std::fprintf(stderr, "sangar: %s\n%s", error.c_str(), sg::desktop::DesktopUsage().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(sg::desktop::DesktopUsage().c_str(), stdout);
        return 0;
    }

    // Settings first: the scene table and the save folder read them.
    if (!opt.settingsFile.empty() && !sg::Settings::LoadFile(opt.settingsFile)) return 1;
    if (!opt.lang.empty()) sg::Settings::Override("lang", opt.lang);
    for (const std::string& flag : opt.settingFlags) sg::Settings::ApplyFlag(flag);
    if (!opt.dataDir.empty()) sg::SaveFolder::SetPath(opt.dataDir);
    sg::Log::Write("save folder: " + sg::SaveFolder::Path());

    RegisterSceneTable();
    if (sg::Scenes::NameOf(opt.scene).empty()) {
        std::fprintf(stderr, "sangar: scene %d is not in the scene table\n", opt.scene);
        return 2;
    }

    sg::desktop::DesktopApp app;
    sg::desktop::WindowOptions window;
    window.width = opt.width;
    window.height = opt.height;
    window.vsync = opt.vsync && opt.screenshot.empty() && opt.frames == 0;
    if (!app.Start(window)) return 1;

    sg::Scenes::Load(opt.scene);
    sg::desktop::RunOptions run;
    run.frames = opt.frames;
    run.screenshot = opt.screenshot;
    const int status = app.Run(run);
    sg::Engine::Shutdown();
    SaveAndLoad::Close();  // what the last frame saved, made durable before the process ends
    return status;
}
