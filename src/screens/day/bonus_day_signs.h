#pragma once
// The sign under the time bar that keeps saying what kind of day it is once the day banner has
// gone: the bonus rule (a huge burger, one button, ...) or the boss. Usual days show none.
#include <string>

#include "platform/tween/tween_tag.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "session/game_settings.h"

namespace sc {

class BonusDaySigns : public Behaviour {
public:
    Image* back = nullptr;
    Text* text = nullptr;
    Color bonusColor{0.96f, 0.58f, 0.18f, 1};
    Color bossColor{0.55f, 0.33f, 0.78f, 1};

    // The sign for the day, popping in after `delay`; hidden on usual days.
    void Show(GameSettings::Type type, GameSettings::BonusType bonusType, int ingredientDayIngredientId,
              float delay);
    void Hide(float delay);

    // The text the sign shows for a day (empty for a usual day).
    static std::string TextFor(GameSettings::Type type, GameSettings::BonusType bonusType,
                               int ingredientDayIngredientId);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID(), "_SIGN"); }
};

}  // namespace sc
