/*
 * Simulates particles on the CPU from a seeded random sequence. Play() resets the run through
 * StartRun(), which seeds the generator and emits the first burst; Update() then calls Simulate(),
 * which moves the living particles, works out how many are due and has Emit() create them.
 * Particles are stored in world or object space depending on worldSpace, and WorldPosition() hides
 * the difference from readers. Stopping emission leaves the living particles to age out, while
 * Stop() clears them.
 */
#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace sg {
namespace {

constexpr int kParticleCeiling = 100000;  // maxParticles above this counts as this
constexpr int kBurstsPerStep = 4;         // repeats of a very short loop caught up in one step

// Spreads a small change of input over the whole result, so neighbouring seeds or play numbers
// start unrelated sequences.
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t HashText(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    // Reads the bytes as unsigned, so the hash does not depend on whether char is signed.
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

float NonNegative(float v) {
    return v > 0 ? v : 0.0f;  // NaN too
}

}  // namespace

SG_REGISTER(ParticleSystem) {
    r.Field("playOnAwake", &ParticleSystem::playOnAwake);
    r.Field("duration", &ParticleSystem::duration);
    r.Field("loop", &ParticleSystem::loop);
    r.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
    r.Field("startColor", &ParticleSystem::startColor);
    r.Field("rateOverTime", &ParticleSystem::rateOverTime);
    r.Field("burstCount", &ParticleSystem::burstCount);
    r.Field("maxParticles", &ParticleSystem::maxParticles);
    r.Field("startLifetime", &ParticleSystem::startLifetime);
    r.Field("startSpeed", &ParticleSystem::startSpeed);
    r.Field("startSize", &ParticleSystem::startSize);
    r.Field("direction", &ParticleSystem::direction);
    r.Field("spreadAngle", &ParticleSystem::spreadAngle);
    r.Field("emitRadius", &ParticleSystem::emitRadius);
    r.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    r.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    r.Field("gravity", &ParticleSystem::gravity);
    r.Field("worldSpace", &ParticleSystem::worldSpace);
    r.Field("additive", &ParticleSystem::additive);
    r.Field("randomSeed", &ParticleSystem::randomSeed);
    r.Op("Play", &ParticleSystem::Play);
    r.Op("Stop", &ParticleSystem::Stop);
    r.Op("StopEmitting", &ParticleSystem::StopEmitting);
    r.Getter("isPlaying", &ParticleSystem::isPlaying);
    r.Getter("time", &ParticleSystem::time);
    r.Getter("plays", &ParticleSystem::plays);
    r.Getter("particleCount", &ParticleSystem::particleCount);
    r.Getter("emitted", &ParticleSystem::emitted);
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
    // This is only a warning: the run still starts and counts as playing, and Emit() does the
    // refusing.
    if ((rateOverTime > 0 || burstCount > 0) && !(startLifetime > 0)) {
        Log::Write("particles: " + gameObject().Path() + " has lifetime " + std::to_string(startLifetime) +
                   "; it emits nothing");
    }
    playing_ = true;
    time_ = 0;
    // Must come before StartRun(), which mixes the play number into the seed.
    ++plays_;
    StartRun();
}

void ParticleSystem::StartRun() {
    particles_.clear();
    emitDebt_ = 0;
    // The same path, seed and play number repeat a run exactly, while each further play looks
    // different.
    rng_ =
        Mix(HashText(gameObject().Path()) ^ Mix(randomSeed) ^ Mix(static_cast<std::uint64_t>(plays_) << 32));
    const Vec3 here = gameObject().Position();
    lastPosition_ = here;
    havePlace_ = true;
    // A step of 0 gives the burst an age of 0, all of it at the object's present place.
    if (burstCount > 0) Emit(burstCount, here, here, gameObject().Rotation(), 0);
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0;
    particles_.clear();
    emitDebt_ = 0;
}

void ParticleSystem::StopEmitting() {
    playing_ = false;
    emitDebt_ = 0;
}

void ParticleSystem::OnEnable() {
    // Forgets the last place, so a move made while hidden does not draw a trail of births from the
    // old place to the new one.
    havePlace_ = false;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

float ParticleSystem::NextUnit() {
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to but not
    // including 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = NonNegative(seconds) * NonNegative(simulationSpeed);
    const GameObject& o = gameObject();
    const Vec3 here = o.Position();
    const Quat rotation = o.Rotation();
    const Vec3 from = havePlace_ ? lastPosition_ : here;
    // Recorded even when nothing is playing, so the path given to Emit() covers one step only.
    lastPosition_ = here;
    havePlace_ = true;

    // Living particles move before new ones are added, because Emit() already ages its own for
    // their part of the step.
    if (!particles_.empty()) {
        // Object-space particles need world gravity turned into the object's space, or it would
        // tilt with the object.
        const Vec3 g = worldSpace ? gravity : rotation.Inverse() * gravity;
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += g * dt;
            p.position += p.velocity * dt;
        }
        // Written as a negation so that a NaN age or lifetime also removes the particle.
        std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });
    }
    if (!playing_) return;

    // How long of this step the run emits for, and how many repeats of a loop begin in it.
    const float before = time_;
    float emitting = dt;
    int repeats = 0;
    time_ += dt;
    if (!(duration > 0)) {
        // No length: a one-off run ends in its first frame, a looping one stays at its start.
        if (loop) {
            time_ = 0;
        } else {
            // The burst from StartRun() has already come out, so only the steady rate is cut to
            // nothing.
            playing_ = false;
            emitting = 0;
        }
    } else if (time_ >= duration) {
        if (loop) {
            // With duration 0.5 and time 3.25 the ratio is 6.5, so 4 bursts follow and the time
            // wraps to 0.25. Limiting before the cast keeps a huge ratio within int.
            repeats = static_cast<int>(std::min(time_ / duration, static_cast<float>(kBurstsPerStep)));
            time_ = std::fmod(time_, duration);
        } else {
            // Emits only for what was left: from 0.9 of a duration of 1, a step of 0.3 emits for
            // 0.1. The lower bound covers a duration shortened during the run.
            emitting = std::max(duration - before, 0.0f);
            time_ = duration;
            playing_ = false;
        }
    }

    // Carries the fraction over: rate 10 with steps of 0.25 owes 2.5, so 2 are emitted now and 3
    // in the next step.
    emitDebt_ += NonNegative(rateOverTime) * emitting;
    const int fromRate = static_cast<int>(std::min(emitDebt_, static_cast<float>(kParticleCeiling)));
    // The debt is paid whether or not Emit() finds room, so particles refused by the cap do not
    // pile up for later.
    emitDebt_ -= static_cast<float>(fromRate);
    if (fromRate > 0) Emit(fromRate, from, here, rotation, dt);
    // Comes after the steady rate, which therefore gets the remaining room first.
    for (int i = 0; i < repeats && burstCount > 0; ++i) Emit(burstCount, here, here, rotation, 0);
}

