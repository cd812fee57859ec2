/*
 * Builds recipe shapes as lists of sub-patterns. Add appends pattern text, Combine joins whole
 * patterns, and GetRandomVariants uses Combine to assemble random ones from queues of ready parts.
 * Length and input text grow alongside the list, for the text that ToString gives.
 */
#include "session/recipe_pattern.h"

#include <cmath>
#include <set>

#include "persistence/global_settings.h"

namespace sc {

int RecipePattern::UniqueCharCount(const std::string& pattern) {
    return static_cast<int>(std::set<char>(pattern.begin(), pattern.end()).size());
}

RecipePattern& RecipePattern::Add(const std::string& pattern, int repeatCount, bool shiftChars) {
    // Recorded before the checks below, so the text also shows calls that add nothing.
    _inputData += "(" + pattern + ", " + std::to_string(repeatCount) + ", " + ToText(shiftChars) + ") ";
    // An empty sub-pattern would never advance a recipe; the tables never ask for one.
    if (pattern.empty()) return *this;
    // Divides as doubles so that a remainder still counts: a maximum of 20 with "abb" would need 7
    // repetitions.
    if (repeatCount == -1)
        repeatCount = static_cast<int>(std::ceil(static_cast<double>(GlobalSettings::MAX_RECIPE_SIZE) /
                                                 static_cast<double>(pattern.size())));
    if (repeatCount <= 0) return *this;
    _length += repeatCount * static_cast<int>(pattern.size());
    const int unique = UniqueCharCount(pattern);
    // "ab" three times gives three entries with shiftChars, or one entry "ababab" without.
    // Repeating adds no new characters, so the unique count is 2 in both cases.
    if (shiftChars) {
        auto sub = std::make_shared<const RecipeSubPattern>(RecipeSubPattern{pattern, unique});
        for (int i = 0; i < repeatCount; ++i) SubPatterns.push_back(sub);
    } else {
        std::string joined;
        joined.reserve(pattern.size() * static_cast<size_t>(repeatCount));
        for (int i = 0; i < repeatCount; ++i) joined += pattern;
        SubPatterns.push_back(std::make_shared<const RecipeSubPattern>(RecipeSubPattern{joined, unique}));
    }
    return *this;
}

RecipePattern& RecipePattern::Combine(const RecipePattern& other) {
    // Copy first: a pattern may be combined with itself.
    const auto subs = other.SubPatterns;
    // MaxUniqueIngredientCount is not merged; this pattern keeps its own limit.
    SubPatterns.insert(SubPatterns.end(), subs.begin(), subs.end());
    _inputData += std::string(other._inputData);
    _length += other._length;
    return *this;
}

std::vector<RecipePatternPtr> RecipePattern::GetRandomVariants(
    int quantity, int minSize, int maxSize, EndlessQueue<RecipePatternPtr>& delimitters,
    const std::vector<std::vector<RecipePatternPtr>>& componentList) {
    EndlessQueue<int> sizes(Utility::CreateIntList(minSize, maxSize), 2, true, true);
    // One queue per list, shared by all variants, so later variants carry on drawing where earlier
    // ones stopped.
    std::vector<EndlessQueue<RecipePatternPtr>> components;
    components.reserve(componentList.size());
    for (const auto& list : componentList) components.emplace_back(list, 1, true, true);
    EndlessQueue<int> indices(Utility::CreateIntList(0, static_cast<int>(componentList.size()) - 1), 1, true,
                              true);

    std::vector<RecipePatternPtr> variants;
    for (int v = 0; v < quantity; ++v) {
        auto variant = std::make_shared<RecipePattern>(10);
        const int k = sizes.Empty() ? 0 : sizes.GetNext();
        for (int c = 0; c < k && !indices.Empty(); ++c) {
            auto& queue = components[static_cast<size_t>(indices.GetNext())];
            if (!queue.Empty()) variant->Combine(*queue.GetNext());
            // The last component gets a delimiter too.
            if (!delimitters.Empty()) variant->Combine(*delimitters.GetNext());
        }
        variants.push_back(variant);
    }
    return variants;
}

}  // namespace sc
