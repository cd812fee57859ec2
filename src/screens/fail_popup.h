#pragma once
// A lost boss fight: the place's picture and its ingredient, and one button.
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "screens/popup.h"

namespace sc {

class SmallPaperController;
class Image;

class FailPopup : public Popup {
public:
    using Popup::Show;
    SmallPaperController* smallPaperController = nullptr;
    Image* ingredientImage = nullptr;
    Image* locationImage = nullptr;
    std::vector<Sprite> ingredientSprites;  // one per location
    std::vector<Sprite> locationSprites;    // one per location

    void Show(int locationId, float delay);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
