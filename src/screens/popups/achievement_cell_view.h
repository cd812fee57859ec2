#pragma once
// One row of the achievement list: its name and what it asks, a bar with "progress / goal", and
// a tick once it is unlocked. A mastery stays hidden until its place is discovered.
#include "persistence/achievement_data.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace sc {

class ProgressBar;

class AchievementCellView : public Behaviour {
public:
    Text* nameText = nullptr;
    Text* descriptionText = nullptr;
    ProgressBar* progressBar = nullptr;
    Text* progressText = nullptr;
    Image* unlockedMark = nullptr;
    Image* icon = nullptr;
    Image* badge = nullptr;  // the mark of its kind over the medallion (may be absent)
    static constexpr Color kUnlockedTextColor{0.13f, 0.27f, 0.08f, 1};
    Image* back = nullptr;

    void SetData(const AchievementData& achievement, bool isHidden);

    int achievementId() const { return _id; }
    bool isUnlocked() const { return _unlocked; }
    bool isHidden() const { return _hidden; }

private:
    int _id = AchievementData::NON_INITIALIZED_ID;
    bool _unlocked = false;
    bool _hidden = false;
};

}  // namespace sc
