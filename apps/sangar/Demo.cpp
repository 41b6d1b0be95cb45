/*
 * Plays runner scripts in the desktop window and takes pictures between them, either from a
 * built-in list of steps or from a file cut at its shot lines. Both ways request the menu scene
 * first and run a piece of script to its end before the screenshot. The built-in session captures
 * the runner's output to report saved values and stops at the first failure; the file's tour
 * prints straight to stdout and carries on.
 */
#include "Demo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FirstSession.h"
#include "Runner.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/sdl/DesktopApp.h"

namespace {

// The values read after every step; the printed lines come from them.
constexpr const char* kReadBack = R"(saved money
saved glory
saved wordGameLevel
)";

// "NAME = VALUE" lines of the runner's output into a table; errors are kept in order.
void Collect(const std::string& output, std::map<std::string, std::string>& values,
             std::vector<std::string>& errors) {
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("error: ", 0) == 0) errors.push_back(line);
        const size_t eq = line.find(" = ");
        // Splits at the first " = ", so "money = 500" stores "500" under "money" and a value may
        // itself contain " = ". Log lines are kept out because their text could pass for a value.
        if (eq != std::string::npos && line.rfind("log: ", 0) != 0)
            values[line.substr(0, eq)] = line.substr(eq + 3);
    }
}

}  // namespace

std::string DemoSaveFolder(const std::string& dir) {
    return (std::filesystem::path(dir) / "saves").string();
}

int RunDemo(sg::desktop::DesktopApp& app, const std::string& dir) {
    std::printf("demo: a first session, one screenshot a step in %s\n", dir.c_str());
    sg::Scenes::Load(MenuScene);
    int status = 0;
    // Kept across steps: a name that a step does not print shows its earlier value, and "none"
    // appears only if it was never read.
    std::map<std::string, std::string> values;
    int n = 0;
    for (const sim::SessionStep& step : sim::kFirstSession) {
        ++n;
        std::ostringstream out;
        bool ok = true;
        {
            sim::Runner runner(out, {});
            // Each step's script must end in a newline, or its last command would run together
            // with the first read-back line.
            std::istringstream script(std::string(step.script) + kReadBack);
            ok = runner.RunScript(script);
        }
        std::vector<std::string> errors;
        Collect(out.str(), values, errors);
        const std::string file = (std::filesystem::path(dir) / step.file).string();
        if (!app.Screenshot(file)) ok = false;
        auto value = [&](const char* name) {
            auto it = values.find(name);
            return it == values.end() ? std::string("none") : it->second;
        };
        std::printf("%d. %s: money %s, glory %s, word level %s  [%s]\n", n, step.what, value("money").c_str(),
                    value("glory").c_str(), value("wordGameLevel").c_str(), step.file);
        for (const std::string& e : errors) std::printf("   %s\n", e.c_str());
        if (!ok) {
            std::printf("demo: step %d did not go as written; stopping\n", n);
            status = 1;
            break;
        }
    }
    std::fflush(stdout);
    return status;
}

int RunTour(sg::desktop::DesktopApp& app, const std::string& dir, const std::string& scriptFile) {
    std::ifstream in(scriptFile);
    if (!in) {
        std::printf("tour: cannot read %s\n", scriptFile.c_str());
        return 1;
    }
    sg::Scenes::Load(MenuScene);
    // The script runs in pieces between its "shot" lines, one runner for the whole tour so its
    // line numbers and state carry on.
    sim::Runner runner(std::cout, {});
    std::string piece, line;
    int status = 0;
    auto play = [&] {
        std::istringstream part(piece);
        // Emptied once copied into the stream, so the next piece starts fresh.
        piece.clear();
        if (!runner.RunScript(part)) status = 1;
    };
    while (std::getline(in, line)) {
        if (line.rfind("shot ", 0) != 0) {
            piece += line + "\n";
            continue;
        }
        play();
        const std::string file = (std::filesystem::path(dir) / line.substr(5)).string();
        if (!app.Screenshot(file)) status = 1;
        std::printf("tour: %s\n", file.c_str());
    }
    // Runs the lines after the last shot, or the whole script if it has none.
    play();
    std::fflush(stdout);
    return status;
}
