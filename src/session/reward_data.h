#pragma once
// What the account adds for a day (or for a quest).
#include "session/game_settings.h"
#include "session/result_data.h"

namespace sc {

class RewardData {
public:
    RewardData() = default;
    // A quest reward: exactly these four values.
    RewardData(int soft, int hard, int exp, int combo)
        : softCurrency(soft), hardCurrency(hard), experience(exp), comboPoints(combo) {}
    // The reward rules of a day. accountLevel is the level before the result is applied.
    RewardData(const ResultData& result, int accountLevel);

    int softCurrency = 0;
    int hardCurrency = 0;
    int experience = 0;
    int comboPoints = 0;
    GameSettings::Type sessionType = GameSettings::Type::Usual;
    GameSettings::BonusType bonusType = GameSettings::BonusType::None;
};

}  // namespace sc
