/*
 * Looks up the key and fills the label on enable, on start or both, as the two flags say.
 */
#include "localization/localized_text.h"

#include "localization/localization_manager.h"

namespace sc {

void LocalizedText::UpdateLocalizedText() { LocalizationManager::SetLocalizedText(_label, key); }

void LocalizedText::OnEnable() {
    if (onEnable) UpdateLocalizedText();
}

void LocalizedText::Start() {
    if (onStart) UpdateLocalizedText();
}

}  // namespace sc
