#pragma once
// Reward particles (coins, gems, stars) that burst out and fly to a label, raising it bit by
// bit as they arrive, so the label ends at exactly the reward when the last one lands.
#include <functional>
#include <vector>

#include "platform/particles/particle_system.h"
#include "widgets/counter_label.h"

namespace sc {

class CollectableParticles : public Behaviour {
public:
    struct Plan {
        std::vector<ParticleBurst> bursts;
        int total = 0;  // particles the bursts emit
    };
    // The bursts for `requested` particles (at most 70), 0.11 s apart.
    static Plan PlanBursts(int requested);

    CounterLabel* labelToUpdate = nullptr;
    ParticleSystem* particles = nullptr;
    // Where the particles fly (the label's icon when not set).
    Transform* flyTarget = nullptr;
    std::function<void()> callback;
    int animatedValue = 0;
    int totalValue = 0;
    int lastParticleCount = 0;
    int maxParticleCount = 0;
    // Seconds a particle spreads out before it heads for the label.
    float flyDelay = 0.35f;

    void Play(int total, std::function<void()> onDone);
    void Stop();
    bool isPlaying() const { return _playing; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Raises the label by the share of particles that have arrived since the last count.
    void CountArrivals();
    bool _playing = false;
};

}  // namespace sc
