/*
 * Plays the child particle effect on enable if the setting allows it, and stops it on disable.
 */
#include "widgets/ui_sunshine_effect.h"

#include "persistence/global_settings.h"

namespace sc {

void UISunshineEffect::OnEnable() {
    if (_effect && GlobalSettings::IS_UI_SUNSHINE_ENABLED) _effect->Play();
}

void UISunshineEffect::OnDisable() {
    if (_effect) _effect->Stop();
}

}  // namespace sc
