#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/DesktopAudio.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/Window.h"

namespace sg::desktop {

class Renderer;

// How the main loop runs.
struct RunOptions {
    int frames = 0;          // stop after this many frames (0: until the window closes)
    std::string screenshot;  // PNG written from the last frame, then the loop stops
    // Frame time measurement: each frame waits for the GPU (glFinish) and the average is logged
    // at the end. On by itself whenever frames is set.
    bool measure = false;
};

// The desktop game loop: window, renderer, audio and input around the engine. Each frame:
// window events become input, Engine::Frame advances the game by the real time since the last
// frame (at most 0.1 s, so a stall does not fling objects), the audio follows the sources, the
// scene is drawn and the buffers swap. With vsync the swap paces the loop; the loop also never
// runs faster than 60 frames a second. Frames for a screenshot or a measurement are fixed steps of
// 1/60 s and unpaced, so the same command draws the same picture.
//
// Around the game it keeps the comforts of a desktop window: the game's time and its sounds hold
// while the window has lost the focus; fullscreen follows the player's wish (the settings, F11);
// the title follows the game's language; while a scene is being loaded one frame of the loading
// panel is drawn before the build holds the screen.
class DesktopApp {
  public:
    DesktopApp();
    ~DesktopApp();

    // Opens the window, builds the renderer, opens the audio (a missing sound device is not an
    // error) and routes web links to the browser. False, with log lines, without a window.
    bool Start(const WindowOptions& window);
    // Runs until the window closes or the frames are done; the process exit status.
    int Run(const RunOptions& options);
    // One frame of dt seconds; false once the window has been closed.
    bool Frame(float dt);
    // Draws the current scene and writes it as a PNG (then shows it). False, logged, on failure.
    bool Screenshot(const std::string& path);

    // Whether the window follows the player's wishes: fullscreen, and the pause while the focus is
    // away. Off for runs that must draw the same picture on every machine (screenshots, demos).
    void SetFollowPlayer(bool on) { followPlayer_ = on; }
    // Where the window's title comes from (asked once a frame; the game's name in its language).
    void SetTitleSource(std::function<std::string()> title) { title_ = std::move(title); }
    // Whether the game is held because the window lost the focus.
    bool PausedForFocus() const { return pausedForFocus_; }
    // Holds the game and its sounds while the page is hidden (another tab, the phone locked), as
    // a lost focus does on the desktop, and while a phone is held upright (the page covers the
    // game with "turn your phone" then). Either one holds; the game goes on when neither does.
    void SetPageHidden(bool hidden);
    void SetPageUpright(bool upright);

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    DesktopAudio& audio() { return audio_; }
    DesktopInput& input() { return input_; }

    // Average frame time of the last measured run, in milliseconds.
    double AverageFrameMs() const { return averageMs_; }

  private:
    void Draw();
    void FollowPlayer();
    void DrawLoadingFrame(float progress);
    void FollowPage();

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    DesktopAudio audio_;
    DesktopInput input_;
    double averageMs_ = 0;
    bool followPlayer_ = true;
    bool pausedForFocus_ = false;
    bool pageHidden_ = false, pageUpright_ = false;
    double lastFrameMs_ = 0;  // the browser's clock at the last frame (the page's own loop)
    std::function<std::string()> title_;
};

}  // namespace sg::desktop
