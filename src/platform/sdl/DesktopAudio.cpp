/*
 * Mirrors the engine's audio sources onto SDL_mixer channels. Open converts the synthesized clips
 * to the device's format; after that, Sync compares each source's counters with those remembered
 * in watched_, and Follow starts, pauses, resumes or halts voices to match. A voice is a channel
 * number plus a ticket, because the mixer hands a channel to another sound once the first has
 * ended. Follow and Halt therefore ask Owns before they touch a channel started earlier. Until
 * Open succeeds, Sync does nothing, and Close gives back what Open made.
 */
#include "platform/sdl/DesktopAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/AppShell.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/sdl/ClipSynth.h"

namespace sg::desktop {
namespace {

constexpr int kMixChannels = 32;
constexpr int kMaxPitchVariants = 48;

// Neither owner ordering before the other means that both share one control block. This still
// works once the object is gone, when lock() would give null for both.
bool SameObject(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// What loops is music (the scenes' background tracks); the player sets the two apart.
float PlayerVolume(bool loop) {
    return loop ? AppShell::MusicVolume() : AppShell::SoundVolume();
}

// Scales 0..1 to the mixer's 0..128, so 0.5 gives 64 and 1.7 is capped at 128. Written as !(v >
// 0), the test also turns NaN into silence.
int MixVolume(float v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

DesktopAudio::~DesktopAudio() {
    Close();
}

// The channels halt before the chunks are freed, since the mixer reads straight from their bytes.
// Mix_FreeChunk releases only the Mix_Chunk of a quick-loaded sound; the samples belong to
// Chunk::bytes and go with chunks_.clear(). A second call returns at once.
void DesktopAudio::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c->chunk);
    chunks_.clear();
    mono_.clear();
    watched_.clear();
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    open_ = false;
}

bool DesktopAudio::Open() {
    if (open_) return true;
    // The audio subsystem is shut down again only if it was started here, which ownsSubsystem_
    // records.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Write(std::string("audio: no sound device (") + SDL_GetError() +
                       "); the game plays silently");
            return false;
        }
        ownsSubsystem_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Write(std::string("audio: the sound device did not open (") + Mix_GetError() +
                   "); the game plays silently");
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    // The device may settle on other values than those asked for, so the real ones are read back;
    // MakeChunk and Start calculate with them.
    Mix_QuerySpec(&rate_, &format_, &channels_);
    Mix_AllocateChannels(kMixChannels);
    // Ticket 0 stands for no voice, as nextTicket_ starts at 1.
    channelTicket_.assign(kMixChannels, 0);
    channelClip_.assign(kMixChannels, {});
    open_ = true;

    for (SynthClip& clip : SynthesizeClips(rate_)) {
        auto chunk = MakeChunk(clip.samples);
        // A clip that fails to convert is left out of both maps, so each name in mono_ also has
        // its pitch 1 chunk in chunks_. ChunkFor relies on that.
        if (!chunk) continue;
        AudioClips::Register(clip.name, clip.Seconds());
        chunks_[clip.name] = std::move(chunk);
        mono_[clip.name] = std::move(clip.samples);
    }
    return true;
}

// Converts mono float samples to the device's format and wraps them for the mixer without a
// further copy. Null, after a log line, if any step fails.
std::unique_ptr<DesktopAudio::Chunk> DesktopAudio::MakeChunk(const std::vector<float>& mono) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, static_cast<Uint8>(channels_), rate_) < 0) {
        Log::Write(std::string("audio: cannot convert sounds to the device format (") + SDL_GetError() + ")");
        return nullptr;
    }
    auto c = std::make_unique<Chunk>();
    const size_t bytes = mono.size() * sizeof(float);
    // SDL converts in place and needs room for the largest intermediate size, len * len_mult. For
    // 1000 samples going to 16-bit stereo at the same rate, 4000 bytes go in, the doubling to two
    // channels needs 8000, and 4000 come out.
    c->bytes.resize(std::max<size_t>(bytes * std::max(cvt.len_mult, 1), 4));
    std::memcpy(c->bytes.data(), mono.data(), bytes);
    cvt.buf = c->bytes.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Write(std::string("audio: a sound did not convert (") + SDL_GetError() + ")");
        return nullptr;
    }
    const size_t outLen = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    // Trimmed before the mixer gets the pointer; from then on the vector must not change size, or
    // the Mix_Chunk would point at freed memory.
    c->bytes.resize(outLen);
    c->chunk = Mix_QuickLoad_RAW(c->bytes.data(), static_cast<Uint32>(c->bytes.size()));
    if (!c->chunk) {
        Log::Write(std::string("audio: a sound did not load (") + Mix_GetError() + ")");
        return nullptr;
    }
    return c;
}

