#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"

namespace sg {

// A burst or stream of particles (dust, sparks, smoke, fire, trails) at its object. The engine
// keeps the playback state and simulates every particle, headless too, so tests can count them
// and read where they are; the desktop window draws each live particle as a soft round dot that
// faces the camera.
//
// A run lasts duration seconds of game time (times simulationSpeed), or repeats until stopped
// when it loops. While it plays it emits rateOverTime particles a second and, at the start of the
// run and of every repeat, burstCount at once. A system with neither (the defaults) emits nothing
// and only keeps its playback state. Particles already out live to the end of their lifetime when
// the run ends; hiding the object or Stop() clears them.
//
// With playOnAwake it starts from the beginning each time the component is enabled or its object
// shown; hiding the object or disabling the component stops it.
//
// Sizes, speeds and gravity are in world units; the object's scale does not change them. The
// particles' randomness (directions, spawn points) comes from the system's own generator, seeded
// from randomSeed, the object's path and the run number, so a run looks the same every time the
// game is played with the same inputs and never draws from the game's Random stream.
class ParticleSystem : public Component {
    SG_COMPONENT(ParticleSystem)
  public:
    bool playOnAwake = true;
    float duration = 5.0f;  // seconds of one run
    bool loop = false;
    float simulationSpeed = 1.0f;       // below 0 counts as 0
    Color startColor = Color::White();  // the colour each particle is born with (alpha too)

    // Emission.
    float rateOverTime = 0;   // particles a second while the run lasts; below 0 counts as 0
    int burstCount = 0;       // particles at once when a run (or a repeat of a looping one) starts
    int maxParticles = 1000;  // live at once; emission beyond it is left out
    // Each particle's shape at birth.
    float startLifetime = 1.0f;  // seconds; a particle with none left is gone
    float startSpeed = 1.0f;     // units a second along its direction
    float startSize = 0.5f;      // diameter in world units
    // Particles leave along `direction` (in the object's own axes; zero means up), spread at
    // random over a cone of this half-angle in degrees: 0 a straight line, 90 a half sphere, 180
    // every way.
    Vec3 direction = Vec3::Up();
    float spreadAngle = 25.0f;
    float emitRadius = 0;  // born at random inside a ball of this radius about the object
    // Over its life a particle's size goes linearly from startSize to startSize * sizeOverLifetime,
    // and its colour from startColor to startColor times colorOverLifetime (per channel, alpha
    // included: {1,1,1,0} fades it out).
    float sizeOverLifetime = 1.0f;
    Color colorOverLifetime = Color::White();
    Vec3 gravity = Vec3::Zero();  // world-space acceleration, units/s² ({0,-9.8,0} falls, +y rises)
    // World space: particles stay where they were born when the object moves (trails, smoke from
    // a moving thing); those of one frame are laid along the object's move in it, so a fast trail
    // has no gaps (an object that jumps while playing leaves a line over the jump: Play() it again
    // after a jump). Local space: they move and turn with the object.
    bool worldSpace = false;
    // Additive blending brightens what is behind (fire, sparks, flashes); otherwise particles are
    // blended by their alpha (smoke, dust).
    bool additive = false;
    std::uint32_t randomSeed = 0;  // mixed into each run's seed; change it to vary look-alike systems

    // One live particle. Position and velocity are in world space for a world-space system, and
    // in the object's own frame (position and rotation, not scale) for a local one.
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;       // seconds since birth (of simulation time)
        float lifetime = 1;  // seconds it lives in all
        Color color;         // startColor when it was born
        float size = 0;      // startSize when it was born
        float Life() const { return lifetime > 0 ? age / lifetime : 1.0f; }  // 0 at birth, 1 at the end
    };

    // Starts from the beginning (again, if it is playing), clearing the particles out. A hidden or
    // disabled system gets a log line and does not start.
    void Play();
    // Ends the run and clears the particles.
    void Stop();
    // Ends the run but lets the particles out live their lifetime (a trail fading after a hit).
    void StopEmitting();
    bool isPlaying() const { return playing_; }
    // Seconds into the current run.
    float time() const { return time_; }
    // Runs started since the component was created (restarts on show included).
    int plays() const { return plays_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Every particle emitted since the component was created.
    int emitted() const { return emitted_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // What the window draws for a particle: where it is in the world, its size and its colour.
    Vec3 WorldPosition(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Advances the system by `seconds` of game time (before simulationSpeed): ages and moves
    // the particles, then emits. Update calls it with the frame time; benchmarks call it too.
    void Simulate(float seconds);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    float NextUnit();  // [0, 1) from the run's generator
    void Emit(int count, Vec3 fromPos, Vec3 toPos, Quat rotation, float step);
    void StartRun();

    bool playing_ = false;
    float time_ = 0;
    int plays_ = 0;
    int emitted_ = 0;
    float emitDebt_ = 0;  // fraction of a particle owed by the rate
    bool havePlace_ = false;
    Vec3 lastPosition_;  // where the object was at the end of the last step, for world-space trails
    std::uint64_t rng_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace sg
