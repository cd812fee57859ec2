/*
 * Turns a level and a fill amount into a label, a filled bar and a knob that dims near the label.
 * UpdateAmount hands the base class the fill and a callback that sets the text, and remembers
 * level, amount and completion. UpdateByParticle adds to the remembered amount, and
 * UpdateLocalizedText redraws the label from the remembered values.
 */
#include "screens/top_bar/level_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "localization/localization_manager.h"
#include "progression/account.h"

namespace sc {

// Completion is tested first, so a full bar at the last level does not read as a boss. Levels
// count from 0: level 3 shows as 4.
std::string LevelProgressBar::TextFor(int level, float amount, bool isCompleted) {
    if (isCompleted) return LocalizationManager::GetLocalizedValue("completed");
    if (amount == 1.0f) return LocalizationManager::GetLocalizedValue("boss");
    return LocalizationManager::GetLocalizedValue("level") + " " + std::to_string(level + 1);
}

void LevelProgressBar::SetText(int level, float amount, bool isCompleted) {
    if (!text) return;
    text->SetText(TextFor(level, amount, isCompleted));
    LocalizationManager::SetLocalizedFont(text);
    KeepLabelClear();
}

void LevelProgressBar::SetAmount(float amount) {
    ProgressBar::SetAmount(amount);
    KeepLabelClear();
}

void LevelProgressBar::KeepLabelClear() {
    if (!edge || !text || text->text().empty()) return;
    // Both are children of the bar: their local x are comparable.
    const float gap = std::abs(edge->transform()->localPosition().x - text->transform()->localPosition().x) -
                      edge->rectTransform()->rect().width * 0.5f - text->renderedWidth() * 0.5f;
    constexpr float kFade = 24;  // canvas units over which the knob fades as it nears the label
    // The gap is the distance between centres less both half widths. Centres 72 apart with a knob
    // 20 wide and a label 100 wide leave 12, so the alpha is 12 / 24 = 0.5; an overlap gives a
    // negative gap and hides the knob.
    edge->color.a = std::clamp(gap / kFade, 0.0f, 1.0f);
}

void LevelProgressBar::UpdateAmount(int level, float amount, bool withAnimation) {
    const bool completed = level > 9;
    Handle<LevelProgressBar> self(this);
    auto setText = [self, level, amount, completed] {
        if (self) self->SetText(level, amount, completed);
    };
    if (withAnimation && level > _previousLevel) {
        if (level < 10) {
            SetAmount(0);
            ProgressBar::UpdateAmount(amount, true, setText);
        } else {
            SetText(level, amount, completed);
        }
        // Listeners run before the fields below are updated, so previousLevel() still gives them
        // the old level.
        OnNewLevelAnimationCompleted.Invoke();
    } else {
        ProgressBar::UpdateAmount(amount, withAnimation, setText);
    }
    _previousLevel = level;
    _previousAmount = amount;
    _previousIsCompleted = completed;
}

void LevelProgressBar::UpdateByParticle(int value) {
    float need = 0;
    if (Account* account = Account::Instance())
        need = static_cast<float>(account->ExperienceToGetLevel(account->LocationId(), _previousLevel));
    // Experience becomes a share of the level: 5 points of 50 needed add 0.1. Without an account
    // or a positive need the step is 0.
    const float step = need > 0 ? static_cast<float>(value) / need : 0.0f;
    UpdateAmount(_previousLevel, _previousAmount + step, true);
}

void LevelProgressBar::UpdateLocalizedText() {
    SetText(_previousLevel, _previousAmount, _previousIsCompleted);
}

}  // namespace sc
