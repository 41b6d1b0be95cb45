#pragma once

namespace sg {

// The game clock. Frame time is real time times the process-wide time scale, and game time is
// the sum of frame times, so every delay in the game stretches when the scale drops. The scale
// survives scene loads; ResetProcessState() puts it back to 1.
struct Time {
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;          // this frame's game time
    static inline float unscaledDeltaTime = 0.0f;  // this frame's real time
    static inline double time = 0.0;               // game time since the process started
    static inline double realTime = 0.0;           // real time since the process started
    static inline int frameCount = 0;
    static constexpr float fixedDeltaTime = 0.02f;  // fixed step, in game time
};

}  // namespace sg
