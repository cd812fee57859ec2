#pragma once
// Particle emitters as plain simulation data: emitters with a rate and timed bursts, start
// values, gravity, an emission shape, world or local simulation, and child systems that play
// along with their parent. The drawing side reads the live particles through CollectWorld.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"

namespace sc {

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const ParticleColor&) const = default;
};

// A value picked uniformly between min and max for every new particle.
struct ParticleRange {
    float min = 0, max = 0;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
    ParticleRange(float a, float b) : min(a), max(b) {}
    float Pick(RandomGenerator& rng) const { return min == max ? min : rng.Range(min, max); }
};

struct ParticleBurst {
    float time = 0;      // seconds into the system's duration
    int count = 1;       // particles per cycle
    int cycles = 1;      // how many times it fires
    float interval = 0;  // seconds between cycles
};

enum class ParticleShape { Circle, Cone, Box, Edge };
enum class ParticleSpace { Local, World };

// Where the system is: the owner's world position, rotation (degrees) and scale.
struct ParticlePlacement {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct ParticleSettings {
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    ParticleRange startLifetime = 5;
    ParticleRange startSpeed = 5;
    ParticleRange startSize = 1;
    ParticleRange startRotation = 0;    // degrees
    ParticleRange angularVelocity = 0;  // degrees per second
    ParticleColor startColor;
    ParticleColor startColor2;  // used with randomColor: a random mix of the two
    bool randomColor = false;
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards in the world
    float drag = 0;             // share of speed lost per second
    ParticleSpace space = ParticleSpace::Local;
    int maxParticles = 1000;

    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Emission shape in the system's frame; particles leave along +Y, spread by `angle`.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;  // circle and cone base radius, half length of an edge
    float angle = 25;  // cone half angle in degrees
    float boxWidth = 1, boxHeight = 1;
    float arc = 360;  // circle: directions within this arc, centred on +Y

    // Over the lifetime: size and alpha move linearly to these multiples.
    float endSizeMultiplier = 1;
    float endAlphaMultiplier = 1;

    // Drawing.
    std::string texture;  // a picture name (SVG art) or empty for a plain dot
    int sortingOrder = 0;
    std::string sortingLayer;
};

struct Particle {
    float x, y;    // in the system's frame (local) or the world
    float vx, vy;  // per second, same frame
    float rotation, angularVelocity;
    float size;
    ParticleColor color;
    float lifetime, age;
};

// One particle ready to draw, in world units.
struct DrawnParticle {
    float x, y, size, rotation;
    ParticleColor color;
    const ParticleSettings* settings;  // texture and sorting of its system
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = {}, std::string name = {});
    ParticleSettings main;
    std::string name;

    // Children play, stop, clear and simulate with their parent; `offset` places a child in
    // its parent's frame.
    ParticleEmitter& AddChild(ParticleSettings settings, std::string childName = {},
                              ParticlePlacement offset = {});
    std::size_t ChildCount() const { return _children.size(); }
    ParticleEmitter& Child(std::size_t i) { return *_children[i].system; }
    ParticleEmitter* FindChild(const std::string& childName);

    void SetPlacement(const ParticlePlacement& placement) { _placement = placement; }
    const ParticlePlacement& Placement() const { return _placement; }

    // Starts emitting from the beginning of the duration; a system already emitting goes on.
    void Play(bool withChildren = true);
    // Stops emitting; live particles fade out on their own unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits now, whether playing or not.
    void Emit(int count);

    // Playing: emitting, or particles of a played system still alive.
    bool IsPlaying(bool withChildren = true) const;
    bool IsEmitting() const { return _emitting; }
    // Live particles of this system (and its children when asked).
    int ParticleCount(bool withChildren = false) const;
    // Seconds into the current cycle of the duration.
    float Time() const { return _time; }

    // Advances time: emission, motion, ageing. Children follow.
    void Simulate(float seconds);

    // Called once when a played system has stopped emitting and its last particle is gone.
    std::function<void()> onStopped;

    const std::vector<Particle>& Particles() const { return _particles; }
    // For effects that steer their particles (rewards flying to a label). A particle whose
    // age reaches its lifetime goes on the next step.
    std::vector<Particle>& MutableParticles() {
        if (SelfIdle()) ++_wakes;  // the caller may add to an empty list
        return _particles;
    }
    // Appends the live particles of this system and its children in world units.
    void CollectWorld(std::vector<DrawnParticle>& out) const;

    void Seed(std::uint64_t seed) { _rng.Seed(seed); }

    // Counts the times any emitter went from idle (not playing, no particles) to busy. While it
    // stays the same, every emitter idle when last looked at is still idle, so the particle
    // phase need not look at idle systems again.
    static std::uint64_t Wakes() { return _wakes; }

private:
    struct ChildEntry {
        std::unique_ptr<ParticleEmitter> system;
        ParticlePlacement offset;
    };
    void Spawn(int count, float advance);
    void Integrate(Particle& p, float dt, float gx, float gy) const;
    void Emission(float dt);
    void CheckStopped();
    bool SelfIdle() const { return !_playing && _particles.empty(); }
    static inline std::uint64_t _wakes = 0;
    void ToWorld(float lx, float ly, float& wx, float& wy) const;
    ParticlePlacement ChildPlacement(const ChildEntry& c) const;

    std::vector<Particle> _particles;
    std::vector<ChildEntry> _children;
    ParticlePlacement _placement;
    RandomGenerator _rng;
    float _time = 0;  // time since Play, delay included, within the current loop
    float _rateCarry = 0;
    bool _emitting = false;
    bool _playing = false;
};

}  // namespace sc
