#pragma once
// What the play screen's rabbit crowd needs of the day's controller above it: the day's
// controller implements it and hands itself to the crowd when it is created.
#include "playfield/plate_day_facts.h"

namespace sc {

class Plate;
class RecipeScroll;

class RabbitsSession : public PlateDayFacts {
public:
    // The customer has arrived with its plate at the centre (the day then completes its entrance).
    virtual void CompleteEntranceAnimation() = 0;
    // The scroll the customers' clouds hang under.
    virtual RecipeScroll* GetRecipeScroll() = 0;
    // The plate of the customer now serving; the day hands its taps to it.
    virtual void SetPlate(Plate* plate) = 0;
};

}  // namespace sc
