#pragma once
#include <string>
#include <vector>

namespace sg::desktop {

// The game's sounds. There are no sound files: each clip is made at start-up from a short recipe
// (tone sweeps, square waves, noise bursts, each under an envelope that starts and ends at
// silence, so nothing clicks). The table of recipes is in ClipSynth.cpp.
struct SynthClip {
    std::string name;
    int sampleRate = 0;
    std::vector<float> samples;  // mono, -1..1
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// Every clip of the table at the given sample rate. The noise is seeded, so the sounds are the
// same on every run (and the game's own random numbers are left alone).
std::vector<SynthClip> SynthesizeClips(int sampleRate);
std::vector<std::string> SynthClipNames();

// A clip played faster or slower (pitch 2: twice as fast, an octave up), by linear resampling.
std::vector<float> Resample(const std::vector<float>& samples, float pitch);

}  // namespace sg::desktop
