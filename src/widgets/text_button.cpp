/*
 * Sets the label to a literal string or by localization key; without a label nothing happens.
 */
#include "widgets/text_button.h"

#include "localization/localization_manager.h"

namespace sc {

void TextButton::SetText(const std::string& s) {
    if (text) text->SetText(s);
}

void TextButton::SetLocalizedText(const std::string& key) {
    if (text) LocalizationManager::SetLocalizedText(text, key);
}

}  // namespace sc
