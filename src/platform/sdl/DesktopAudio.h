#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

#include "platform/media/AudioSource.h"

namespace sg {
class Scene;
}  // namespace sg

namespace sg::desktop {

// Plays the game's AudioSources through SDL_mixer. The sources keep their playback state in the
// engine (headless builds need it too); this follows that state once a frame, after the frame has
// run: a new Play() (its play counter went up) starts the clip, a Stop() or a hidden source halts
// it, new one-shots play on top (every clip asked for since the last frame, each on a free mixer
// channel), and a destroyed source's sounds end with it.
//
// Each sound plays at its source's volume times the player's volume for its kind (AppShell):
// looping sources are music, the rest sound.
//
// Without a sound device (or with SDL_AUDIODRIVER=dummy) everything still loads, and nothing is
// heard.
class DesktopAudio {
  public:
    DesktopAudio() = default;
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // Opens the audio device, makes every clip of the synth table and registers each one's length
    // in AudioClips. False, with a log line, when no device opens (the game then plays silently).
    bool Open();
    // Halts every sound and closes the device (the destructor does it too).
    void Close();
    bool IsOpen() const { return open_; }
    // Follows the scene's sources; call once a frame after Engine::Frame.
    void Sync(Scene* scene);
    // Ends every sound (scene changes end them through Sync anyway).
    void HaltAll();
    // Holds every sound where it is (the window lost the focus) and lets them go on.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // Names of the clips that loaded, sorted.
    std::vector<std::string> LoadedClips() const;
    int DeviceRate() const { return rate_; }
    // How many sounds Sync started since Open, for tests.
    int Started() const { return started_; }
    // The clips on the mixer channels that play now, one entry a channel, sorted (for tests).
    std::vector<std::string> PlayingClips() const;

  private:
    struct Chunk {
        std::vector<uint8_t> bytes;  // in the device's format; the Mix_Chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        uint64_t ticket = 0;
        double endsAt = 0;  // seconds of real time
    };
    struct Watched {
        std::weak_ptr<void> alive;
        int plays = 0, oneShots = 0;
        Voice main;
        std::vector<Voice> shots;
    };

    Chunk* ChunkFor(const std::string& clip, float pitch);
    std::unique_ptr<Chunk> MakeChunk(const std::vector<float>& mono);
    Voice Start(const std::string& clip, float pitch, float volume, bool loop);
    bool Owns(const Voice& v) const;
    void Halt(Voice& v);
    void Follow(AudioSource& src, Watched& w, double now);
    // The source's one-shots asked for since it had `seen`, each clip once.
    static std::vector<const AudioSource::OneShot*> FreshOneShots(const AudioSource& src, int seen);

    bool open_ = false;
    bool paused_ = false;
    bool ownsSubsystem_ = false;
    int rate_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    std::map<std::string, std::vector<float>> mono_;        // the synthesized clips at the device rate
    std::map<std::string, std::unique_ptr<Chunk>> chunks_;  // key: clip, or clip@pitch
    std::unordered_map<const AudioSource*, Watched> watched_;
    std::vector<uint64_t> channelTicket_;   // which voice each mixer channel plays
    std::vector<std::string> channelClip_;  // and the clip it was started with
    uint64_t nextTicket_ = 1;
    int started_ = 0;
    bool reportedBusy_ = false;
    bool reportedPitches_ = false;
    std::vector<std::string> reportedMissing_;
};

}  // namespace sg::desktop
