#pragma once
// Integers of [from, to) in one shuffled order, cycled from a random start.
#include <vector>

namespace sc {

class FakeRandomRange {
public:
    // An empty range (to <= from) yields `from` forever.
    FakeRandomRange(int from, int to);
    int GetNext();
    const std::vector<int>& Values() const { return _values; }

private:
    int _fromValue;
    [[maybe_unused]] int _toValue;  // kept with the range it was made from
    std::vector<int> _values;
    int _previousIndex = 0;
    int _previousValue = 0;
};

}  // namespace sc
