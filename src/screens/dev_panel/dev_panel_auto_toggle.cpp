/*
 * Fills one switch row with its title, value and callback, skipping a missing label or toggle.
 */
#include "screens/dev_panel/dev_panel_auto_toggle.h"

namespace sc {

void AutoToggle::Init(const std::string& title, bool value, std::function<void(bool)> action) {
    if (titleText) titleText->SetText(title);
    if (!toggle) return;
    // Cleared first, so a repeated Init replaces the old action instead of adding to it.
    toggle->onValueChanged.RemoveAllListeners();
    toggle->SetIsOnWithoutNotify(value);
    if (action) toggle->onValueChanged.AddListener(std::move(action));
}

}  // namespace sc
