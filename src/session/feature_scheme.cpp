/*
 * Holds one on/off flag per feature, built from a feature list, flags, bytes or a digit string,
 * and derives the weighted queue of cloud requirement types from it. ToString writes the digits
 * that FromText reads back.
 */
#include "session/feature_scheme.h"

#include "session/cloud_requirement.h"

namespace sc {

FeatureScheme::FeatureScheme(const std::vector<Feature>& active) : FeatureScheme() {
    for (Feature f : active) SetFeatureEnabled(f, true);
}

FeatureScheme::FeatureScheme(const std::vector<bool>& flags) : FeatureScheme() {
    // Extra entries are ignored, and a short list leaves the remaining flags at their defaults.
    for (size_t i = 0; i < flags.size() && i < FEATURE_COUNT; ++i) IsFeatureActive[i] = flags[i];
}

FeatureScheme::FeatureScheme(const std::vector<std::uint8_t>& bytes) : FeatureScheme() {
    for (size_t i = 0; i < bytes.size() && i < FEATURE_COUNT; ++i) IsFeatureActive[i] = bytes[i] == 1;
}

FeatureScheme FeatureScheme::FromText(const std::string& digits) {
    std::vector<std::uint8_t> bytes;
    // Any character but '1' counts as off: "101" turns on flags 0 and 2.
    for (char c : digits) bytes.push_back(c == '1' ? 1 : 0);
    return FeatureScheme(bytes);
}

void FeatureScheme::SetFeatureEnabled(int index, bool enabled) {
    if (index < 0 || index >= FEATURE_COUNT) return;
    IsFeatureActive[static_cast<size_t>(index)] = enabled;
}

std::string FeatureScheme::ToString() const {
    std::string s;
    for (bool b : IsFeatureActive) s += b ? '1' : '0';
    return s;
}

// With maxRepeatCount 3 and only MULTIPLY and ADD active, the queue holds three Multiply and one
// Add, so each cycle of four draws gives Multiply three times. With none of the four features
// active it is empty, and GetNext would throw.
EndlessQueue<int> FeatureScheme::GetActiveCloudRequirements(int maxRepeatCount) const {
    EndlessQueue<int> queue(true);
    using T = CloudRequirement::Type;
    if (IsActive(Feature::MULTIPLY)) queue.Enqueue(static_cast<int>(T::Multiply), maxRepeatCount);
    if (IsActive(Feature::REMOVE)) queue.Enqueue(static_cast<int>(T::Remove), maxRepeatCount);
    if (IsActive(Feature::REPLACE)) queue.Enqueue(static_cast<int>(T::Replace), 1);
    if (IsActive(Feature::ADD)) queue.Enqueue(static_cast<int>(T::Add), 1);
    return queue.ShuffleInline();
}

const char* FeatureScheme::FeatureName(Feature feature) {
    switch (feature) {
        case Feature::MULTIPLY: return "MULTIPLY";
        case Feature::REMOVE: return "REMOVE";
        case Feature::SKINNED: return "SKINNED";
        case Feature::REPLACE: return "REPLACE";
        case Feature::HIDDEN: return "HIDDEN";
        case Feature::ADD: return "ADD";
    }
    return "";
}

}  // namespace sc
