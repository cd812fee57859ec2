#include "screens/popups/fail_popup.h"

#include "audio/haptic_and_sound_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "screens/popups/small_paper_controller.h"
#include "widgets/text_button.h"

namespace sc {

void FailPopup::Show(int locationId, float delay) {
    Popup::Show(delay);
    Tweens::DelayedCall(std::max(delay, 0.0f), [] { HapticAndSoundManager::Fail(); }).SetId(Tag());
    const size_t i = static_cast<size_t>(std::max(locationId, 0));
    if (ingredientImage && i < ingredientSprites.size()) ingredientImage->sprite = ingredientSprites[i];
    if (locationImage && i < locationSprites.size()) locationImage->sprite = locationSprites[i];
    if (smallPaperController) smallPaperController->SetData("defeat", "okay");
}

}  // namespace sc
