/*
 * Simulates emitters as trees: a parent owns its children, places them and steps them after
 * itself. One step moves the live particles, drops the expired ones, turns elapsed time into
 * bursts and rate births, then descends into the children and checks whether the system has
 * finished. Births from both emission and direct requests go through Spawn, which fills in a
 * particle from the settings and the random stream. Local particles stay in the emitter's frame
 * until CollectWorld converts them, while world particles are converted once at birth. The
 * placement must therefore be current before a step or a direct emit.
 */
#include "platform/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sc {

namespace {
constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kGravity = 9.81f;
// A guard for absurd frame times (a debugger stop): never simulate more than this at once.
constexpr float kMaxStep = 1.0f;
}  // namespace

ParticleEmitter::ParticleEmitter(ParticleSettings settings, std::string systemName)
    : main(std::move(settings)), name(std::move(systemName)), _rng(Random::Generator().NextU64()) {}

ParticleEmitter& ParticleEmitter::AddChild(ParticleSettings settings, std::string childName,
                                           ParticlePlacement offset) {
    _children.push_back(
        {std::make_unique<ParticleEmitter>(std::move(settings), std::move(childName)), offset});
    // Seeds the child from the parent's stream, so seeding a parent before adding children makes
    // the whole tree repeatable. Seeding it afterwards does not reach children already added.
    _children.back().system->_rng.Seed(_rng.NextU64());
    return *_children.back().system;
}

// Searches depth first and leaves this emitter itself out: a match below an earlier child wins
// over a later sibling. Returns null when nothing matches.
ParticleEmitter* ParticleEmitter::FindChild(const std::string& childName) {
    for (auto& c : _children) {
        if (c.system->name == childName) return c.system.get();
        if (auto* deeper = c.system->FindChild(childName)) return deeper;
    }
    return nullptr;
}

void ParticleEmitter::Play(bool withChildren) {
    // Must come before _playing is set, because SelfIdle reads it and the wake would otherwise go
    // uncounted.
    if (SelfIdle()) ++_wakes;
    if (!_emitting) {
        _time = 0;
        _rateCarry = 0;
        _emitting = true;
        _playing = true;
    }
    if (withChildren)
        for (auto& c : _children) c.system->Play(true);
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
    if (withChildren)
        for (auto& c : _children) c.system->Stop(true, clear);
    // With no particles left the stop callback runs right here, inside Stop. Otherwise a later
    // Simulate or Clear finds the system finished.
    CheckStopped();
}

void ParticleEmitter::Clear(bool withChildren) {
    _particles.clear();
    if (withChildren)
        for (auto& c : _children) c.system->Clear(true);
    CheckStopped();
}

void ParticleEmitter::Emit(int count) { Spawn(count, 0.0f); }

bool ParticleEmitter::IsPlaying(bool withChildren) const {
    if (_playing) return true;
    if (withChildren)
        for (const auto& c : _children)
            if (c.system->IsPlaying(true)) return true;
    return false;
}

int ParticleEmitter::ParticleCount(bool withChildren) const {
    int n = int(_particles.size());
    if (withChildren)
        for (const auto& c : _children) n += c.system->ParticleCount(true);
    return n;
}

// _playing drops before the callback runs, so the callback fires once per play and may call Play
// again. Particles from Emit on a system that was never played end without a callback.
void ParticleEmitter::CheckStopped() {
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;
        if (onStopped) {
            auto callback = onStopped;  // the callback may replace itself
            callback();
        }
    }
}

// Scales, then rotates, then moves. With scale 2, rotation 90 and position (10, 0), the local
// point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
void ParticleEmitter::ToWorld(float lx, float ly, float& wx, float& wy) const {
    const float c = std::cos(_placement.rotation * kRad), s = std::sin(_placement.rotation * kRad);
    lx *= _placement.scaleX;
    ly *= _placement.scaleY;
    wx = _placement.x + lx * c - ly * s;
    wy = _placement.y + lx * s + ly * c;
}

