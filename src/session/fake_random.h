#pragma once
// A boolean draw that caps runs of equal results: after MAX_SAME_VALUE_COUNT repeats the
// next result flips.
namespace sc {

class FakeRandom {
public:
    FakeRandom(float probability, int maxSameValueCount);
    bool GetNext();

    const int MAX_SAME_VALUE_COUNT;

private:
    float _probability;
    int _same_value_counter = 0;
    bool _previousValue = false;
};

}  // namespace sc
