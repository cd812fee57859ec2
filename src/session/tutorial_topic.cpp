/*
 * Finds the first topic not yet shown, then tests the single condition tied to it against the
 * recipe's requirements or the day's settings. When that condition fails the answer is -1 and
 * later topics are not tried, so pages come strictly in order.
 */
#include "session/tutorial_topic.h"

#include <algorithm>

#include "session/feature_scheme.h"

namespace sc {

namespace {

// Null entries are skipped, and an empty list never matches.
bool HasRequirement(const CloudRequirementList& reqs, CloudRequirement::Type kind) {
    return std::any_of(reqs.begin(), reqs.end(), [kind](const auto& r) { return r && r->type == kind; });
}

}  // namespace

int TutorialTopicToShow(const std::vector<bool>& shown, const GameSettings& settings,
                        const CloudRequirementList& reqs) {
    using Kind = CloudRequirement::Type;
    int topic = -1;
    // With flags {true, true, false, false} the topic is 2; a recipe that only removes then gives
    // -1, although topic 3 would fit.
    for (size_t i = 0; i < shown.size(); ++i)
        if (!shown[i]) {
            topic = static_cast<int>(i);
            break;
        }
    if (topic < 0) return -1;
    const FeatureScheme& scheme = settings.FeatureScheme();
    bool condition = false;
    switch (topic) {
        case 0:
            condition = true;
            break;
        case 1:
            condition = settings.SessionBonusType == GameSettings::BonusType::HugeBurger;
            break;
        case 2:
            condition = HasRequirement(reqs, Kind::Multiply);
            break;
        case 3:
            condition = HasRequirement(reqs, Kind::Remove);
            break;
        case 4:
            condition = scheme.IsActive(FeatureScheme::Feature::SKINNED);
            break;
        case 5:
            condition = HasRequirement(reqs, Kind::Replace);
            break;
        case 6:
            condition = scheme.IsActive(FeatureScheme::Feature::HIDDEN);
            break;
        case 7:
            condition = HasRequirement(reqs, Kind::Add);
            break;
        // Topics past 7 have no condition, so they give -1.
        default:
            break;
    }
    return condition ? topic : -1;
}

}  // namespace sc
