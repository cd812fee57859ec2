#pragma once
// What the plates ask of the day: the recipe's size before clouds changed it (at least 2 makes
// sense) and the combo's strength in [0, 1], for the fire on a falling ingredient. The crowd
// passes them from the day to its plates, so both sides declare them once, here.
namespace sc {

class PlateDayFacts {
public:
    virtual ~PlateDayFacts() = default;
    virtual int InitialRecipeSize() const = 0;
    virtual float ComboRatePercent() const = 0;
};

}  // namespace sc
