#pragma once
// The text the runner reads: script lines split into words, and the numbers, points, frame
// counts and command-line values inside them. Nothing here touches the game, so the fuzz target
// compiles this file on its own.
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The longest stretch of game time one `run` or `frames` command may advance: a day.
constexpr double kMaxRunSeconds = 24.0 * 60.0 * 60.0;
// Frame times the runner accepts (--dt): below the smallest, `run` would advance nothing useful
// and a day of frames would not fit a frame count.
constexpr float kMinFrameTime = 1e-4f;
constexpr float kMaxFrameTime = 1.0f;
// Screen sides the runner accepts (--screen), in pixels.
constexpr int kMaxScreenSide = 16384;

// Splits a script line into words; "double quotes" keep spaces, '#' outside quotes starts a
// comment. False on an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words);

// A whole number in decimal digits, with an optional leading '-', that fits an int.
bool ParseInt(std::string_view text, int& value);
// A finite number that fits a float ("2", "-1.5", "+0.25", "3e2").
bool ParseFloat(std::string_view text, float& value);
// A screen point from two words, X and Y.
bool ParsePoint(std::string_view x, std::string_view y, float& px, float& py);

// The most frames one command may advance at frame time DT (a day of game time, at most what
// an int holds).
int MaxFrames(float dt);
// `run SECONDS`: the nearest whole number of frames of DT, at most MaxFrames(DT). False with
// ERROR when SECONDS is not a number, is negative, or is longer than a day.
bool FramesForSeconds(std::string_view seconds, float dt, int& frames, std::string& error);
// `frames N`: a whole number from 0 to MaxFrames(DT). False with ERROR otherwise.
bool ParseFrameCount(std::string_view count, float dt, int& frames, std::string& error);

// --dt S: seconds from kMinFrameTime to kMaxFrameTime.
bool ParseFrameTime(std::string_view text, float& dt);
// --screen WxH: two runs of digits around an 'x', each from 1 to kMaxScreenSide.
bool ParseScreenSize(std::string_view text, int& width, int& height);

}  // namespace sim
