/*
 * Deals the integers of a range from a list shuffled once, so each value comes up once per cycle
 * and the order repeats.
 */
#include "session/fake_random_range.h"

#include "platform/core/random.h"
#include "session/utility.h"

namespace sc {

FakeRandomRange::FakeRandomRange(int from, int to) : _fromValue(from), _toValue(to) {
    for (int v = from; v < to; ++v) _values.push_back(v);
    Utility::Shuffle(_values, true);
    if (_values.empty()) {
        _previousValue = from;
        return;
    }
    // GetNext advances before reading, so the first value handed out is the one after this start.
    _previousIndex = Random::Range(0, to - from);
    _previousValue = _values[static_cast<size_t>(_previousIndex)];
}

int FakeRandomRange::GetNext() {
    if (_values.empty()) return _fromValue;
    _previousIndex = (_previousIndex + 1) % static_cast<int>(_values.size());
    _previousValue = _values[static_cast<size_t>(_previousIndex)];
    return _previousValue;
}

}  // namespace sc
