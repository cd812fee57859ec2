/*
 * Pays out a reward as particles that fly to a label. Play turns the amount into timed bursts,
 * LateUpdate pulls the particles in and expires them on arrival, and Update notices the falling
 * live count and credits the label with a share. When the system stops, a last count runs before
 * the completion callback. _playing gates all of these steps.
 */
#include "widgets/collectable_particles.h"

#include <algorithm>
#include <cmath>

#include "audio/haptic_and_sound_manager.h"
#include "platform/core/time.h"

namespace sc {

// Small amounts get one particle per unit, with single ones at the start and end. From 13 up the
// middle is filled with coarser groups, so the total may differ from the request: 25 gives 2 + 3 +
// 20 + 3 + 2 = 30. Requests above 70 are planned as 70.
CollectableParticles::Plan CollectableParticles::PlanBursts(int requested) {
    constexpr float i = 0.11f;
    const int n = std::min(requested, 70);
    Plan plan;
    auto add = [&](float time, int count, int cycles = 1) {
        plan.bursts.push_back({time, count, cycles, i});
        plan.total += count * cycles;
    };
    switch (n) {
        case 1:
            add(0, 1);
            break;
        case 2:
            add(0, 1), add(i, 1);
            break;
        case 3:
        case 4:
        case 5:
            add(0, 1), add(i, n - 2), add(2 * i, 1);
            break;
        case 6:
            add(0, 1), add(i, 2), add(2 * i, 2), add(3 * i, 1);
            break;
        case 7:
            add(0, 1, 2), add(2 * i, 2), add(3 * i, 2), add(4 * i, 1);
            break;
        case 8:
            add(0, 1, 2), add(2 * i, 2), add(3 * i, 2), add(4 * i, 1, 2);
            break;
        case 9:
            add(0, 1, 2), add(2 * i, 3), add(3 * i, 2), add(4 * i, 1, 2);
            break;
        case 10:
            add(0, 1, 2), add(2 * i, 3), add(3 * i, 3), add(4 * i, 1, 2);
            break;
        case 11:
            add(0, 1, 2), add(2 * i, 2), add(3 * i, 3), add(4 * i, 2), add(5 * i, 1, 2);
            break;
        case 12:
            add(0, 1, 2), add(2 * i, 2), add(3 * i, 4), add(4 * i, 2), add(5 * i, 1, 2);
            break;
        default: {
            if (n < 13) break;
            add(0, 1, 2), add(2 * i, 3);
            const int r = (n - 10) % 10;
            int k = 3;
            if (n >= 50) {
                add(3 * i, (n - 10) / 3, 3);
                k = 6;
            } else {
                int m = (n - 10) / 10 + (r > 4 && n >= 20 ? 1 : 0);
                if (m > 0) {
                    add(3 * i, 10, m);
                    k = m + 3;
                } else if (r > 0) {
                    add(3 * i, r);
                    k = 4;
                }
            }
            add(static_cast<float>(k) * i, 3), add(static_cast<float>(k + 1) * i, 1, 2);
        }
    }
    return plan;
}

void CollectableParticles::Awake() {
    if (!particles) particles = GetComponent<ParticleSystem>();
}

void CollectableParticles::Play(int total, std::function<void()> onDone) {
    if (total <= 0) {
        if (onDone) onDone();
        return;
    }
    totalValue = total;
    callback = std::move(onDone);
    animatedValue = 0;
    lastParticleCount = 0;
    Plan plan = PlanBursts(total);
    // Shares are worked out from the planned count, not the requested one, so the label still
    // receives the exact amount when the two differ.
    maxParticleCount = plan.total;
    if (!particles) {
        // Nothing to show: the reward arrives at once.
        if (labelToUpdate) labelToUpdate->UpdateByParticle(totalValue);
        animatedValue = totalValue;
        if (callback) callback();
        return;
    }
    ParticleSettings& m = particles->main();
    m.bursts = plan.bursts;
    m.rateOverTime = 0;
    m.looping = false;
    m.space = ParticleSpace::World;
    float last = 0;
    for (const ParticleBurst& b : plan.bursts) last = std::max(last, b.time + b.interval * (b.cycles - 1));
    // Runs slightly past the last burst cycle so it still falls inside the duration; three bursts
    // ending at 0.22 s give 0.27 s.
    m.duration = last + 0.05f;
    m.maxParticles = std::max(m.maxParticles, plan.total);
    Handle<CollectableParticles> self(this);
    particles->onStopped = [self] {
        CollectableParticles* c = self.Get();
        if (!c || !c->_playing) return;
        // The last particle went in the particle step, after this frame's count.
        c->CountArrivals();
        c->_playing = false;
        if (c->callback) {
            // Called through a copy, because the callback may start another Play, which replaces
            // the stored function while it is running.
            auto cb = c->callback;
            cb();
        }
    };
    _playing = true;
    particles->Play();
}

void CollectableParticles::Stop() {
    // Cleared before stopping, so a stop notification neither credits the label nor runs the
    // callback.
    _playing = false;
    if (particles) particles->Stop(true, true);
}

void CollectableParticles::Update() {
    if (_playing) CountArrivals();
}

void CollectableParticles::CountArrivals() {
    if (!particles || maxParticleCount <= 0) return;
    const int live = particles->particleCount();
    if (live < lastParticleCount) {
        // The share comes from the running total, so rounding errors don't add up. For 100 units
        // over 70 particles, the first arrival gives 1.43 and credits 1, the second gives 2.86 and
        // credits 2; at zero live particles the share is the full 100.
        const double share = static_cast<double>(maxParticleCount - live) / maxParticleCount * totalValue;
        const int delta = static_cast<int>(std::nearbyint(share - animatedValue));
        if (labelToUpdate) labelToUpdate->UpdateByParticle(delta);
        animatedValue += delta;
        HapticAndSoundManager::CollectableParticle();
    }
    lastParticleCount = live;
}

void CollectableParticles::LateUpdate() {
    if (!_playing || !particles) return;
    Transform* target =
        flyTarget ? flyTarget : (labelToUpdate && labelToUpdate->icon ? labelToUpdate->icon : nullptr);
    if (!target && labelToUpdate) target = labelToUpdate->transform();
    if (!target) return;
    const Vector3 to = target->position();
    const float dt = Time::deltaTime();
    for (Particle& p : particles->emitter.MutableParticles()) {
        const float homing = p.age - flyDelay;
        if (homing <= 0) continue;
        // Gently at first, then faster: the reward is sucked into the label.
        const float rate = std::min(homing * 30.0f, 14.0f);
        const float k = 1.0f - std::exp(-rate * dt);
        // The launch speed fades by the same factor as the pull grows, so particles don't orbit or
        // overshoot the target.
        p.vx *= 1 - k;
        p.vy *= 1 - k;
        p.x += (to.x - p.x) * k;
        p.y += (to.y - p.y) * k;
        const float dx = to.x - p.x, dy = to.y - p.y;
        // Ageing a particle to its lifetime makes it expire, which CountArrivals sees as an
        // arrival. This happens within 0.1 units of the target, or after 2 s of homing so that a
        // moving target can't hold up the payout.
        if (dx * dx + dy * dy < 0.01f || homing > 2.0f) p.age = p.lifetime;
    }
}

}  // namespace sc
