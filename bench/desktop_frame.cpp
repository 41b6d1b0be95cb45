// Frame time of the desktop window in the game's own scenes at 1280x720: the main menu, and the
// city with every building built, in its sun, shadows, sky and haze. One iteration is a whole
// frame: events, Engine::Frame, audio, drawing and glFinish, so the time includes the GPU work
// (with Mesa's llvmpipe under Xvfb, the CPU's). The last lines hold each against its goal.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_desktop_frame     (make bench does it)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "BenchGame.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/device/Screen.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Renderer.h"
#include "state/SaveAndLoad.h"

namespace {

using namespace sg;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kMenuGoalMs = 4.0;
constexpr double kCityGoalMs = 16.7;  // a frame at 60 a second

std::unique_ptr<desktop::DesktopApp> g_app;
double g_menuMs = 0, g_cityMs = 0;
int g_menuCalls = 0, g_cityCalls = 0;

// A city played before: every building at level 1, the opening and its tutorial behind it.
void SaveBuiltCity() {
    std::string levels;
    for (int i = 0; i < 62; ++i) levels += i ? ",1" : "1";
    SaveAndLoad::buildings_levels = levels;
    SaveAndLoad::SaveBuildings_levels();
    const std::pair<const char*, const char*> values[] = {
        {"wordGameLevel", "0"}, {"buildings_collects", "14,9,30"},
        {"money", "50000"},     {"gold", "4"},
        {"glory", "120"},       {"energy", "100"},
        {"energy_timer", "14"}, {"level", "5"},
        {"exp", "300"},         {"HelperState", "1"},
        {"Scores", "62"},       {"DefToday", "0"},
    };
    for (const auto& [name, value] : values) {
        *SaveAndLoad::Find(name) = value;
        SaveAndLoad::SaveByName(name);
    }
}

// Loads a scene and lets it settle (its opening moves, the texts drawn once).
void Open(int scene) {
    Scenes::Load(scene);
    for (int i = 0; i < 240; ++i) {
        g_app->Frame(kFrame);
        glFinish();
        g_app->window().Swap();
    }
}

// The game's own cost of a frame: the frame, the draw calls and the GPU work they start
// (glFinish). The buffer swap, which under Xvfb is a copy of the whole window to the X server,
// is done outside the timing.
double TimeFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        g_app->Frame(kFrame);
        glFinish();
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        total += s;
        g_app->window().Swap();
    }
    state.counters["draw_calls"] = g_app->renderer().LastDrawCalls();
    return state.iterations() ? total * 1000 / static_cast<double>(state.iterations()) : 0;
}

void BM_MenuFrame(benchmark::State& state) {
    Open(MenuScene);
    g_menuMs = TimeFrames(state);
    g_menuCalls = g_app->renderer().LastDrawCalls();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_BuiltCityFrame(benchmark::State& state) {
    Open(CityScene);
    g_cityMs = TimeFrames(state);
    g_cityCalls = g_app->renderer().LastDrawCalls();
}
BENCHMARK(BM_BuiltCityFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

void Verdict(const char* what, double ms, double goal, int calls) {
    std::printf("%-38s %7.2f ms  goal < %4.1f ms  %s  (%d draw calls)\n", what, ms, goal,
                ms < goal ? "met" : "NOT met", calls);
}

}  // namespace

int main(int argc, char** argv) {
    benchgame::TempFolder folder("desktop-frame");
    benchgame::FreshGame(folder);
    SaveBuiltCity();
    RegisterSceneTable();
    g_app = std::make_unique<desktop::DesktopApp>();
    desktop::WindowOptions w;
    w.vsync = false;
    if (!g_app->Start(w)) {
        std::printf("bench_desktop_frame: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nwindow frame at %dx%d, to the end of the GPU's work (glFinish):\n", Screen::Width(),
                Screen::Height());
    Verdict("main menu", g_menuMs, kMenuGoalMs, g_menuCalls);
    Verdict("built city, sun and shadows", g_cityMs, kCityGoalMs, g_cityCalls);
    g_app.reset();
    return 0;
}
