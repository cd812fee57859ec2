#pragma once
// Sparkles riding on a progress bar's moving edge while it fills, when the settings allow.
#include "platform/particles/particle_system.h"

namespace sc {

class ProgressBarParticles : public Behaviour {
public:
    ParticleSystem* particles = nullptr;
    void Play();
    void Stop();
    bool isPlaying() const { return particles && particles->isEmitting(); }

protected:
    void Awake() override;
};

}  // namespace sc
