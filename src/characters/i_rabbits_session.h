#pragma once
// What the play screen's rabbit crowd needs of the day's controller above it: the day's
// controller implements it and hands itself to the crowd when it is created.
namespace sc {

class Plate;
class RecipeScroll;

class IRabbitsSession {
public:
    virtual ~IRabbitsSession() = default;
    // The customer has arrived with its plate at the centre (the day then completes its entrance).
    virtual void CompleteEntranceAnimation() = 0;
    // The scroll the customers' clouds hang under.
    virtual RecipeScroll* GetRecipeScroll() = 0;
    // The plate of the customer now serving; the day hands its taps to it.
    virtual void SetPlate(Plate* plate) = 0;
    // What the plates ask of the day: the recipe's size before clouds changed it, and the
    // combo's strength in [0, 1].
    virtual int InitialRecipeSize() const = 0;
    virtual float ComboRatePercent() const = 0;
};

}  // namespace sc
