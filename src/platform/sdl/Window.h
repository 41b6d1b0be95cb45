#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace sg::desktop {

class DesktopInput;

struct WindowOptions {
    int width = 1280, height = 720;  // window size in points
    // Position of the top-left corner on the desktop; centred when unset (or off every screen).
    int x = kCentred, y = kCentred;
    bool fullscreen = false;  // fullscreen on the desktop's own resolution
    std::string title = "Sangar";
    bool vsync = true;
    bool hidden = false;  // for tests and screenshots that need no visible window
    static constexpr int kCentred = -100000;
};

// The game's window: resizable, with an OpenGL 3.3 core context. The engine's Screen follows the
// drawable size in pixels (which differs from the window size on high-density screens).
class Window {
  public:
    // Null, with a log line, when there is no display or no GL 3.3 context to be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands the waiting events to `input`, follows resizes and focus changes (a lost focus also
    // releases what was held). False once the player has closed the window.
    bool PumpEvents(DesktopInput& input);
    void Swap();
    void MakeCurrent();

    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }
    // Fullscreen on the desktop's resolution, or back to the window it was.
    void SetFullscreen(bool on);
    bool Fullscreen() const;
    // Whether the window has the keyboard focus, as the last focus event said (true until the
    // first one: a window manager that never says still gets a running game).
    bool Focused() const { return focused_; }
    // The window's size in points and its position, for the next start (the last windowed ones
    // while fullscreen).
    void Geometry(int& x, int& y, int& width, int& height) const;

    int DrawableWidth() const { return drawableW_; }
    int DrawableHeight() const { return drawableH_; }
    bool VsyncOn() const { return vsync_; }
    SDL_Window* Handle() const { return window_; }

  private:
    Window() = default;
    void FollowSize(DesktopInput* input);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool focused_ = true;
    std::string title_;
    int drawableW_ = 0, drawableH_ = 0;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // while not fullscreen
};

}  // namespace sg::desktop