// `advance` is how many seconds of the current frame remain after the birth; zero leaves the
// particle at its starting point.
void ParticleEmitter::Spawn(int count, float advance) {
    if (count > 0 && SelfIdle()) ++_wakes;
    const ParticleSettings& m = main;
    // Births over the cap are dropped, not postponed: with 990 alive and a maximum of 1000, a
    // burst of 30 adds 10. The inner max keeps the room from going negative if the list is already
    // over the cap.
    count = std::min(count, std::max(0, m.maxParticles - int(_particles.size())));
    const float gx = 0, gy = -kGravity * m.gravityModifier;
    for (int i = 0; i < count; ++i) {
        Particle p{};
        // Position and direction in the system's frame; +Y is "forward".
        float px = 0, py = 0, dir = 90.0f;
        switch (m.shape) {
            case ParticleShape::Circle: {
                float a = 90.0f + _rng.Range(-0.5f, 0.5f) * m.arc;
                // The square root spreads positions evenly over the disc's area; a plain uniform
                // radius would crowd them at the centre.
                float r = m.radius * std::sqrt(_rng.Value());
                px = r * std::cos(a * kRad);
                py = r * std::sin(a * kRad);
                dir = a;
                break;
            }
            case ParticleShape::Cone: {
                // One draw sets both position and direction, so particles fan outwards: with angle
                // 25, t = 1 starts at the right edge heading 65 degrees, and t = -1 at the left
                // edge heading 115.
                float t = _rng.Range(-1.0f, 1.0f);
                px = t * m.radius;
                dir = 90.0f - t * m.angle;
                break;
            }
            case ParticleShape::Box:
                px = _rng.Range(-0.5f, 0.5f) * m.boxWidth;
                py = _rng.Range(-0.5f, 0.5f) * m.boxHeight;
                break;
            case ParticleShape::Edge:
                px = _rng.Range(-1.0f, 1.0f) * m.radius;
                break;
        }
        const float speed = m.startSpeed.Pick(_rng);
        float vx = speed * std::cos(dir * kRad), vy = speed * std::sin(dir * kRad);
        p.rotation = m.startRotation.Pick(_rng);
        if (m.space == ParticleSpace::World) {
            // Born where the system is now, then independent of it.
            ToWorld(px, py, p.x, p.y);
            // Velocity is only rotated, so the placement's scale moves the birth point but leaves
            // the speed alone.
            const float c = std::cos(_placement.rotation * kRad), s = std::sin(_placement.rotation * kRad);
            float wvx = vx * c - vy * s, wvy = vx * s + vy * c;
            vx = wvx;
            vy = wvy;
            p.rotation += _placement.rotation;
        } else {
            p.x = px;
            p.y = py;
        }
        p.vx = vx;
        p.vy = vy;
        p.angularVelocity = m.angularVelocity.Pick(_rng);
        p.size = m.startSize.Pick(_rng);
        if (m.randomColor) {
            float t = _rng.Value();
            p.color = {m.startColor.r + (m.startColor2.r - m.startColor.r) * t,
                       m.startColor.g + (m.startColor2.g - m.startColor.g) * t,
                       m.startColor.b + (m.startColor2.b - m.startColor.b) * t,
                       m.startColor.a + (m.startColor2.a - m.startColor.a) * t};
        } else {
            p.color = m.startColor;
        }
        // The floor keeps the lifetime above zero, since CollectWorld divides by it.
        p.lifetime = std::max(0.001f, m.startLifetime.Pick(_rng));
        p.age = 0;
        if (advance > 0) {
            float lgx = gx, lgy = gy;
            // Local particles need world gravity turned into their frame, as in Simulate. At
            // rotation 90, (0, -9.81) becomes (-9.81, 0), which points down again once drawn.
            if (m.space == ParticleSpace::Local) {
                const float c = std::cos(-_placement.rotation * kRad),
                            s = std::sin(-_placement.rotation * kRad);
                lgx = gx * c - gy * s;
                lgy = gx * s + gy * c;
            }
            Integrate(p, advance, lgx, lgy);
        }
        // A particle that would already have expired within this frame is never added, matching
        // the expiry test in Simulate.
        if (p.age < p.lifetime) _particles.push_back(p);
    }
}

// Velocity is updated before position, so this step's gravity and drag already affect the move.
void ParticleEmitter::Integrate(Particle& p, float dt, float gx, float gy) const {
    p.age += dt;
    p.vx += gx * dt;
    p.vy += gy * dt;
    if (main.drag > 0) {
        // Clamped so that strong drag stops a particle instead of reversing it: drag 5 over 0.25 s
        // would give a factor of -0.25.
        float k = std::max(0.0f, 1.0f - main.drag * dt);
        p.vx *= k;
        p.vy *= k;
    }
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.rotation += p.angularVelocity * dt;
}

