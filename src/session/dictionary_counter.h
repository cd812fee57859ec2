#pragma once
// A map from ingredient id to a count, with counting operations.
#include <map>
#include <vector>

namespace sc {

class DictionaryCounter : public std::map<int, int> {
public:
    void Add(int key) { Add(key, 1); }
    void Add(int key, int value) { (*this)[key] += value; }
    void AddRange(const DictionaryCounter& other) {
        for (const auto& [k, v] : other) Add(k, v);
    }
    void AddRange(const std::vector<int>& keys) {
        for (int k : keys) Add(k);
    }
    int GetTotalCount() const {
        int total = 0;
        for (const auto& kv : *this) total += kv.second;
        return total;
    }
};

}  // namespace sc
