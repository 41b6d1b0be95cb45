#pragma once
#include "platform/core/Color.h"
#include "platform/core/Engine.h"

namespace sg {

// A burst or stream of particles (dust, sparks, confetti) at its object. Headless builds keep the
// playback state only: it plays for duration seconds of game time, or until stopped when it
// loops.
//
// With playOnAwake it starts from the beginning each time the component is enabled or its object
// shown; hiding the object or disabling the component stops it.
class ParticleSystem : public Component {
    SG_COMPONENT(ParticleSystem)
  public:
    bool playOnAwake = true;
    float duration = 5.0f;  // seconds of one run
    bool loop = false;
    float simulationSpeed = 1.0f;       // below 0 counts as 0
    Color startColor = Color::White();  // the colour each particle is born with

    // Starts from the beginning (again, if it is playing). A hidden or disabled system gets a
    // log line and does not start.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current run.
    float time() const { return time_; }
    // Runs started since the component was created (restarts on show included).
    int plays() const { return plays_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    bool playing_ = false;
    float time_ = 0;
    int plays_ = 0;
};

}  // namespace sg
