#pragma once
// One task row of the quest popup: its text and a bar with "progress / goal" that counts up
// from what the row showed last time to where the task stands now.
#include "persistence/quest_data.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace sc {

class ProgressBar;

class QuestCellView : public Behaviour {
public:
    Text* titleText = nullptr;
    Text* progressText = nullptr;
    ProgressBar* progressBar = nullptr;

    // Fills the row and starts its count at `delay`; returns when the count ends.
    float SetData(const QuestData* quest, float delay);
    // Shows p: the text and colours at once, the bar glides there.
    void SetProgress(int p);
    void SetAlpha(float alpha);
    float alpha() const;

    int shownProgress() const { return _shownProgress; }
    const QuestData* quest() const { return _quest; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
    float Fraction(int p) const;
    void ShowProgressText(int p);

    const QuestData* _quest = nullptr;
    QuestData _questCopy;
    int _shownProgress = 0;
    CanvasGroup* _group = nullptr;
};

}  // namespace sc
