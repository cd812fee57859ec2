#pragma once
// The stored form of the account.
#include <array>
#include <cstdint>

namespace sc {

class AccountDataToSave {
public:
    static constexpr int LOCATION_COUNT = 5;

    std::int32_t softCurrency = 0;
    std::int32_t hardCurrency = 0;
    std::int32_t comboPoints = 0;
    std::array<std::int64_t, LOCATION_COUNT> experiencePoints{};
    std::array<std::int32_t, LOCATION_COUNT> levels{};
    std::array<std::int32_t, LOCATION_COUNT> dayNumbers{};
    std::int64_t globalExperiencePoints = 0;
    std::int32_t globalLevel = 0;
    std::int32_t featureSchemeIndex = 0;
    std::int32_t sessionsWithoutBonusLevel = 0;
    std::int32_t location = 0;
    float levelProgress = 0.0f;  // stored for readers of the file, not read back
    std::int32_t bonusLevelIndex = 0;

    bool operator==(const AccountDataToSave&) const = default;
};

}  // namespace sc
