#include "widgets/progress_bar_particles.h"

#include "persistence/accessibility_settings.h"
#include "persistence/global_settings.h"

namespace sc {

void ProgressBarParticles::Awake() {
    if (!particles) particles = GetComponentInChildren<ParticleSystem>(true);
}

void ProgressBarParticles::Play() {
    // Sparkles blink: none while flashes are off.
    if (particles && GlobalSettings::IS_UI_PROGRESS_BAR_PARTICLES_ENABLED &&
        !AccessibilitySettings::noFlashes)
        particles->Play();
}

void ProgressBarParticles::Stop() {
    // Stopping is always allowed: sparkles started before the setting was switched off end too.
    if (particles) particles->Stop();
}

}  // namespace sc
