#pragma once
// A lost boss fight: the place's picture and its ingredient, and one button.
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "screens/popups/small_paper_popup.h"

namespace sc {

class Image;

class FailPopup : public SmallPaperPopup {
public:
    using Popup::Show;
    Image* ingredientImage = nullptr;
    Image* locationImage = nullptr;
    std::vector<Sprite> ingredientSprites;  // one per location
    std::vector<Sprite> locationSprites;    // one per location

    void Show(int locationId, float delay);
};

}  // namespace sc
