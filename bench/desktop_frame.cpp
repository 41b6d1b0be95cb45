// Frame time of the desktop window on a menu-like scene: a canvas with 30 images (panels, bars,
// radial fills, icons) and 20 labels in Persian, Arabic and English, over a few shapes in the
// world. One iteration is a whole frame: events, Engine::Frame, audio, drawing and glFinish, so
// the time includes the GPU work (with Mesa's llvmpipe under Xvfb, the CPU's).
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_desktop_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/MeshRenderer.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace {

using namespace sg;

UIRect& Element(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    auto* r = o.AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return *r;
}

void BuildMenu(Scene& s) {
    GameObject& cam = s.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    cam.localPosition = {0, 3, -10};
    cam.SetLocalEulerAngles({15, 0, 0});
    const PrimitiveShape shapes[] = {PrimitiveShape::Plane, PrimitiveShape::Cube, PrimitiveShape::Sphere,
                                     PrimitiveShape::Capsule, PrimitiveShape::Cylinder};
    for (int i = 0; i < 5; ++i) {
        GameObject& o = s.CreateObject("Shape" + std::to_string(i));
        auto* m = o.AddComponent<MeshRenderer>();
        m->shape = shapes[i];
        m->color = {0.3f + 0.1f * i, 0.5f, 0.7f - 0.1f * i, 1};
        o.localPosition = i == 0 ? Vec3{0, 0, 0} : Vec3{-4.5f + 2.2f * i, 1, 2};
    }

    GameObject& root = s.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<UIRect>();
    const char* sprites[] = {"panel", "rounded", "bar", "circle", "star", "gradient"};
    for (int i = 0; i < 30; ++i) {
        UIRect& r = Element(root, "Image" + std::to_string(i), {40.0f + (i % 6) * 200, 40.0f + (i / 6) * 130},
                            {180, 110});
        auto* img = r.gameObject().AddComponent<Image>();
        img->sprite = sprites[i % 6];
        img->color = {0.2f + (i % 5) * 0.15f, 0.3f, 0.5f, 0.95f};
        if (i % 7 == 3) {
            img->fillMethod = FillMethod::Radial360;
            img->SetFillAmount(0.65f);
        }
        if (i % 4 == 1) r.gameObject().AddComponent<Button>()->interactable = i % 8 != 1;
    }
    const char* texts[] = {"بازی کلمات",
                           "سطح 12 از ۵۰",
                           "Air strike",
                           "القائمة الرئيسية",
                           "روی یک ساختمان ویران بزنید تا بازسازی شود.",
                           "Money: 12,500"};
    for (int i = 0; i < 20; ++i) {
        UIRect& r = Element(root, "Label" + std::to_string(i), {50.0f + (i % 5) * 240, 60.0f + (i / 5) * 160},
                            {220, 80});
        auto* t = r.gameObject().AddComponent<Text>();
        t->text = texts[i % 6];
        t->fontSize = 22 + (i % 3) * 4;
        t->color = Color::White();
        t->rightToLeft = i % 6 != 2 && i % 6 != 5;
        t->alignment = t->rightToLeft ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    }
}

std::unique_ptr<desktop::DesktopApp> g_app;

// The game's own cost of a frame: the frame, the draw calls and the GPU work they start
// (glFinish). The buffer swap, which under Xvfb is a copy of the whole window to the X server,
// is done outside the timing.
void BM_MenuFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        g_app->Frame(1.0f / 60.0f);
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        g_app->window().Swap();
    }
    state.counters["draw_calls"] = g_app->renderer().LastDrawCalls();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The same with the swap: what a player's frame costs under Xvfb.
void BM_MenuFrameWithSwap(benchmark::State& state) {
    for (auto _ : state) {
        g_app->Frame(1.0f / 60.0f);
        glFinish();
        g_app->window().Swap();
    }
}
BENCHMARK(BM_MenuFrameWithSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    ResetProcessState();
    Scenes::Register(0, "BenchMenu", BuildMenu);
    g_app = std::make_unique<desktop::DesktopApp>();
    desktop::WindowOptions w;
    w.vsync = false;
    if (!g_app->Start(w)) {
        std::printf("bench_desktop_frame: no display, skipped (run it under xvfb-run)\n");
        return 0;
    }
    Scenes::Load(0);
    for (int i = 0; i < 10; ++i) g_app->Frame(1.0f / 60.0f);  // the scene loads, the texts get drawn once
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_app.reset();
    return 0;
}
