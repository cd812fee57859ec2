/*
 * Turns a button press into a proposed language id and announces it through an event, changing no
 * setting itself.
 */
#include "localization/language_panel.h"

#include "localization/localization_manager.h"
#include "persistence/global_settings.h"

namespace sc {

int LanguagePanel::CandidateLanguageId(int current, int side, int languageCount) {
    // With 12 languages, 11 + 1 wraps to 0 and 0 - 1 wraps to 11.
    int candidate = current + side;
    if (candidate >= languageCount) candidate = 0;
    if (candidate < 0) candidate = languageCount - 1;
    return candidate;
}

void LanguagePanel::OnLanguageButtonPressed(int side) {
    const int count = LocalizationManager::LanguageCount();
    if (count <= 0) return;
    const int current = GlobalSettings::LANGUAGE_ID;
    const int candidate = CandidateLanguageId(current, side, count);
    if (candidate != current) OnLanguageChaned.Invoke(candidate);
}

}  // namespace sc