std::vector<std::string> DesktopAudio::PlayingClips() const {
    std::vector<std::string> out;
    if (!open_) return out;
    // A paused channel is listed too, because Mix_Playing does not look at the pause.
    for (int ch = 0; ch < kMixChannels; ++ch)
        if (Mix_Playing(ch)) out.push_back(channelClip_[ch]);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> DesktopAudio::LoadedClips() const {
    std::vector<std::string> out;
    for (auto& [name, c] : mono_) out.push_back(name);
    return out;
}

// Finds the chunk for a clip at a pitch, making and keeping a resampled variant on first use. The
// result belongs to chunks_ and lasts until Close; it is null for an unknown clip, which is logged
// once per name, or a failed conversion.
DesktopAudio::Chunk* DesktopAudio::ChunkFor(const std::string& clip, float pitch) {
    auto base = mono_.find(clip);
    if (base == mono_.end()) {
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), clip) == reportedMissing_.end()) {
            reportedMissing_.push_back(clip);
            Log::Write("audio: no sound is made for clip \"" + clip + "\"; it plays silently");
        }
        return nullptr;
    }
    // Pitches round to steps of 1/20, so a sound that varies its pitch a little reuses variants.
    const float step = std::round(std::clamp(pitch, 0.25f, 4.0f) * 20) / 20;
    // A pitch of 1.02 rounds to 20/20 and uses the plain clip; 1.26 rounds to 25/20 and gets a
    // variant whose key ends in "@25".
    if (step == 1.0f) return chunks_[clip].get();
    const std::string key = clip + "@" + std::to_string(static_cast<int>(step * 20));
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second.get();
    // chunks_ holds one plain chunk per entry of mono_, so the rest are variants: 58 chunks for 10
    // clips means the limit of 48 is reached.
    if (static_cast<int>(chunks_.size() - mono_.size()) >= kMaxPitchVariants) {
        if (!reportedPitches_) Log::Write("audio: too many pitches in use; further ones play at pitch 1");
        reportedPitches_ = true;
        return chunks_[clip].get();
    }
    auto chunk = MakeChunk(Resample(base->second, step));
    if (!chunk) return nullptr;
    return (chunks_[key] = std::move(chunk)).get();
}

// Plays a clip on the first free channel. When nothing starts, the returned voice keeps channel
// -1, which callers can store or halt without harm.
DesktopAudio::Voice DesktopAudio::Start(const std::string& clip, float pitch, float volume, bool loop) {
    Voice v;
    if (!(pitch > 0)) return v;  // a pitch of 0 holds the sound still: nothing to hear
    Chunk* c = ChunkFor(clip, pitch);
    if (!c) return v;
    const int ch = Mix_PlayChannel(-1, c->chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kMixChannels) {
        if (!reportedBusy_) Log::Write("audio: every mixer channel is busy; a sound was left out");
        reportedBusy_ = true;
        return v;
    }
    Mix_Volume(ch, MixVolume(volume * PlayerVolume(loop)));
    v.channel = ch;
    v.ticket = nextTicket_++;
    // One frame is a sample for every channel: 16-bit stereo takes 4 bytes, so 176400 bytes at
    // 44100 Hz last one second. The chunk is already resampled, so the pitch is included; looping
    // is not.
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
    v.endsAt = Time::realTime + static_cast<double>(c->bytes.size() / frameBytes) / rate_;
    // Overwriting the ticket takes the channel away from whichever voice held it before.
    channelTicket_[ch] = v.ticket;
    channelClip_[ch] = clip;
    ++started_;
    return v;
}

// The channel test comes first because it guards the index. A paused voice is still owned, which
// lets Follow resume it.
bool DesktopAudio::Owns(const Voice& v) const {
    return v.channel >= 0 && channelTicket_[v.channel] == v.ticket && Mix_Playing(v.channel);
}

// The voice is reset even if its channel has passed to another sound, so it cannot act on that
// channel later.
void DesktopAudio::Halt(Voice& v) {
    if (Owns(v)) Mix_HaltChannel(v.channel);
    v = Voice{};
}

