/*
 * Starts and stops the dust and grass emitters together behind one global switch, tolerates either
 * being absent, and gives one drawing order to the renderers beneath the object.
 */
#include "playfield/foot_step_particle_system.h"

#include "persistence/global_settings.h"

namespace sc {

void FootStepParticleSystem::Play() {
    if (!GlobalSettings::IS_RABBIT_STEP_DUST_ENABLED) return;
    if (dust) dust->Play();
    if (grass) grass->Play();
}

void FootStepParticleSystem::Stop() {
    if (!GlobalSettings::IS_RABBIT_STEP_DUST_ENABLED) return;
    if (dust) dust->Stop();
    if (grass) grass->Stop();
}

void FootStepParticleSystem::SetSortingOrder(int order) {
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) r->sortingOrder = order;
}

}  // namespace sc
