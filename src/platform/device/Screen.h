#pragma once

namespace sg {

// The size and orientation of the game's screen, in pixels.
class Screen {
  public:
    enum class Orientation { Landscape, Portrait };

    static int Width();
    static int Height();
    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    // The getter shares the enum's name; `enum Orientation` names the type where both are in
    // scope, and Screen::Orientation::Portrait still names the value.
    static enum Orientation Orientation();
    static void SetOrientation(enum Orientation orientation);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
};

}  // namespace sg