// The flag is kept even while the device is closed. Resuming also releases channels held for a
// paused source; Follow pauses those again at the next Sync.
void DesktopAudio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void DesktopAudio::HaltAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    watched_.clear();
}

std::vector<const AudioSource::OneShot*> DesktopAudio::FreshOneShots(const AudioSource& src, int seen) {
    const auto& recent = src.recentOneShots();
    // The newest entries are at the end of the list. With a count of 7, 4 seen and 8 entries kept,
    // 3 are fresh: indices 5 to 7. The clamp covers a count that outran the list or fell below
    // seen.
    const int fresh = std::clamp(src.oneShots() - seen, 0, static_cast<int>(recent.size()));
    std::vector<const AudioSource::OneShot*> picked;
    for (size_t i = recent.size() - static_cast<size_t>(fresh); i < recent.size(); ++i) {
        const AudioSource::OneShot& shot = recent[i];
        // The same clip twice in one frame plays once, at the louder volume: two copies started
        // together would only sound louder, and would take another channel.
        auto same = std::find_if(picked.begin(), picked.end(),
                                 [&](const AudioSource::OneShot* p) { return p->clip == shot.clip; });
        if (same == picked.end())
            picked.push_back(&shot);
        else if (shot.volume > (*same)->volume)
            *same = &shot;
    }
    return picked;
}

void DesktopAudio::Follow(AudioSource& src, Watched& w, double now) {
    // Checked before the pause and stop cases, so a new Play() restarts the clip whatever else
    // happened. Several plays since the last call make one start.
    if (src.plays() > w.plays) {
        Halt(w.main);
        w.main = Start(src.clip, src.pitch, src.volume, src.loop);
    } else if (src.isPaused() && Owns(w.main)) {
        Mix_Pause(w.main.channel);  // held where it is, to go on from there
    } else if (!paused_ && src.isPlaying() && Owns(w.main) && Mix_Paused(w.main.channel)) {
        Mix_Resume(w.main.channel);
    } else if (!src.isPlaying() && Owns(w.main)) {
        // The engine ends a clip when its time runs out; a clip it ended early (Stop, or the
        // source hidden, which stops it) is back at time 0.
        if (src.loop || src.time() == 0) Halt(w.main);
    }
    // Set again on each call, so a change to the source's volume or the player's setting is heard
    // while the clip runs.
    if (Owns(w.main)) Mix_Volume(w.main.channel, MixVolume(src.volume * PlayerVolume(src.loop)));
    // Remembered even if Start failed, so a sound that could not play is not tried again every
    // frame.
    w.plays = src.plays();

    std::erase_if(w.shots, [&](const Voice& v) { return !Owns(v); });
    if (src.playingOneShots() == 0) {
        // Stop() ends one-shots too. Ones that ran out on the engine's clock end here on their own.
        for (Voice& v : w.shots)
            if (v.endsAt - now > 0.1) Halt(v);
        std::erase_if(w.shots, [](const Voice& v) { return v.channel < 0; });
    }
    for (const AudioSource::OneShot* shot : FreshOneShots(src, w.oneShots)) {
        Voice v = Start(shot->clip, src.pitch, shot->volume, false);
        if (v.channel >= 0) w.shots.push_back(v);
    }
    w.oneShots = src.oneShots();
}

void DesktopAudio::Sync(Scene* scene) {
    // While paused nothing new starts; the sources' counters tell what to catch up on afterwards.
    if (!open_ || paused_) return;
    const double now = Time::realTime;
    for (auto it = watched_.begin(); it != watched_.end();) {
        // The map's key may point to a destroyed source, so only the weak token is asked and the
        // key is not dereferenced. This pass runs before the null check on the scene, so sounds
        // end even when no scene is left.
        if (it->second.alive.expired()) {
            Halt(it->second.main);
            for (Voice& v : it->second.shots) Halt(v);
            it = watched_.erase(it);
        } else {
            ++it;
        }
    }
    if (!scene) return;
    for (AudioSource* src : scene->FindComponents<AudioSource>(true)) {
        const std::weak_ptr<void> token = src->AliveToken();
        auto [it, added] = watched_.try_emplace(src);
        Watched& w = it->second;
        if (!added && !SameObject(w.alive, token)) {
            // A new source where a destroyed one lived: its sounds were halted above.
            w = Watched{};
        }
        w.alive = token;
        Follow(*src, w, now);
    }
}

}  // namespace sg::desktop
