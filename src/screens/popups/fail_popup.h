#pragma once
// A lost boss fight: the place's picture and its ingredient, why the fight was lost and what
// comes next, the coins and gems it still paid, and one button.
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "screens/popups/small_paper_popup.h"

namespace sc {

class Image;
class Text;
class CounterLabel;

class FailPopup : public SmallPaperPopup {
public:
    using Popup::Show;
    Image* ingredientImage = nullptr;
    Image* locationImage = nullptr;
    std::vector<Sprite> ingredientSprites;  // one per location
    std::vector<Sprite> locationSprites;    // one per location
    Text* message = nullptr;
    CounterLabel* softCurrency = nullptr;
    CounterLabel* hardCurrency = nullptr;

    // Without the day's outcome (a preview): the time-out text and no reward.
    void Show(int locationId, float delay);
    // `lostBySadCustomer`: three wrong taps ended it, else the clock did; the reward was paid.
    void Show(int locationId, bool lostBySadCustomer, int coins, int gems, float delay);
    // The explanation's text keys, in the order shown.
    static std::vector<std::string> MessageKeys(bool lostBySadCustomer);
};

}  // namespace sc
