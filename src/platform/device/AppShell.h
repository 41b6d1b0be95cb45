#pragma once

namespace sg {

// What the game asks of the application around it, and what the application hands the game:
// the player's "back" (Esc on the desktop, the back key of a phone), the window's fullscreen
// mode and the two volumes. The game writes the wishes; the desktop backend follows them once a
// frame (headless builds only keep them, so tests and scripts can read them back).
class AppShell {
  public:
    // The player asked to go back. Asks add up within a frame; the scene takes them one by one.
    static void RequestBack();
    // Takes one waiting ask; false when there is none.
    static bool TakeBack();
    static int BacksWaiting();

    static void SetFullscreen(bool on);
    static bool Fullscreen();

    // Volumes from 0 (silent) to 1 (as the game made the sound); others are clamped. Music is
    // what loops (the scenes' background tracks), sound everything else.
    static void SetMusicVolume(float volume);
    static float MusicVolume();
    static void SetSoundVolume(float volume);
    static float SoundVolume();
};

}  // namespace sg
