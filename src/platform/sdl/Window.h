#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace sg::desktop {

class DesktopInput;

struct WindowOptions {
    int width = 1280, height = 720;  // window size in points
    std::string title = "Sangar";
    bool vsync = true;
    bool hidden = false;  // for tests and screenshots that need no visible window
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

    // Hands the waiting events to `input`, follows resizes and focus changes. False once the
    // player has closed the window.
    bool PumpEvents(DesktopInput& input);
    void Swap();
    void MakeCurrent();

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
    int drawableW_ = 0, drawableH_ = 0;
};

}  // namespace sg::desktop
