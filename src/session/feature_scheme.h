#pragma once
// Which recipe-changing features a session may use.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/endless_queue.h"

namespace sc {

class FeatureScheme {
public:
    enum class Feature { MULTIPLY = 0, REMOVE = 1, SKINNED = 2, REPLACE = 3, HIDDEN = 4, ADD = 5 };
    static constexpr int FEATURE_COUNT = 6;

    FeatureScheme() { IsFeatureActive.fill(false); }
    explicit FeatureScheme(const std::vector<Feature>& active);
    explicit FeatureScheme(const std::vector<bool>& flags);
    // A flag is active when its byte is exactly 1.
    explicit FeatureScheme(const std::vector<std::uint8_t>& bytes);
    FeatureScheme(const FeatureScheme& other) = default;
    FeatureScheme& operator=(const FeatureScheme& other) = default;

    // Flags written as digits in feature order ("0101"); missing trailing flags stay inactive.
    static FeatureScheme FromText(const std::string& digits);

    void SetFeatureEnabled(Feature feature, bool enabled) { SetFeatureEnabled(static_cast<int>(feature), enabled); }
    void SetFeatureEnabled(int index, bool enabled);
    bool IsActive(Feature feature) const { return IsFeatureActive[static_cast<size_t>(feature)]; }

    // Six digits in feature order, 101000 for MULTIPLY and SKINNED.
    std::string ToString() const;

    // Cloud requirement kinds the active features allow, each kind's share by maxRepeatCount.
    EndlessQueue<int> GetActiveCloudRequirements(int maxRepeatCount) const;

    static const char* FeatureName(Feature feature);

    std::array<bool, FEATURE_COUNT> IsFeatureActive;
};

inline std::string ToText(FeatureScheme::Feature f) { return FeatureScheme::FeatureName(f); }

}  // namespace sc
