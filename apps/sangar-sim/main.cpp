// sangar-sim: the headless game with a script instead of a player.
//   sangar-sim [--data DIR] [--clock YYYY-MM-DDTHH:MM[:SS]] [--seed N] [--dt S] [--screen WxH]
//              [--lang fa|en|ar] [--settings FILE] [--KEY=VALUE ...] SCRIPT|-
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Runner.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/net/Http.h"
#include "state/SaveAndLoad.h"
#include "wordgame/WordLevels.h"

namespace {

int Usage(const std::string& why) {
    std::cerr << "error: " << why << "\n"
              << "usage: sangar-sim [--data DIR] [--clock YYYY-MM-DDTHH:MM[:SS]] [--seed N] [--dt S]\n"
              << "                  [--screen WxH] [--lang fa|en|ar] [--settings FILE] [--KEY=VALUE ...] "
                 "SCRIPT|-\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Every log line is printed from the start, so a bad settings file or flag read before the
    // runner exists still shows; the runner later takes over the same output.
    sg::Log::SetSink([](const std::string& line) { std::cout << "log: " << line << "\n"; });

    std::string data, script, settingsFile, lang;
    std::optional<sg::DateTime> clock;
    unsigned seed = 0;
    sim::Runner::Options options;
    int width = 1280, height = 720;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--data") {
            if (!value(data)) return Usage("--data needs a folder");
        } else if (arg == "--clock") {
            if (!value(v) || !(clock = sg::Clock::Parse(v)))
                return Usage("--clock needs YYYY-MM-DDTHH:MM[:SS]");
        } else if (arg == "--seed") {
            if (!value(v) || !sg::FieldCodec<unsigned>::FromText(v, seed))
                return Usage("--seed needs a number");
        } else if (arg == "--dt") {
            if (!value(v) || !sim::ParseFrameTime(v, options.dt))
                return Usage("--dt needs seconds from 0.0001 to 1");
        } else if (arg == "--screen") {
            if (!value(v) || !sim::ParseScreenSize(v, width, height))
                return Usage("--screen needs WxH, each from 1 to 16384");
        } else if (arg == "--lang") {
            if (!value(v) || (v != "fa" && v != "en" && v != "ar")) return Usage("--lang needs fa, en or ar");
            lang = v;
        } else if (arg == "--settings") {
            if (!value(settingsFile)) return Usage("--settings needs a file");
        } else if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            if (!sg::Settings::ApplyFlag(arg)) return Usage("bad flag " + arg);
        } else if (arg == "-" || arg.rfind("--", 0) != 0) {
            if (!script.empty()) return Usage("only one script");
            script = arg;
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (script.empty()) return Usage("no script");
    std::ifstream file;
    if (script != "-") {
        // A folder opens as a stream and reads as nothing: it would run no line and pass.
        std::error_code ec;
        if (std::filesystem::is_directory(script, ec))
            return Usage("cannot read " + script + ": it is a folder");
        file.open(script);
        if (!file) return Usage("cannot read " + script);
    }
    if (!settingsFile.empty() && !sg::Settings::LoadFile(settingsFile))
        return Usage("cannot read " + settingsFile);
    if (!lang.empty()) sg::Settings::Override("lang", lang);  // over the settings file's

    if (data.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "sangar-sim-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return Usage("cannot make a temporary folder");
        data = tmpl;
        std::cout << "data: " << data << "\n";
    }
    sg::SaveFolder::SetPath(data);
    sg::Clock::Set(clock ? *clock : sg::Clock::Now());  // from here on it runs with the game's real time
    sg::Random::Seed(seed);
    sg::Screen::SetSize(width, height);

    std::istream* in = script != "-" ? static_cast<std::istream*>(&file) : &std::cin;

    sg::net::UsePlatformTransport();  // requests go to the server of the setting server_url
    RegisterSceneTable();
    sg::Scenes::Load(MenuScene);  // the app starts in the menu, at the first frame
    sim::Runner::levelTable = PrintWordLevels;
    sim::Runner runner(std::cout, options);
    bool ok = runner.RunScript(*in);
    sg::Engine::Shutdown();
    SaveAndLoad::Close();  // what the last frame saved, made durable before the process ends
    return ok ? 0 : 1;
}
