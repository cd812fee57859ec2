#include "localization/language_panel.h"

#include <algorithm>

#include "localization/localization_manager.h"
#include "persistence/global_settings.h"

namespace sc {

int LanguagePanel::CandidateLanguageId(int current, int side, int languageCount) {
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
    if (candidate != current) RaiseOnLanguageChaned(candidate);
}

int LanguagePanel::AddOnLanguageChaned(Listener listener) {
    const int handle = _nextHandle++;
    _onLanguageChaned.emplace_back(handle, std::move(listener));
    return handle;
}

void LanguagePanel::RemoveOnLanguageChaned(int handle) {
    std::erase_if(_onLanguageChaned, [handle](const auto& entry) { return entry.first == handle; });
}

void LanguagePanel::RaiseOnLanguageChaned(int languageId) {
    // A listener may add or remove listeners while it runs.
    const auto listeners = _onLanguageChaned;
    for (const auto& [handle, listener] : listeners)
        if (listener) listener(languageId);
}

}  // namespace sc
