/*
 * Converts a day's result into currency and experience, with separate rules for boss fights and
 * other days.
 */
#include "session/reward_data.h"

#include <cmath>

namespace sc {

RewardData::RewardData(const ResultData& result, int accountLevel)
    : comboPoints(result.comboPoints), sessionType(result.sessionType), bonusType(result.bonusType) {
    if (result.sessionType == GameSettings::Type::Boss) {
        // Won or lost, a boss fight pays by level and gives no experience.
        experience = 0;
        // At level 4 this adds 5000 soft and 5 hard currency.
        softCurrency = 1000 * (accountLevel + 1) + result.softCurrency;
        hardCurrency = result.hardCurrency + accountLevel + 1;
    } else {
        const float factor = result.bonusType == GameSettings::BonusType::HugeBurger ? 0.5f : 1.5f;
        // Five successes give 8 experience, or 3 for HugeBurger, as fractions round up.
        experience = static_cast<int>(std::ceil(factor * static_cast<float>(result.successfulCount)));
        softCurrency = result.softCurrency + 3 * result.successfulCount;
        hardCurrency = result.hardCurrency;
    }
}

}  // namespace sc
