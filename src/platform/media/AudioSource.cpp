/*
 * Models playback by counting game time. Play() looks the clip up and copies its length, Update()
 * moves the position on until the clip ends or wraps, and PlayOneShot() adds voices that run out
 * independently. playing_ and paused_ are never both true, so code that sets one has to settle the
 * other.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/media/AudioClip.h"

namespace sg {

SG_REGISTER(AudioSource) {
    r.Field("clip", &AudioSource::clip);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("volume", &AudioSource::volume);
    r.Field("loop", &AudioSource::loop);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Op("Play", &AudioSource::Play);
    r.Op("Stop", &AudioSource::Stop);
    r.Op("PlayOneShot", &AudioSource::PlayOneShot);
    r.Getter("isPlaying", &AudioSource::isPlaying);
    r.Getter("time", &AudioSource::time);
    r.Getter("plays", &AudioSource::plays);
    r.Getter("oneShots", &AudioSource::oneShots);
    r.Getter("lastOneShot", &AudioSource::lastOneShot);
    r.Getter("recentOneShots", &AudioSource::recentOneShotClips);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Write(std::string("audio: ") + what + " on " + gameObject().Path() +
               ", which is hidden or disabled");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    const AudioClip* c = AudioClips::Get(clip);
    if (!c) {
        Log::Write("audio: " + gameObject().Path() + " has no clip named \"" + clip + "\" to play");
        return;
    }
    // Written this way round so that NaN is reported too. The clip still starts, but Rate() is 0
    // and its position stands still.
    if (!(pitch >= 0))
        Log::Write("audio: " + gameObject().Path() + " has pitch " + std::to_string(pitch) +
                   "; it plays as pitch 0");
    playing_ = true;
    paused_ = false;
    position_ = 0;
    // A copy, so changing the clip field or the table later does not affect the sound already
    // playing.
    length_ = c->length;
    ++plays_;
    // A clip with no length is over at once unless it loops.
    if (!loop && length_ <= 0) playing_ = false;
}

// Ends playback only; the counters and the one-shot history stay.
void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    voices_.clear();
}

void AudioSource::Pause() {
    if (!playing_) return;
    // Update() moves the position only while playing_ is set, which is what freezes it. The
    // one-shots are stepped regardless.
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
}

void AudioSource::PlayOneShot(std::string clipName, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    const AudioClip* c = AudioClips::Get(clipName);
    if (!c) {
        Log::Write("audio: " + gameObject().Path() + " has no clip named \"" + clipName +
                   "\" for a one-shot");
        return;
    }
    ++oneShots_;
    lastOneShot_ = clipName;
    lastOneShotVolume_ = volumeScale * volume;
    recent_.push_back({clipName, lastOneShotVolume_});
    // The 17th request pushes out the first, while oneShots_ goes on counting.
    if (recent_.size() > static_cast<size_t>(kOneShotHistory)) recent_.pop_front();
    // The name is moved away here, so this has to follow the copies above. A clip with no length
    // is counted and recorded but gets no voice.
    if (c->length > 0) voices_.push_back({std::move(clipName), c->length});
}

std::vector<std::string> AudioSource::recentOneShotClips() const {
    std::vector<std::string> out;
    for (const OneShot& s : recent_) out.push_back(s.clip);
    return out;
}

void AudioSource::OnEnable() {
    // An empty clip is a source that only plays one-shots: nothing to start.
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // The current pitch drives one-shots too: at pitch 2, a voice with 1 second remaining ends
    // after 0.5.
    const float step = Time::deltaTime * Rate();
    if (playing_) {
        position_ += step;
        if (loop) {
            // A long step may pass the end more than once: with length 0.5, position 1.2 becomes
            // 0.2. The length check keeps fmod from dividing by zero.
            if (length_ > 0 && position_ >= length_) position_ = std::fmod(position_, length_);
        } else if (position_ >= length_) {
            position_ = length_;
            playing_ = false;
        }
    }
    for (auto& v : voices_) v.remaining -= step;
    std::erase_if(voices_, [](const Voice& v) { return v.remaining <= 0; });
}

}  // namespace sg
