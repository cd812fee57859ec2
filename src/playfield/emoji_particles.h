#pragma once
// The burst of little faces over a customer who leaves: one picture per reaction, and the
// emoji cue whenever new faces appear.
#include <string>
#include <vector>

#include "platform/particles/particle_system.h"

namespace sc {

class EmojiParticles : public Behaviour {
public:
    ParticleSystem* particles = nullptr;
    // One picture (art name) per reaction, by the reaction's number.
    std::vector<std::string> emojiMaterials;
    int lastParticleCount = 0;

    // An unknown reaction keeps the picture shown before.
    void Play(int reaction);

protected:
    void LateUpdate() override;
};

}  // namespace sc
