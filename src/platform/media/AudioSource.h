#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sg {

// Plays sounds from the clip table (AudioClips) at its object. Headless builds keep the playback
// state only: a played clip counts as playing until its length has run out in game time times
// pitch (a looping one until it is stopped), so game code and tests can wait for a sound to end.
//
// With playOnAwake the clip starts each time the component is enabled or its object shown.
// Hiding the object or disabling the component stops the clip and every one-shot.
class AudioSource : public Component {
    SG_COMPONENT(AudioSource)
  public:
    std::string clip;    // name in AudioClips
    float pitch = 1.0f;  // playback rate: 2 plays twice as fast (and ends in half the time)
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    // Starts the clip from the beginning (again, if it is playing). An unknown clip, or a source
    // that is hidden or disabled, gets a log line and plays nothing.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // Holds the clip where it is (one-shots play on); UnPause goes on from there. Play and Stop
    // end a pause too. Nothing happens to a clip that is not playing or not paused.
    void Pause();
    void UnPause();
    bool isPaused() const { return paused_; }
    // Plays a clip once on top of whatever plays, at volume times the source's volume. It does
    // not change clip or isPlaying(); Stop() ends it too. Several in one frame all play together,
    // each on its own mixer channel on the desktop (a launch, a hit and an alarm at once).
    void PlayOneShot(std::string clipName, float volumeScale = 1.0f);

    // True while the played clip has time left (always, for a looping clip, until stopped).
    bool isPlaying() const { return playing_; }
    // Seconds into the clip (at normal pitch).
    float time() const { return position_; }
    // One-shots that still have time left.
    int playingOneShots() const { return static_cast<int>(voices_.size()); }

    // What has been asked of the source since it was created, for tests and the runner.
    int plays() const { return plays_; }
    int oneShots() const { return oneShots_; }
    const std::string& lastOneShot() const { return lastOneShot_; }
    float lastOneShotVolume() const { return lastOneShotVolume_; }
    // The latest one-shots asked for, oldest first: the last min(oneShots(), kOneShotHistory) of
    // them, each with the volume it plays at. The desktop starts the ones it has not seen yet.
    struct OneShot {
        std::string clip;
        float volume;  // volumeScale times the source's volume when it was asked for
    };
    static constexpr int kOneShotHistory = 16;
    const std::deque<OneShot>& recentOneShots() const { return recent_; }
    std::vector<std::string> recentOneShotClips() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    struct Voice {
        std::string clip;
        float remaining;  // seconds at normal pitch
    };
    bool CanPlay(const char* what) const;
    float Rate() const { return pitch > 0 ? pitch : 0.0f; }

    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0;
    float length_ = 0;  // of the clip being played, taken when it started
    std::vector<Voice> voices_;
    int plays_ = 0;
    int oneShots_ = 0;
    std::string lastOneShot_;
    float lastOneShotVolume_ = 0;
    std::deque<OneShot> recent_;
};

}  // namespace sg
