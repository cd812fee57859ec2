#pragma once
// The combo badge of the play screen with the reward badge beside it: the badge pops with every
// right tap in a run, shows 1 marked as failed when a run breaks, and the reward badge shows the
// coins or gems a combo step pays.
#include <optional>

#include "persistence/currency.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_tag.h"
#include "session/game_settings.h"
#include "widgets/temp_label.h"

namespace sc {

class ComboCanvasController : public Behaviour {
public:
    // The seconds between actions that still continue a combo (the day's rule).
    static constexpr float COMBO_TIME_THRESHOLD = 2.0f;

    TempLabel* comboLabel = nullptr;
    TempLabel* rewardLabel = nullptr;
    Sprite usualComboSprite, softSprite, hardSprite;
    Color usualRewardBackColor{0.98f, 0.78f, 0.35f, 1};
    Color bonusRewardBackColor{0.55f, 0.75f, 0.98f, 1};
    GameSettings::Type sessionType = GameSettings::Type::Usual;

    void SetSessionType(GameSettings::Type type);
    void UpdateComboRate(int comboRate, std::optional<Currency> reward);
    void UpdateRewardLabel(std::optional<Currency> reward);
    void KeepVisible();
    void SetIsFadingOutAllowed(bool isAllowed);

protected:
    void OnDestroy() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID(), "_COMBO"); }
};

}  // namespace sc
