#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace sg {

SG_REGISTER(ParticleSystem) {
    r.Field("playOnAwake", &ParticleSystem::playOnAwake);
    r.Field("duration", &ParticleSystem::duration);
    r.Field("loop", &ParticleSystem::loop);
    r.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
    r.Field("startColor", &ParticleSystem::startColor);
    r.Op("Play", &ParticleSystem::Play);
    r.Op("Stop", &ParticleSystem::Stop);
    r.Getter("isPlaying", &ParticleSystem::isPlaying);
    r.Getter("time", &ParticleSystem::time);
    r.Getter("plays", &ParticleSystem::plays);
}

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) {
        Log::Write("particles: Play on " + gameObject().Path() + ", which is hidden or disabled");
        return;
    }
    if (!(duration > 0) && loop) {
        Log::Write("particles: " + gameObject().Path() + " loops with duration " + std::to_string(duration) +
                   "; it plays until stopped");
    }
    playing_ = true;
    time_ = 0;
    ++plays_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime * std::max(simulationSpeed, 0.0f);
    if (!(duration > 0)) {
        // No length: a one-off run ends in its first frame, a looping one stays at its start.
        if (loop)
            time_ = 0;
        else
            playing_ = false;
        return;
    }
    if (time_ < duration) return;
    if (loop) {
        time_ = std::fmod(time_, duration);
    } else {
        time_ = duration;
        playing_ = false;
    }
}

}  // namespace sg
