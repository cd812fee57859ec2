#include "session/reward_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sc {

RewardData::RewardData(const ResultData& result, int accountLevel)
    : comboPoints(result.comboPoints), sessionType(result.sessionType), bonusType(result.bonusType) {
    if (result.sessionType == GameSettings::Type::Boss) {
        // Won or lost, a boss fight pays by level and gives no experience.
        experience = 0;
        softCurrency = static_cast<int>(
            std::min<long long>(1000LL * (accountLevel + 1) + result.softCurrency, INT32_MAX));
        hardCurrency = static_cast<int>(
            std::min<long long>(static_cast<long long>(result.hardCurrency) + accountLevel + 1, INT32_MAX));
    } else {
        const float factor = result.bonusType == GameSettings::BonusType::HugeBurger ? 0.5f : 1.5f;
        experience = static_cast<int>(std::ceil(factor * static_cast<float>(result.successfulCount)));
        // Far beyond any day's pay, but never wrapping round.
        softCurrency = static_cast<int>(std::min<long long>(
            static_cast<long long>(result.softCurrency) + 3LL * result.successfulCount, INT32_MAX));
        hardCurrency = result.hardCurrency;
    }
}

}  // namespace sc
