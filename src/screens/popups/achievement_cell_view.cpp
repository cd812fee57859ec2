/*
 * Fills one achievement row from its data record and a hidden flag that the caller works out.
 * SetData remembers the id and both states for the getters, then sets texts, bar, tick and tints
 * anew, so a row can be filled again at any time; parts the scene left out are skipped.
 */
#include "screens/popups/achievement_cell_view.h"

#include "localization/localization_manager.h"
#include "widgets/progress_bar.h"

namespace sc {

namespace {
// Goes on searching behind the inserted text, so a replacement that contains the pattern, such as
// "299" by "1299", is not replaced again. The pattern must not be empty, or the loop would not
// end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

void AchievementCellView::SetData(const AchievementData& a, bool isHidden) {
    _id = a.id;
    _hidden = isHidden;
    _unlocked = a.IsCompleted();
    const std::string key = "achievement_" + std::to_string(a.id);
    if (nameText) {
        if (isHidden)
            nameText->SetText("???");
        else
            LocalizationManager::SetLocalizedText(nameText, key);
    }
    if (descriptionText) {
        std::string text =
            LocalizationManager::GetLocalizedValue(isHidden ? "achievement_hidden" : key + "_text");
        // The texts carry 299 where the goal belongs: with a goal of 50 it reads 50.
        ReplaceAll(text, "299", std::to_string(a.goal));
        descriptionText->SetText(text);
    }
    // Progress may run past the goal; 12 of 10 is shown as "10 / 10" with a full bar.
    const int shown = a.progress < a.goal ? a.progress : a.goal;
    if (progressText) {
        if (_unlocked)
            LocalizationManager::SetLocalizedText(progressText, "unlocked");
        else
            progressText->SetText(std::to_string(shown) + " / " + std::to_string(a.goal));
        // Dark on the light green of a full bar, white on the dark empty one.
        progressText->color = _unlocked ? kUnlockedTextColor : Color::white();
    }
    if (progressBar) {
        progressBar->SetColorScheme(_unlocked ? 1 : 0);
        // A goal of zero gives an empty bar instead of a division by zero.
        progressBar->SetAmount(a.goal > 0 ? static_cast<float>(shown) / static_cast<float>(a.goal) : 0.0f);
        progressBar->gameObject()->SetActive(!isHidden);
    }
    if (unlockedMark) unlockedMark->gameObject()->SetActive(_unlocked);
    // Still to earn: the medallion faded but recognisable; a secret one barely there.
    if (icon) icon->color = _unlocked ? Color::white() : Color{0.78f, 0.74f, 0.70f, isHidden ? 0.3f : 0.7f};
    if (badge) badge->color = icon ? icon->color : Color::white();
}

}  // namespace sc
