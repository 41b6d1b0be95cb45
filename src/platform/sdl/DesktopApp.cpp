#include "platform/sdl/DesktopApp.h"

#include <SDL.h>

#include "platform/sdl/Letterbox.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/sdl/WebShell.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/device/AppShell.h"
#include "platform/device/Network.h"
#include "platform/device/Screen.h"
#include "platform/device/UrlOpener.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/UrlLauncher.h"

namespace sg::desktop {
namespace {

constexpr float kMaxStep = 0.1f;
#ifndef __EMSCRIPTEN__
// The desktop paces its own loop; the browser paces the page's.
using Clock = std::chrono::steady_clock;
constexpr double kFrameCap = 1.0 / 60.0;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
#endif

// The app whose window draws the loading frames (the engine's hooks live for the whole process).
DesktopApp* drawingApp = nullptr;

}  // namespace

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() {
    // The progress hook stays installed after this app is gone, so it must not find a dangling
    // pointer.
    if (drawingApp == this) drawingApp = nullptr;
    // The pause belongs to the engine, not to this object, and would otherwise outlast the window
    // that caused it.
    if (pausedForFocus_) Engine::SetPaused(false);
    // The renderer's GL objects go before the context does; SDL goes last.
    renderer_.reset();
    window_.reset();
    audio_.Close();
    UrlOpener::SetHandler({});
    Network::SetProbe({});
    SDL_Quit();
}

bool DesktopApp::Start(const WindowOptions& options) {
    window_ = Window::Open(options);
    if (!window_) return false;
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Ok()) Log::Write("window: the renderer did not build; the screen stays black");
    audio_.Open();
    InstallBrowserUrlHandler();
    Network::InstallInterfaceProbe();
#ifdef __EMSCRIPTEN__
    web::InstallWebShell(*this);
#endif
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_->Handle(), &ww, &wh);
    input_.SetSizes(ww, wh, window_->DrawableWidth(), window_->DrawableHeight());
    static const bool hooked = [] {
        Engine::AddProgressHook([](float progress) {
            if (drawingApp) drawingApp->DrawLoadingFrame(progress);
        });
        return true;
    }();
    (void)hooked;
    drawingApp = this;
    return true;
}

void DesktopApp::DrawLoadingFrame(float progress) {
    // Only the leaving scene can be drawn: one being built is not whole yet.
    Scene* s = Engine::CurrentScene();
    if (progress >= 1 || !s || s->Building() || !renderer_) return;
    Draw();
    window_->Swap();
}

void DesktopApp::SetPageHidden(bool hidden) {
    if (hidden == pageHidden_) return;
    pageHidden_ = hidden;
    Log::Write(hidden ? "page: hidden" : "page: shown");
    FollowPage();
}

void DesktopApp::SetPageUpright(bool upright) {
    if (upright == pageUpright_) return;
    pageUpright_ = upright;
    Log::Write(upright ? "page: the phone is upright" : "page: the phone is sideways");
    FollowPage();
}

void DesktopApp::FollowPage() {
    const bool held = pageHidden_ || pageUpright_;
    if (held == pausedForFocus_) return;
    pausedForFocus_ = held;
    Engine::SetPaused(held);
    audio_.SetPaused(held);
#ifdef __EMSCRIPTEN__
    // The time the page was held is no frame's time: the first frame back starts from now.
    if (!held) lastFrameMs_ = emscripten_get_now();
#endif
    Log::Write(held ? "page: the game waits" : "page: the game goes on");
}

void DesktopApp::FollowPlayer() {
    if (!followPlayer_) return;
#ifdef __EMSCRIPTEN__
    // A page waits while it is hidden (SetPageHidden), not when the canvas loses the focus, and
    // only the page itself may go full screen, on a touch.
    return;
#endif
    const bool away = !window_->Focused();
    if (away != pausedForFocus_) {
        pausedForFocus_ = away;
        Engine::SetPaused(away);
        audio_.SetPaused(away);
        Log::Write(away ? "window: the focus went elsewhere; the game waits"
                        : "window: the focus is back; the game goes on");
    }
    window_->SetFullscreen(AppShell::Fullscreen());
}

bool DesktopApp::Screenshot(const std::string& path) {
    Draw();
    const FramePixels shot =
        ReadFrame(Screen::Width(), Screen::Height(), GameArea::Box().x, GameArea::Box().y);
    const bool ok = WritePng(path, shot);
    window_->Swap();
    if (ok) Log::Write("screenshot: " + path);
    return ok;
}

void DesktopApp::Draw() {
    if (Scene* s = Engine::CurrentScene()) {
        renderer_->Draw(*s);
    } else {
        glViewport(0, 0, Screen::Width(), Screen::Height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

bool DesktopApp::Frame(float dt) {
    // Events come first so that the engine step below sees this frame's input. False ends the loop
    // in Run.
    if (!window_->PumpEvents(input_)) return false;
    FollowPlayer();
    Engine::Frame(dt);
    audio_.Sync(Engine::CurrentScene());
    if (title_) window_->SetTitle(title_());
    Draw();
    return true;
}

int DesktopApp::Run(const RunOptions& options) {
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame at each of its animation frames, paced by the screen.
    // The call does not return; the page lives on in its callbacks.
    (void)options;
    static DesktopApp* self = this;
    lastFrameMs_ = emscripten_get_now();
    emscripten_set_main_loop(
        [] {
            const double now = emscripten_get_now();
            const float dt =
                std::clamp(static_cast<float>((now - self->lastFrameMs_) / 1000.0), 0.0f, kMaxStep);
            self->lastFrameMs_ = now;
            self->Frame(dt);
            web::AfterFrame();
            self->window_->Swap();
        },
        0, 1);
    return 0;
#else
    const bool fixed = options.frames > 0 || !options.screenshot.empty();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!fixed && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // SDL drew into memory for lack of a display: fine for screenshots, no use to a player.
        Log::Write("window: no display to show the game on (--screenshot FILE draws without one)");
        return 1;
    }
    const bool measure = options.measure || options.frames > 0;
    const int frames = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
    double measured = 0;
    int count = 0;
    auto last = Clock::now();
    for (;;) {
        const auto start = Clock::now();
        const float dt = fixed ? 1.0f / 60.0f : std::min(static_cast<float>(Seconds(start - last)), kMaxStep);
        last = start;
        if (!Frame(dt)) break;
        ++count;
        if (measure) {
            glFinish();
            measured += Seconds(Clock::now() - start);
        }
        const bool done = frames > 0 && count >= frames;
        if (done && !options.screenshot.empty()) {
            const FramePixels shot =
                ReadFrame(Screen::Width(), Screen::Height(), GameArea::Box().x, GameArea::Box().y);
            if (!WritePng(options.screenshot, shot)) return 1;
            Log::Write("screenshot: " + options.screenshot);
        }
        window_->Swap();
        if (done) break;
        if (!fixed) {
            const double spent = Seconds(Clock::now() - start);
            if (spent < kFrameCap - 0.001) SDL_Delay(static_cast<Uint32>((kFrameCap - spent) * 1000));
        }
    }
    if (measure && count > 0) {
        averageMs_ = measured / count * 1000;
        char line[128];
        std::snprintf(line, sizeof line, "frame time: %.3f ms on average over %d frames (CPU, with glFinish)",
                      averageMs_, count);
        Log::Write(line);
    }
    return 0;
#endif
}

}  // namespace sg::desktop