void ParticleEmitter::Emission(float dt) {
    const ParticleSettings& m = main;
    const float duration = std::max(0.001f, m.duration);
    float remaining = dt;
    // Cuts the frame at loop ends so each slice lies within one loop. With duration 5, no delay
    // and _time 4.9, a 0.2 s frame becomes 0.1 s up to the end and 0.1 s from the start of the
    // next loop.
    while (_emitting && remaining > 0) {
        // Negative while the start delay is still running.
        const float e0 = _time - m.startDelay;  // emission clock of this loop
        const float room = m.startDelay + duration - _time;
        const float step = std::min(remaining, room);
        const float e1 = e0 + step;
        if (e1 > 0) {
            const float from = std::max(0.0f, e0);
            for (const auto& b : m.bursts)
                for (int c = 0; c < std::max(1, b.cycles); ++c) {
                    const float tb = b.time + c * b.interval;
                    // The range includes its start and excludes its end, so a burst on the
                    // boundary of two slices fires once, in the later one. Bursts at or past the
                    // duration do not fire.
                    if (tb >= from && tb < e1 && tb < duration && (e0 >= 0 || tb >= 0))
                        Spawn(b.count, e1 - tb + (remaining - step));
                    if (tb >= e1) break;
                }
            if (m.rateOverTime > 0) {
                // Fractions of a particle carry over between frames: at 10 per second and 60
                // frames per second each frame adds about 0.17, giving a birth roughly every sixth
                // frame.
                _rateCarry += m.rateOverTime * (e1 - from);
                int n = int(_rateCarry);
                _rateCarry -= n;
                // Spread the rate's particles over the slice so a long frame does not clump them.
                for (int i = 0; i < n; ++i) Spawn(1, (e1 - from) * (i + 0.5f) / n + (remaining - step));
            }
        }
        _time += step;
        remaining -= step;
        // The small tolerance closes the loop even when rounding leaves _time a hair short of the
        // end.
        if (_time >= m.startDelay + duration - 1e-6f) {
            if (m.looping) {
                _time = m.startDelay;  // the delay only comes before the first loop
            } else {
                _emitting = false;
            }
        }
    }
}

void ParticleEmitter::Simulate(float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0)) return;
    seconds = std::min(seconds, kMaxStep);
    // Existing particles move first; new ones are born partway through the frame and move
    // only for the rest of it.
    float gx = 0, gy = -kGravity * main.gravityModifier;
    if (main.space == ParticleSpace::Local) {
        const float c = std::cos(-_placement.rotation * kRad), s = std::sin(-_placement.rotation * kRad);
        float lgx = gx * c - gy * s, lgy = gx * s + gy * c;
        gx = lgx;
        gy = lgy;
    }
    for (auto& p : _particles) Integrate(p, seconds, gx, gy);
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_emitting) Emission(seconds);
    for (auto& c : _children) {
        // Set on each step before the child runs, so a placement given to a child directly lasts
        // only until its parent's next step.
        c.system->SetPlacement(ChildPlacement(c));
        c.system->Simulate(seconds);
    }
    CheckStopped();
}

ParticlePlacement ParticleEmitter::ChildPlacement(const ChildEntry& c) const {
    ParticlePlacement p;
    ToWorld(c.offset.x, c.offset.y, p.x, p.y);
    p.rotation = _placement.rotation + c.offset.rotation;
    p.scaleX = _placement.scaleX * c.offset.scaleX;
    p.scaleY = _placement.scaleY * c.offset.scaleY;
    return p;
}

void ParticleEmitter::CollectWorld(std::vector<DrawnParticle>& out) const {
    // Quads have one size, so uneven scaling uses the geometric mean: scales 4 and 1 enlarge a
    // particle by 2.
    const float scale = std::sqrt(std::abs(_placement.scaleX * _placement.scaleY));
    for (const auto& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        DrawnParticle d;
        if (main.space == ParticleSpace::Local) {
            ToWorld(p.x, p.y, d.x, d.y);
            d.rotation = p.rotation + _placement.rotation;
            d.size = p.size * scale;
        } else {
            d.x = p.x;
            d.y = p.y;
            d.rotation = p.rotation;
            d.size = p.size;
        }
        // Linear over the life: with an end multiplier of 0, a particle halfway through is drawn
        // at half size.
        d.size *= 1.0f + (main.endSizeMultiplier - 1.0f) * t;
        d.color = p.color;
        d.color.a *= 1.0f + (main.endAlphaMultiplier - 1.0f) * t;
        // Points into this emitter, so the collected list must not outlive it.
        d.settings = &main;
        out.push_back(d);
    }
    for (const auto& c : _children) c.system->CollectWorld(out);
}

}  // namespace sc
