#pragma once

namespace sc {

// An inclusive integer range x..y, or any two numbers that travel together.
struct IntPair {
    int x = 0;
    int y = 0;
    IntPair() = default;
    IntPair(int x_, int y_) : x(x_), y(y_) {}
    bool operator==(const IntPair&) const = default;
};

}  // namespace sc
