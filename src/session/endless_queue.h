#pragma once
// A first-in-first-out queue that puts every value it hands out back at its tail and can
// reshuffle itself after each full cycle: draws that feel random but even out.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/text_form.h"
#include "session/utility.h"

namespace sc {

template <class T>
class EndlessQueue {
public:
    explicit EndlessQueue(bool shuffleEveryLoop = false) : _shuffleEveryLoop(shuffleEveryLoop) {}

    // Each value is enqueued repeatCount times in a row, in array order.
    EndlessQueue(const std::vector<T>& values, int repeatCount, bool shuffleOnInit, bool shuffleEveryLoop)
        : _shuffleEveryLoop(shuffleEveryLoop) {
        for (const auto& v : values) Enqueue(v, repeatCount);
        if (shuffleOnInit) Utility::Shuffle(_items, true);
    }

    void Enqueue(const T& item, int repeatCount = 1) {
        for (int i = 0; i < repeatCount; ++i) _items.push_back(item);
    }

    EndlessQueue& EnqueueInline(int repeatCount, const T& item) {
        Enqueue(item, repeatCount);
        return *this;
    }

    EndlessQueue& EnqueueRangeInline(int repeatCount, const std::vector<T>& items) {
        for (const auto& v : items) Enqueue(v, repeatCount);
        return *this;
    }

    EndlessQueue& ShuffleInline() {
        Utility::Shuffle(_items, true, Generator());
        return *this;
    }

    // Draws its shuffles from this generator instead of the game's (sounds and music, whose
    // order must not move the day's random numbers). Null: the game's again.
    void SetGenerator(RandomGenerator* rng) { _rng = rng; }

    // The head, which goes back to the tail. Throws on an empty queue: callers that can meet
    // one check Count() first.
    T GetNext() {
        if (_items.empty()) throw std::out_of_range("GetNext on an empty EndlessQueue");
        T item = _items.front();
        _items.pop_front();
        _items.push_back(item);
        if (_shuffleEveryLoop) {
            ++_usedIndex;
            if (_usedIndex >= static_cast<int>(_items.size())) {
                _usedIndex = 0;
                Utility::Shuffle(_items, true, Generator());
            }
        }
        return item;
    }

    int Count() const { return static_cast<int>(_items.size()); }
    bool Empty() const { return _items.empty(); }
    const std::deque<T>& Items() const { return _items; }
    bool ShuffleEveryLoop() const { return _shuffleEveryLoop; }
    int UsedIndex() const { return _usedIndex; }
    // Puts a queue back as it was kept (a recorded day's rule set).
    void Restore(std::deque<T> items, int usedIndex, bool shuffleEveryLoop) {
        _items = std::move(items);
        _usedIndex = usedIndex;
        _shuffleEveryLoop = shuffleEveryLoop;
    }

    std::string ToString() const {
        std::string s = "EndlesQueue(" + std::to_string(_items.size()) + ") { ";
        for (const auto& v : _items) {
            s += ToText(v);
            s += ", ";
        }
        s += "}";
        return s;
    }

private:
    RandomGenerator& Generator() const { return _rng ? *_rng : Random::Generator(); }

    std::deque<T> _items;
    RandomGenerator* _rng = nullptr;
    bool _shuffleEveryLoop = false;
    int _usedIndex = 0;
};

}  // namespace sc
