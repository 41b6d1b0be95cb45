/*
 * Holds the back asks, the fullscreen wish and the two volumes in one function-local static, which
 * the registered hook puts back to its defaults on a process reset. Setters only store and getters
 * only read; no window or audio device is touched from here.
 */
#include "platform/device/AppShell.h"

#include <algorithm>
#include <cmath>

#include "platform/base/ProcessState.h"

namespace sg {
namespace {

struct ShellState {
    int backs = 0;
    bool fullscreen = false;
    float music = 1, sound = 1;
};

ShellState& S() {
    static ShellState s;
    return s;
}

const bool kRegistered = [] {
    RegisterProcessReset([] { S() = ShellState{}; });
    return true;
}();

// Clamping cannot order a NaN, so non-finite input becomes 1 first; -0.5 gives 0.
float Volume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void AppShell::RequestBack() {
    ++S().backs;
}
bool AppShell::TakeBack() {
    if (S().backs == 0) return false;
    --S().backs;
    return true;
}
int AppShell::BacksWaiting() {
    return S().backs;
}

void AppShell::SetFullscreen(bool on) {
    S().fullscreen = on;
}
bool AppShell::Fullscreen() {
    return S().fullscreen;
}

void AppShell::SetMusicVolume(float volume) {
    S().music = Volume(volume);
}
float AppShell::MusicVolume() {
    return S().music;
}
void AppShell::SetSoundVolume(float volume) {
    S().sound = Volume(volume);
}
float AppShell::SoundVolume() {
    return S().sound;
}

}  // namespace sg
