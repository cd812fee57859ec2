#pragma once
// A level unlocked an ingredient: its name and picture, over a rain of it.
#include <string>

#include "screens/popup.h"

namespace sc {

class SmallPaperController;
class Text;
class Image;

class NewIngredientPopup : public Popup {
public:
    using Popup::Show;
    SmallPaperController* smallPaperController = nullptr;
    Text* ingredientTitle = nullptr;
    Image* ingredientIcon = nullptr;

    void Show(const std::string& ingredientName, float delay);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
