/*
 * Announces an ingredient on a one-button paper while PopupManager runs the matching rain. Show
 * starts the rain and the accept button ends it together with the popup; the listener is held from
 * enable to disable.
 */
#include "screens/new_ingredient_popup.h"

#include "localization/localization_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "screens/popup_manager.h"
#include "screens/small_paper_controller.h"
#include "widgets/text_button.h"

namespace sc {

void NewIngredientPopup::Awake() {
    Popup::Awake();
    if (smallPaperController) _popupRect = smallPaperController->rectTransform();
    _backgroundType = BackgroundType::Simple;
}

void NewIngredientPopup::OnEnable() {
    Popup::OnEnable();
    if (smallPaperController)
        smallPaperController->OnAcceptButtonPressed.Add(this, [this] {
            if (smallPaperController->button) smallPaperController->button->UpdateInteractable(false, true);
            Hide(0.2f);
            // The rain belongs to PopupManager and not to this popup, so it has to be ended
            // separately from Hide.
            if (PopupManager* m = PopupManager::Instance) m->HideIngredientRain();
        });
}

void NewIngredientPopup::OnDisable() {
    if (smallPaperController) smallPaperController->OnAcceptButtonPressed.Remove(this);
}

// The one name serves as localization key, as picture file name under ingredients/ and as the
// choice of rain, so all three must agree.
void NewIngredientPopup::Show(const std::string& ingredientName, float delay) {
    Popup::Show(delay);
    LocalizationManager::SetLocalizedText(ingredientTitle, ingredientName);
    if (ingredientIcon) {
        // The place's own picture of the ingredient, at its own size.
        ingredientIcon->sprite = Sprite::FromArt("ingredients/" + ingredientName);
        // Must follow the sprite change, because the size is taken from the picture now set.
        ingredientIcon->SetNativeSize();
    }
    if (smallPaperController) smallPaperController->SetData("new_ingredient", "awesome");
    if (PopupManager* m = PopupManager::Instance) m->ShowIngredientRain(ingredientName, 0);
}

}  // namespace sc
