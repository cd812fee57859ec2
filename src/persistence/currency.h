#pragma once
// A price or an amount of money of one kind.
#include <cstdint>

namespace sc {

class Currency {
public:
    static constexpr std::int32_t SOFT_CURRENCY = 0;  // coins
    static constexpr std::int32_t HARD_CURRENCY = 1;  // gems

    std::int32_t Value = 0;  // negative for a payment
    std::int32_t Id = SOFT_CURRENCY;

    Currency() = default;
    Currency(std::int32_t value, std::int32_t id) : Value(value), Id(id) {}

    // The same kind with the amount negated: what paying this price does to a balance.
    Currency GetCopyWithOppositeValue() const { return Currency(-Value, Id); }

    bool operator==(const Currency&) const = default;
};

}  // namespace sc
