/*
 * Opens the game's SDL window with its OpenGL context and keeps the engine's sizes in step with
 * it. Open sets up video, attributes, window, context and vsync in that order, and returns null
 * when there is no display, window or context. FollowSize is the common path for sizes: Open,
 * SetFullscreen and PumpEvents call it, and it records the windowed geometry, then feeds GameArea,
 * Screen and, when given one, the input. PumpEvents drains the event queue, and Swap shows the
 * finished frame.
 */
#include "platform/sdl/Window.h"

#include <SDL.h>

#include "platform/base/Log.h"
#include "platform/device/Screen.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/WindowIcon.h"

namespace sg::desktop {

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Write(std::string("window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
#ifdef __EMSCRIPTEN__
    // The browser gives WebGL2 only for the OpenGL ES profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Each side falls back by itself: 0x900 opens as 1280x900.
    const int width = options.width > 0 ? options.width : 1280,
              height = options.height > 0 ? options.height : 720;
    // A remembered position that no screen shows any more (a monitor unplugged) is dropped.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // One unset coordinate is enough to centre both.
    if (options.x != WindowOptions::kCentred && options.y != WindowOptions::kCentred) {
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect b;
            // Tests a point 40 right of and 10 below the corner, so a window slightly off the edge
            // keeps its place. On a 1920 wide screen at 0, x = -30 passes (10) and x = 1890 does
            // not (1930).
            if (SDL_GetDisplayBounds(d, &b) == 0 && options.x + 40 >= b.x && options.x + 40 < b.x + b.w &&
                options.y + 10 >= b.y && options.y + 10 < b.y + b.h) {
                x = options.x;
                y = options.y;
            }
        }
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!w->window_) {
        Log::Write(std::string("window: it does not open (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Write(std::string("window: no OpenGL 3.3 core or ES 3.0 context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
    w->vsync_ = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // Reached when vsync was not asked for or both intervals were refused; turns it off explicitly
    // instead of keeping the driver's default.
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    w->title_ = options.title;
    if (SDL_Surface* icon = MakeWindowIcon(64)) {
        // SDL copies the pixels, so the surface can be freed straight away.
        SDL_SetWindowIcon(w->window_, icon);
        SDL_FreeSurface(icon);
    }
    // Recorded before going fullscreen, because FollowSize skips these fields while fullscreen and
    // Geometry would otherwise report zeros after a fullscreen start.
    w->windowedW_ = width;
    w->windowedH_ = height;
    SDL_GetWindowPosition(w->window_, &w->windowedX_, &w->windowedY_);
    if (options.fullscreen) w->SetFullscreen(true);
    // No input exists here yet; the first PumpEvents gives it the sizes.
    w->FollowSize(nullptr);
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Write(std::string("window: ") + (driver ? driver : "?") + ", OpenGL " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
               std::to_string(w->drawableW_) + "x" + std::to_string(w->drawableH_) +
               (w->vsync_ ? ", vsync" : ", no vsync"));
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::SetTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
}

// Asks SDL each time instead of keeping a flag, so a failed switch cannot leave a wrong answer
// behind.
bool Window::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    if (on == Fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Write(std::string("window: fullscreen did not ") + (on ? "start" : "end") + " (" +
                   SDL_GetError() + ")");
    // Runs after a failed switch too, taking whatever size the window really has.
    FollowSize(nullptr);
}

void Window::Geometry(int& x, int& y, int& width, int& height) const {
    x = windowedX_;
    y = windowedY_;
    width = windowedW_;
    height = windowedH_;
}

void Window::FollowSize(DesktopInput* input) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A maximised or minimised size is not recorded, so Geometry keeps the last ordinary window
    // for the next start.
    if (!Fullscreen() && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) &&
        ww > 0 && wh > 0) {
        windowedW_ = ww;
        windowedH_ = wh;
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    }
    // Window sizes are in points and this one is in pixels: 1280x720 points can be 2560x1440
    // pixels on a dense screen.
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    if (drawableW_ <= 0 || drawableH_ <= 0) return;  // minimised: keep the last size
    // The game takes the part of the drawable its layout is made for (black bars around the rest).
    GameArea::Follow(drawableW_, drawableH_);
    // Follow has to come first, since Box is what it worked out. Screen gets that box, while the
    // input gets the whole window and drawable.
    Screen::SetSize(GameArea::Box().w, GameArea::Box().h);
    if (input) input->SetSizes(ww, wh, drawableW_, drawableH_);
}

bool Window::PumpEvents(DesktopInput& input) {
    bool open = true;
    // Done on each call, even with no event waiting, so the input has current sizes before it
    // handles anything.
    FollowSize(&input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
                FollowSize(&input);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may not arrive here, so
                // a held key would stay down.
                input.ReleaseAll();
                focused_ = false;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        }
        // Window events reach the input as well, after the sizes above are updated; the loop goes
        // on draining the queue even once open is false.
        input.Handle(e);
    }
    return open;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace sg::desktop
