/*
 * Swaps in the reaction's picture, starts the burst, then compares particle counts each frame to
 * time the cue.
 */
#include "playfield/emoji_particles.h"

#include "audio/haptic_and_sound_manager.h"

namespace sc {

void EmojiParticles::Play(int reaction) {
    if (!particles) return;
    if (reaction >= 0 && reaction < static_cast<int>(emojiMaterials.size()))
        particles->main().texture = emojiMaterials[reaction];
    lastParticleCount = particles->particleCount();
    particles->Play();
}

void EmojiParticles::LateUpdate() {
    if (!particles || !particles->isPlaying()) return;
    const int count = particles->particleCount();
    // Several faces born in one frame give one cue; a falling count gives none.
    if (count > lastParticleCount) HapticAndSoundManager::EmojiParticle();
    lastParticleCount = count;
}

}  // namespace sc
