#pragma once
// The shape of a recipe: letters stand for ingredients within a sub-pattern ("abb"), "_" takes
// any ingredient no letter of that sub-pattern uses. Sub-patterns are used in turn, each with
// fresh ingredients.
#include <memory>
#include <string>
#include <vector>

#include "session/endless_queue.h"

namespace sc {

class RecipePattern;
using RecipePatternPtr = std::shared_ptr<RecipePattern>;

class RecipePattern {
public:
    struct RecipeSubPattern {
        std::string pattern;
        int uniqueCharCount = 0;
    };
    using SubPatternPtr = std::shared_ptr<const RecipeSubPattern>;

    explicit RecipePattern(int maxUniqueIngredientCount = 10)
        : MaxUniqueIngredientCount(maxUniqueIngredientCount) {}

    // repeatCount -1 fills the largest recipe. With shiftChars every repetition is its own
    // sub-pattern (new ingredients), without it the repetitions share one.
    RecipePattern& Add(const std::string& pattern, int repeatCount, bool shiftChars);
    // Appends the other pattern's sub-patterns (shared, never copied).
    RecipePattern& Combine(const RecipePattern& other);

    std::string ToString() const { return _inputData + " L = " + std::to_string(_length); }
    const std::string& InputData() const { return _inputData; }
    int Length() const { return _length; }

    // `quantity` patterns, each made of k components (k drawn from minSize..maxSize), every
    // component taken from one of the lists and followed by the next delimiter when there is one.
    static std::vector<RecipePatternPtr> GetRandomVariants(
        int quantity, int minSize, int maxSize, EndlessQueue<RecipePatternPtr>& delimitters,
        const std::vector<std::vector<RecipePatternPtr>>& componentList);

    // Distinct characters of a pattern, the wildcard counted once.
    static int UniqueCharCount(const std::string& pattern);

    std::vector<SubPatternPtr> SubPatterns;
    int MaxUniqueIngredientCount;

private:
    friend class GameSettings;  // keeps and restores the patterns of a recorded day
    std::string _inputData;
    int _length = 0;
};

}  // namespace sc
