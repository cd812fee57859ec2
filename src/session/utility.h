#pragma once
// Shuffles and small list helpers shared by the rule code.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace sc {

class Utility {
public:
    // Unbiased shuffle of the first `count` elements, from the back. With the seam rule the
    // element that was last before the shuffle never ends up first (one swap; duplicates of
    // it can still land there), so a cycle never restarts with the value that ended it.
    template <class List>
    static void Shuffle(List& list, int count, bool uniqueFirstLastLooping,
                        RandomGenerator& rng = Random::Generator()) {
        count = std::min<int>(count, static_cast<int>(list.size()));
        if (count < 2) return;
        const auto last = list[static_cast<size_t>(count - 1)];
        for (int i = count - 1; i >= 1; --i) {
            const int j = rng.Range(0, i + 1);
            Swap(list, i, j);
        }
        if (uniqueFirstLastLooping && list[0] == last) Swap(list, 0, 1);
    }

    template <class T>
    static void Shuffle(std::vector<T>& list, bool uniqueFirstLastLooping) {
        Shuffle(list, static_cast<int>(list.size()), uniqueFirstLastLooping);
    }

    template <class T>
    static void Shuffle(std::deque<T>& queue, bool uniqueFirstLastLooping,
                        RandomGenerator& rng = Random::Generator()) {
        Shuffle(queue, static_cast<int>(queue.size()), uniqueFirstLastLooping, rng);
    }

    // The pairs of a map in a random order: every pair gets a key in [-100, 100) and a
    // stable sort by that key decides (ties keep the source order).
    template <class K, class V>
    static std::vector<std::pair<K, V>> Shuffle(const std::vector<std::pair<K, V>>& source) {
        std::vector<std::pair<int, size_t>> keys;
        keys.reserve(source.size());
        for (size_t i = 0; i < source.size(); ++i) keys.emplace_back(Random::Range(-100, 100), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<K, V>> result;
        result.reserve(source.size());
        for (const auto& k : keys) result.push_back(source[k.second]);
        return result;
    }

    template <class K, class V>
    static std::vector<std::pair<K, V>> Shuffle(const std::map<K, V>& source) {
        return Shuffle(std::vector<std::pair<K, V>>(source.begin(), source.end()));
    }

    // min, min+step, ... up to the last value not above max; empty when min > max.
    static std::vector<int> CreateIntList(int min, int max, int step = 1);
    static std::vector<int> CreateIntArray(int min, int max, int step = 1) {
        return CreateIntList(min, max, step);
    }

    template <class T>
    static void Populate(std::vector<T>& arr, const T& value) {
        std::fill(arr.begin(), arr.end(), value);
    }

    template <class T>
    static std::vector<T> Clone(const std::vector<T>& source) {
        return source;
    }

    // Nearest integer, halves to the even neighbour.
    static int RoundHalfEven(double v);
    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

private:
    template <class List>
    static void Swap(List& list, int i, int j) {
        auto tmp = list[static_cast<size_t>(i)];
        list[static_cast<size_t>(i)] = list[static_cast<size_t>(j)];
        list[static_cast<size_t>(j)] = tmp;
    }
};

}  // namespace sc
