/*
 * Draws booleans with a given probability but forces a change when a run gets too long.
 */
#include "session/fake_random.h"

#include "platform/core/random.h"

namespace sc {

FakeRandom::FakeRandom(float probability, int maxSameValueCount)
    : MAX_SAME_VALUE_COUNT(maxSameValueCount), _probability(probability) {
    _previousValue = Random::Value() < _probability;
}

bool FakeRandom::GetNext() {
    // With a cap of 2, a value may follow its first appearance twice, making three in a row,
    // before the opposite is forced.
    const bool result =
        _same_value_counter < MAX_SAME_VALUE_COUNT ? Random::Value() < _probability : !_previousValue;
    _same_value_counter = result == _previousValue ? _same_value_counter + 1 : 0;
    _previousValue = result;
    return result;
}

}  // namespace sc
