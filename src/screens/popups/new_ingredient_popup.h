#pragma once
// A level unlocked an ingredient: its name and picture, over a rain of it.
#include <string>

#include "screens/popups/small_paper_popup.h"

namespace sc {

class Text;
class Image;

class NewIngredientPopup : public SmallPaperPopup {
public:
    using Popup::Show;
    Text* ingredientTitle = nullptr;
    Image* ingredientIcon = nullptr;

    void Show(const std::string& ingredientName, float delay);

    void OnAcceptButtonPressed() override;
};

}  // namespace sc
