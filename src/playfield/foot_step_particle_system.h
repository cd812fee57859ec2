#pragma once
// The puffs of dust and blades of grass under a walking rabbit's feet.
#include <vector>

#include "platform/particles/particle_system.h"

namespace sc {

class FootStepParticleSystem : public Behaviour {
public:
    ParticleSystem* dust = nullptr;
    ParticleSystem* grass = nullptr;

    // Both only while rabbit step dust is switched on.
    void Play();
    void Stop();
    // Every renderer below it.
    void SetSortingOrder(int order);
};

}  // namespace sc
