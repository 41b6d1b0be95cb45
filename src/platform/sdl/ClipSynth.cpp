/*
 * Synthesizes the game's sound clips from a table of recipes and resamples clips to other pitches.
 * For each recipe SynthesizeClips makes a Builder with a silent buffer, lets the recipe add its
 * voices, and takes the samples from Finish. Voices are summed into the same buffer, so they may
 * overlap and their sum may pass full scale; Finish brings the peak down once all are in. Times in
 * a recipe are seconds from the start of the clip, and whatever runs past the buffer is cut.
 */
#include "platform/sdl/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"

namespace sg::desktop {
namespace {

constexpr double kTau = 6.283185307179586;

// A small seeded noise source (xorshift), -1..1.
class Noise {
  public:
    // A xorshift state of 0 would stay 0 forever, so seed 0 is replaced by 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
    }

  private:
    uint32_t state_;
};

// Builds one clip sample by sample; phases are kept per voice so sweeps stay smooth.
class Builder {
  public:
    Builder(int rate, float seconds) : rate_(rate), out_(static_cast<size_t>(seconds * rate), 0.0f) {}

    int Rate() const { return rate_; }
    size_t Size() const { return out_.size(); }
    float Seconds(size_t i) const { return static_cast<float>(i) / rate_; }

    // Adds a tone from `start` for `length` seconds sweeping f0 to f1 (exponentially), shaped by
    // a fast attack and an exponential decay with time constant `decay` (0: held).
    // wave: 0 sine, 1 square (softened), 2 triangle.
    void Tone(float start, float length, float f0, float f1, float amp, float decay, int wave = 0) {
        // The phase is accumulated from step to step because the frequency changes; computing it
        // as frequency times time would bend the pitch of a sweep.
        double phase = 0;
        const size_t a = static_cast<size_t>(start * rate_);
        // The end is limited to the buffer; a voice starting beyond it leaves a at or above n and
        // adds nothing.
        const size_t n = std::min(out_.size(), a + static_cast<size_t>(length * rate_));
        for (size_t i = a; i < n; ++i) {
            const float t = static_cast<float>(i - a) / rate_;
            // Equal times give equal pitch ratios: a sweep from 1400 to 900 Hz passes about 1122
            // Hz halfway, not 1150. Both frequencies must be above 0.
            const float f = f0 * std::pow(f1 / f0, t / length);
            phase += kTau * f / rate_;
            const float s = std::sin(static_cast<float>(phase));
            float v = s;
            // tanh flattens the sine's peaks into a square with rounded edges, and the factor
            // holds it near 0.7.
            if (wave == 1) v = std::tanh(4 * s) * 0.7f;
            // asin turns the sine into straight ramps, scaled back to -1..1.
            if (wave == 2) v = static_cast<float>(2 / kPi * std::asin(s));
            out_[i] += v * amp * Envelope(t, length, decay);
        }
    }

    // Adds noise through a one-pole low-pass whose cutoff moves from c0 to c1 Hz.
    void NoiseBurst(float start, float length, float c0, float c1, float amp, float decay, uint32_t seed) {
        Noise noise(seed);
        float y = 0;
        const size_t a = static_cast<size_t>(start * rate_);
        const size_t n = std::min(out_.size(), a + static_cast<size_t>(length * rate_));
        for (size_t i = a; i < n; ++i) {
            const float t = static_cast<float>(i - a) / rate_;
            const float cutoff = c0 + (c1 - c0) * (t / length);
            // Share of the distance to the new noise value covered in one sample. At 48000 Hz a
            // 3000 Hz cutoff gives about 0.325; a lower cutoff gives less and so a duller sound.
            const float k = 1.0f - std::exp(static_cast<float>(-kTau * cutoff / rate_));
            y += k * (noise.Next() - y);
            out_[i] += y * amp * Envelope(t, length, decay);
        }
    }

    // Adds a tone whose pitch wobbles between f0 and f1 `rate` times a second (a siren).
    void Siren(float start, float length, float f0, float f1, float wobble, float amp) {
        double phase = 0;
        const size_t a = static_cast<size_t>(start * rate_);
        const size_t n = std::min(out_.size(), a + static_cast<size_t>(length * rate_));
        for (size_t i = a; i < n; ++i) {
            const float t = static_cast<float>(i - a) / rate_;
            // 1 - cos runs from 0 to 2 and back, so the pitch starts at f0, reaches f1 half a
            // wobble later and returns. The alarm, at 1.25 wobbles a second, rises from 620 to 940
            // Hz in 0.4 s.
            const float f = f0 + (f1 - f0) * 0.5f * (1 - std::cos(static_cast<float>(kTau) * wobble * t));
            phase += kTau * f / rate_;
            out_[i] += std::tanh(2 * std::sin(static_cast<float>(phase))) * amp * Envelope(t, length, 0);
        }
    }

    // Peak at most 0.9, a few milliseconds of fade at both ends (no clicks).
    std::vector<float> Finish() {
        float peak = 0;
        for (float v : out_) peak = std::max(peak, std::fabs(v));
        // The gain only ever lowers: a peak of 1.2 gives 0.75, while a clip peaking at 0.35 keeps
        // its level.
        const float gain = peak > 0.9f ? 0.9f / peak : 1.0f;
        // 4 ms at each end, but at most half the clip, so the two fades do not overlap. A fade of
        // 0 samples skips both divisions below.
        const size_t fade = std::min(out_.size() / 2, static_cast<size_t>(rate_ * 0.004f));
        for (size_t i = 0; i < out_.size(); ++i) {
            float g = gain;
            if (i < fade) g *= static_cast<float>(i) / fade;
            if (out_.size() - 1 - i < fade) g *= static_cast<float>(out_.size() - 1 - i) / fade;
            out_[i] *= g;
        }
        // Hands the buffer over without a copy, so the Builder is spent and Finish must be the
        // last call on it.
        return std::move(out_);
    }

