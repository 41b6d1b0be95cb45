// The desktop game: the scenes of the game in an SDL window. See DesktopOptions.h for the
// command line; log lines go to stderr.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Demo.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/device/AppShell.h"
#include "platform/device/Clock.h"
#include "platform/device/Prefs.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"
#include "platform/device/Settings.h"
#include "platform/net/Http.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/DesktopOptions.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SettingsPanel.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"

namespace {

void LogToStderr() {
#ifdef __EMSCRIPTEN__
    // The page's console: stdout is its log, stderr its warnings.
    sg::Log::SetSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
#else
    sg::Log::SetSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
#endif
}

// In the browser the save folder is the one the page keeps in IndexedDB (web/pre.js).
#ifdef __EMSCRIPTEN__
constexpr const char* kPageSaveFolder = "/saves";
#endif

// The window's place and size from the last time the game ran (preferences of the desktop alone).
constexpr const char* kWindowX = "window_x";
constexpr const char* kWindowY = "window_y";
constexpr const char* kWindowWidth = "window_width";
constexpr const char* kWindowHeight = "window_height";
constexpr int kSmallestWindow = 320;

void RestoreGeometry(sg::desktop::WindowOptions& w) {
    const int width = sg::Prefs::GetInt(kWindowWidth, 0), height = sg::Prefs::GetInt(kWindowHeight, 0);
    if (width >= kSmallestWindow && height >= kSmallestWindow && width <= 16384 && height <= 16384) {
        w.width = width;
        w.height = height;
    }
    if (sg::Prefs::HasKey(kWindowX) && sg::Prefs::HasKey(kWindowY)) {
        w.x = sg::Prefs::GetInt(kWindowX);
        w.y = sg::Prefs::GetInt(kWindowY);
    }
}

void RememberGeometry(sg::desktop::DesktopApp& app) {
    int x = 0, y = 0, width = 0, height = 0;
    app.window().Geometry(x, y, width, height);
    if (width < kSmallestWindow || height < kSmallestWindow) return;
    sg::Prefs::SetInt(kWindowX, x);
    sg::Prefs::SetInt(kWindowY, y);
    sg::Prefs::SetInt(kWindowWidth, width);
    sg::Prefs::SetInt(kWindowHeight, height);
    sg::Prefs::Save();
}

}  // namespace

int main(int argc, char** argv) {
    LogToStderr();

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
    const bool demo = !opt.demo.empty();
    // Runs that must draw the same picture everywhere neither read nor change the player's window.
    const bool fixed = demo || !opt.screenshot.empty() || opt.frames > 0;

    // Settings first: the scene table and the save folder read them.
    if (!opt.settingsFile.empty() && !sg::Settings::LoadFile(opt.settingsFile)) return 1;
    if (!opt.lang.empty()) sg::Settings::Override("lang", opt.lang);
    for (const std::string& flag : opt.settingFlags) sg::Settings::ApplyFlag(flag);
    if (demo) {
        // A new player's folder, whatever was played there before.
        std::error_code ec;
        std::filesystem::remove_all(DemoSaveFolder(opt.demo), ec);
        std::filesystem::create_directories(DemoSaveFolder(opt.demo), ec);
        if (ec) {
            std::fprintf(stderr, "sangar: cannot make %s (%s)\n", DemoSaveFolder(opt.demo).c_str(),
                         ec.message().c_str());
            return 1;
        }
        sg::SaveFolder::SetPath(DemoSaveFolder(opt.demo));
        sg::Clock::Set(sg::DateTime{2026, 3, 14, 10, 30, 0});
        sg::Random::Seed(1);
    } else if (!opt.dataDir.empty()) {
        sg::SaveFolder::SetPath(opt.dataDir);
    }
#ifdef __EMSCRIPTEN__
    else {
        sg::SaveFolder::SetPath(kPageSaveFolder);
    }
#endif
    sg::Log::Write("save folder: " + sg::SaveFolder::Path());
    // The player's settings (volumes, fullscreen, vibration) before the window opens in them.
    SettingsPanel::Restore();

    sg::net::UsePlatformTransport();
    RegisterSceneTable();
    if (sg::Scenes::NameOf(opt.scene).empty()) {
        std::fprintf(stderr, "sangar: scene %d is not in the scene table\n", opt.scene);
        return 2;
    }

    sg::desktop::DesktopApp app;
    sg::desktop::WindowOptions window;
    window.width = opt.width;
    window.height = opt.height;
    if (!fixed && !opt.sizeGiven) RestoreGeometry(window);
    window.fullscreen = !fixed && sg::AppShell::Fullscreen();
    window.vsync = opt.vsync && !fixed;
    window.title = style::Text(TextPool::kTextGameName);
    if (!app.Start(window)) return 1;
    app.SetFollowPlayer(!fixed);
    app.SetTitleSource([] { return style::Text(TextPool::kTextGameName); });

    int status = 0;
    if (demo) {
        status = opt.tour.empty() ? RunDemo(app, opt.demo) : RunTour(app, opt.demo, opt.tour);
        LogToStderr();  // the demo's runner had the log while it played
    } else {
        sg::Scenes::Load(opt.scene);
        sg::desktop::RunOptions run;
        run.frames = opt.frames;
        run.screenshot = opt.screenshot;
        status = app.Run(run);
        if (!fixed) RememberGeometry(app);
    }
    sg::Engine::Shutdown();
    SaveAndLoad::Close();  // what the last frame saved, made durable before the process ends
    return status;
}
