/*
 * Shows one quest as a title, a count and a bar, and animates the progress made since the cell
 * last showed it. SetData compares the quest with the copy it kept: for the same task the count
 * runs on from _shownProgress, for another it starts at 0. The tweens carry the cell's tag, and
 * the next SetData, a disable or a destroy kills them.
 */
#include "screens/popups/quest_cell_view.h"

#include <cmath>
#include <memory>

#include "localization/localization_manager.h"
#include "progression/quest_manager.h"
#include "widgets/progress_bar.h"

namespace sc {

void QuestCellView::Awake() {
    _group = GetComponent<CanvasGroup>();
    if (!_group) _group = gameObject()->AddComponent<CanvasGroup>();
}

void QuestCellView::OnDisable() { Tweens::Kill(Tag()); }
void QuestCellView::OnDestroy() { Tweens::Kill(Tag()); }

void QuestCellView::SetAlpha(float alpha) {
    // Also works before Awake, which then finds this group instead of adding one.
    if (!_group) _group = gameObject()->AddComponent<CanvasGroup>();
    _group->alpha = alpha;
}

float QuestCellView::alpha() const { return _group ? _group->alpha : 1.0f; }

float QuestCellView::Fraction(int p) const {
    const int goal = _quest ? _quest->goal : 0;
    // The 0.001 keeps a goal of 0, or no quest, from dividing by zero; 5 of 10 gives 0.49995.
    return static_cast<float>(p) / (static_cast<float>(goal) + 0.001f);
}

float QuestCellView::SetData(const QuestData* quest, float delay) {
    Tweens::Kill(Tag());
    // A new set can reuse the old tasks' storage: the task itself tells them apart.
    const bool same = quest && quest == _quest && quest->id == _questCopy.id &&
                      quest->goal == _questCopy.goal && quest->locationId == _questCopy.locationId &&
                      quest->ingredientId == _questCopy.ingredientId && quest->progress >= _shownProgress;
    // Progress that has dropped counts as a new task too: with 5 shown and 2 reported, the count
    // starts again from 0.
    if (!same) _shownProgress = 0;
    // The count tween reads the goal through this pointer later, so the quest has to stay alive
    // until the tweens end or are killed.
    _quest = quest;
    if (quest) _questCopy = *quest;
    if (!quest) {
        if (titleText) titleText->SetText("");
        if (progressText) progressText->SetText("");
        return delay;
    }
    if (titleText) titleText->SetText(QuestManager::GetTaskText(*quest));
    ShowProgressText(_shownProgress);
    if (progressBar) progressBar->SetAmount(Fraction(_shownProgress));

    const int from = _shownProgress;
    const int to = quest->progress;
    // The count takes longer the larger the gained share of the goal: 0 to 10 of 10 takes about
    // 2.3 s, 0 to 6 about 1 s, while 0 to 3 falls just below 0 and is set in one step.
    const float d = static_cast<float>(to - from) / (static_cast<float>(quest->goal) + 0.001f) / 0.3f - 1.0f;
    Handle<QuestCellView> self(this);
    const float target = Fraction(to);
    Tweens::DelayedCall(delay, [self, target] {
        if (self && self->progressBar) self->progressBar->UpdateAmount(target, true);
    }).SetId(Tag());
    if (d <= 0) {
        Tweens::DelayedCall(delay, [self, to] {
            if (!self) return;
            self->_shownProgress = to;
            self->ShowProgressText(to);
        }).SetId(Tag());
    } else {
        // Shared by the getter and the setter, which both outlive this call.
        auto count = std::make_shared<float>(static_cast<float>(from));
        Tweens::To([count] { return *count; },
                   [self, count](float v) {
                       *count = v;
                       if (!self) return;
                       // Rounded down, so a number appears only once it is reached. Storing it at
                       // each step lets a later SetData go on from the number on screen if this
                       // tween is killed halfway.
                       const int shown = static_cast<int>(std::floor(v));
                       self->_shownProgress = shown;
                       self->ShowProgressText(shown);
                   },
                   static_cast<float>(to), d)
            .SetEase(Ease::OutSine)
            .SetDelay(delay)
            .SetId(Tag());
    }
    return d + delay;
}

void QuestCellView::ShowProgressText(int p) {
    if (!_quest) return;
    const int goal = _quest->goal;
    if (progressText) {
        if (p < goal)
            progressText->SetText(std::to_string(p) + " / " + std::to_string(goal));
        else
            LocalizationManager::SetLocalizedText(progressText, "completed");
    }
    if (progressBar) progressBar->SetColorScheme(p >= goal ? 1 : 0);
}

// Leaves _shownProgress as it is, so a later SetData for the same quest still counts from the
// number stored there.
void QuestCellView::SetProgress(int p) {
    ShowProgressText(p);
    if (progressBar && _quest) progressBar->UpdateAmount(Fraction(p), true);
}

}  // namespace sc