  private:
    static float Envelope(float t, float length, float decay) {
        // Short voices spend at most a quarter of their length on the attack, and likewise on the
        // release.
        const float attack = std::min(0.005f, length * 0.25f);
        float e = t < attack ? t / attack : 1.0f;
        // The exponent stays 0 during the attack, so the decay starts from full level.
        if (decay > 0) e *= std::exp(-(t - std::min(t, attack)) / decay);
        const float release = std::min(0.01f, length * 0.25f);  // every voice ends at silence
        if (length - t < release) e *= std::max(0.0f, (length - t) / release);
        return e;
    }

    int rate_;
    std::vector<float> out_;
};

struct Recipe {
    const char* name;
    float seconds;
    std::function<void(Builder&)> make;
};

// The game's sounds.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"button", 0.08f, [](Builder& b) { b.Tone(0, 0.08f, 1400, 900, 0.6f, 0.025f); }},
        {"pop", 0.12f, [](Builder& b) { b.Tone(0, 0.12f, 300, 900, 0.6f, 0.04f); }},
        {"coin", 0.38f,
         [](Builder& b) {
             // The second note starts at 0.08 s, just as the first ends, and fills the clip to
             // 0.38 s.
             b.Tone(0, 0.08f, 988, 988, 0.35f, 0, 1);
             b.Tone(0.08f, 0.30f, 1319, 1319, 0.35f, 0.1f, 1);
         }},
        {"success", 0.62f,
         [](Builder& b) {
             // Notes start 0.1 s apart and last 0.12 s, so neighbours overlap slightly; the last
             // one rings until 0.62 s, the clip's end.
             const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
             for (int i = 0; i < 4; ++i)
                 b.Tone(i * 0.1f, i == 3 ? 0.32f : 0.12f, notes[i], notes[i], 0.45f, 0.12f, 2);
         }},
        {"failure", 0.75f,
         [](Builder& b) {
             b.Tone(0, 0.22f, 392, 370, 0.3f, 0, 1);
             b.Tone(0.22f, 0.53f, 330, 196, 0.3f, 0.3f, 1);
         }},
        {"explosion", 1.3f,
         [](Builder& b) {
             b.NoiseBurst(0, 1.3f, 3000, 200, 1.0f, 0.35f, 11);
             b.Tone(0, 0.9f, 70, 30, 0.8f, 0.3f);
         }},
        // The city-wide bombing: a long rolling blast with a deep rumble under it.
        {"blast", 1.9f,
         [](Builder& b) {
             b.NoiseBurst(0, 1.9f, 2500, 120, 0.8f, 0.6f, 13);
             b.Tone(0, 1.6f, 55, 25, 0.7f, 0.5f);
             // A second burst joins 0.3 s in; its own seed keeps it from repeating the first
             // burst's noise.
             b.NoiseBurst(0.3f, 0.9f, 4000, 300, 0.4f, 0.25f, 17);
         }},
        {"missile", 1.1f,
         [](Builder& b) {
             b.NoiseBurst(0, 1.1f, 600, 4000, 0.7f, 0, 23);
             b.Tone(0, 1.1f, 180, 520, 0.15f, 0, 2);
         }},
        {"gun", 0.18f,
         [](Builder& b) {
             b.NoiseBurst(0, 0.18f, 6000, 1500, 1.0f, 0.03f, 37);
             b.Tone(0, 0.12f, 160, 60, 0.7f, 0.03f);
         }},
        {"hit", 0.3f,
         [](Builder& b) {
             b.Tone(0, 0.3f, 520, 500, 0.3f, 0.08f, 2);
             b.Tone(0, 0.3f, 1370, 1340, 0.2f, 0.05f);
             b.NoiseBurst(0, 0.05f, 5000, 3000, 0.5f, 0.01f, 41);
         }},
        {"alarm", 1.6f, [](Builder& b) { b.Siren(0, 1.6f, 620, 940, 1.25f, 0.35f); }},
    };
    return recipes;
}

}  // namespace

std::vector<SynthClip> SynthesizeClips(int sampleRate) {
    std::vector<SynthClip> out;
    if (sampleRate <= 0) return out;
    for (const Recipe& r : Recipes()) {
        Builder b(sampleRate, r.seconds);
        r.make(b);
        out.push_back({r.name, sampleRate, b.Finish()});
    }
    return out;
}

std::vector<std::string> SynthClipNames() {
    std::vector<std::string> out;
    for (const Recipe& r : Recipes()) out.push_back(r.name);
    return out;
}

std::vector<float> Resample(const std::vector<float>& samples, float pitch) {
    // Written as a negation so that a NaN pitch is refused as well.
    if (!(pitch > 0) || samples.empty()) return {};
    // The last position read must not pass the last sample: 5 samples at pitch 2 give 3 outputs,
    // read at 0, 2 and 4.
    const size_t n = static_cast<size_t>(std::floor((samples.size() - 1) / static_cast<double>(pitch))) + 1;
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double pos = i * static_cast<double>(pitch);
        const size_t k = static_cast<size_t>(pos);
        const float f = static_cast<float>(pos - k);
        const float a = samples[std::min(k, samples.size() - 1)];
        // At the very end there is no next sample, so the last one is used for both sides.
        const float c = samples[std::min(k + 1, samples.size() - 1)];
        out[i] = a + (c - a) * f;
    }
    return out;
}

}  // namespace sg::desktop