void ParticleSystem::Emit(int count, Vec3 fromPos, Vec3 toPos, Quat rotation, float step) {
    if (!(startLifetime > 0)) return;
    const int cap = std::clamp(maxParticles, 0, kParticleCeiling);
    // Cuts the request to the free room; a cap lowered below the living count gives a negative
    // number and emits nothing.
    count = std::min(count, cap - particleCount());
    if (count <= 0) return;

    Vec3 axis = direction.Normalized();
    if (axis.SqrLength() == 0) axis = Vec3::Up();
    // The helper must not be parallel to the axis, or the cross product would vanish. An axis
    // pointing straight up uses Right.
    const Vec3 helper = std::abs(axis.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    const Vec3 side = Cross(helper, axis).Normalized(), other = Cross(axis, side);
    const float spread = std::isfinite(spreadAngle) ? std::clamp(spreadAngle, 0.0f, 180.0f) : 0.0f;
    const float minCos = std::cos(spread * kDeg2Rad);
    const float radius = NonNegative(emitRadius), speed = std::isfinite(startSpeed) ? startSpeed : 0.0f;
    const float size = NonNegative(startSize);

    // Each particle draws two random numbers, or five with an emit radius. Changing their number
    // or order changes how existing seeds look.
    for (int k = 0; k < count; ++k) {
        // Spread over the step: the k-th is born that far into it, along the object's path.
        const float born = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        // Picking the cosine evenly spreads directions evenly over the cone's cap instead of
        // crowding its axis. For a spread of 60 degrees, a draw of 0.5 gives 0.75, about 41
        // degrees.
        const float cosT = 1.0f - NextUnit() * (1.0f - minCos);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = 2 * kPi * NextUnit();
        const Vec3 dir = axis * cosT + (side * std::cos(phi) + other * std::sin(phi)) * sinT;
        Vec3 offset;
        if (radius > 0) {
            const float z = 2 * NextUnit() - 1, a = 2 * kPi * NextUnit();
            // The cube root fills the ball evenly by volume; without it births would crowd the
            // centre. A draw of 0.5 lands at about 0.79 of the radius.
            const float r = radius * std::cbrt(NextUnit()), ring = std::sqrt(std::max(0.0f, 1 - z * z));
            offset = Vec3{ring * std::cos(a), z, ring * std::sin(a)} * r;
        }
        Particle p;
        p.lifetime = startLifetime;
        p.color = startColor;
        p.size = size;
        // For two particles in a step of 0.1, born is 0.25 and 0.75, so their ages are 0.075 and
        // 0.025.
        p.age = step * (1.0f - born);
        if (worldSpace) {
            p.velocity = rotation * dir * speed;
            // Fixed in the world at birth, so the particle stays behind when the object moves on;
            // the other branch keeps it relative to the object.
            p.position = Lerp(fromPos, toPos, born) + offset;
        } else {
            p.velocity = dir * speed;
            p.position = offset;
        }
        // Catches up on the travel since birth, so a steady stream has no gaps between steps.
        p.position += p.velocity * p.age;
        // In a long step a particle may already have outlived its lifetime; it is not stored but
        // still counts as emitted.
        if (p.age < p.lifetime) particles_.push_back(p);
    }
    emitted_ += count;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (worldSpace) return p.position;
    const GameObject& o = gameObject();
    return o.Position() + o.Rotation() * p.position;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // Size 2 with sizeOverLifetime 0.5 gives 1.5 when Life() is 0.5.
    return NonNegative(p.size * Lerp(1.0f, sizeOverLifetime, p.Life()));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = Clamp01(p.Life());
    const Color& end = colorOverLifetime;
    // The end colour is a tint that multiplies the start: 0.8 with a tint of 0.5 gives 0.6 at t
    // 0.5.
    auto channel = [t](float start, float tint) { return Clamp01(start * (1 + (tint - 1) * t)); };
    return {channel(p.color.r, end.r), channel(p.color.g, end.g), channel(p.color.b, end.b),
            channel(p.color.a, end.a)};
}

}  // namespace sg
