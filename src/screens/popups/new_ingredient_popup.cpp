/*
 * Presents a new ingredient with its name and picture while a rain of it falls, which starts in
 * Show and is ended by the accept button.
 */
#include "screens/popups/new_ingredient_popup.h"

#include "localization/localization_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/small_paper_controller.h"
#include "widgets/text_button.h"

namespace sc {

void NewIngredientPopup::OnAcceptButtonPressed() {
    // The base class handles the press first; the rain belongs to PopupManager and has to be
    // stopped separately.
    SmallPaperPopup::OnAcceptButtonPressed();
    if (PopupManager* m = PopupManager::Instance()) m->HideIngredientRain();
}

void NewIngredientPopup::Show(const std::string& ingredientName, float delay) {
    Popup::Show(delay);
    // The one name serves as text key, picture file name and choice of rain, so all three must
    // match.
    LocalizationManager::SetLocalizedText(ingredientTitle, ingredientName);
    if (ingredientIcon) {
        // The place's own picture of the ingredient, at its own size.
        ingredientIcon->sprite = Sprite::FromArt("ingredients/" + ingredientName);
        // Has to follow the sprite change, since the size is taken from the new picture.
        ingredientIcon->SetNativeSize();
    }
    if (smallPaperController) smallPaperController->SetData("new_ingredient", "awesome");
    if (PopupManager* m = PopupManager::Instance()) m->ShowIngredientRain(ingredientName, 0);
}

}  // namespace sc
