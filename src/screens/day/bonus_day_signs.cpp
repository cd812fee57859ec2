/*
 * Chooses the sign's text from the day's type and bonus and animates the sign by scaling it. Show
 * asks TextFor first: an empty text switches the object off, any other fills in font, text and
 * colour and starts the pop-in. Show and Hide both begin by killing the tweens under this sign's
 * tag, so the latest call decides the scale.
 */
#include "screens/day/bonus_day_signs.h"

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "platform/tween/tween.h"
#include "progression/account.h"
#include "screens/day/day_label_controller.h"

namespace sc {

std::string BonusDaySigns::TextFor(GameSettings::Type type, GameSettings::BonusType bonusType,
                                   int ingredientDayIngredientId) {
    using Bonus = GameSettings::BonusType;
    if (type == GameSettings::Type::Usual) return "";
    // The type is settled before the bonus, so a boss day shows the boss text whatever bonusType
    // holds.
    if (type == GameSettings::Type::Boss) return LocalizationManager::GetLocalizedValue("boss");
    switch (bonusType) {
        case Bonus::HugeBurger:
            return LocalizationManager::GetLocalizedValue(
                DayLabelController::HugeDayKey(Account::Instance() ? Account::Instance()->LocationId() : 0));
        case Bonus::ShuffledButtons:
            return LocalizationManager::GetLocalizedValue("shuffled_buttons_day");
        case Bonus::OneButton:
            return LocalizationManager::GetLocalizedValue("one_button_day");
        case Bonus::TwoButtons:
            return LocalizationManager::GetLocalizedValue("two_buttons_day");
        case Bonus::MovingButtons:
            return LocalizationManager::GetLocalizedValue("moving_buttons_day");
        case Bonus::IngredientDay: {
            DataManager* data = DataManager::Instance();
            const std::string name = data ? data->GetIngredientNameById(ingredientDayIngredientId) : "";
            return LocalizationManager::GetLocalizedValue(name) + "!";
        }
        // Falls through to the empty text, which makes Show hide the sign.
        case Bonus::None:
            break;
    }
    return "";
}

// Starts at zero size, so the sign is not seen before the first Show.
void BonusDaySigns::Awake() { transform()->SetLocalScale({0, 0, 1}); }

// A delayed tween could otherwise still reach for the transform after it is gone.
void BonusDaySigns::OnDestroy() { Tweens::Kill(Tag()); }

void BonusDaySigns::Show(GameSettings::Type type, GameSettings::BonusType bonusType,
                         int ingredientDayIngredientId, float delay) {
    // Without this, a Hide still waiting for its delay would shrink the new sign.
    Tweens::Kill(Tag());
    const std::string shown = TextFor(type, bonusType, ingredientDayIngredientId);
    if (shown.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (text) {
        LocalizationManager::SetLocalizedFont(text);
        text->SetText(shown);
    }
    // The colour follows the day's type, while the alpha already set on the image is kept.
    if (back)
        back->color = (type == GameSettings::Type::Boss ? bossColor : bonusColor).WithAlpha(back->color.a);
    // Back to zero even if a sign is showing, so each pop-in starts from nothing; OutBack then
    // overshoots 1 briefly before settling.
    transform()->SetLocalScale({0, 0, 1});
    Tweens::Scale(transform(), 1.0f, 0.35f).SetEase(Ease::OutBack).SetDelay(delay).SetId(Tag());
}

// Only the scale goes to zero; the object stays active.
void BonusDaySigns::Hide(float delay) {
    Tweens::Kill(Tag());
    Tweens::Scale(transform(), 0.0f, 0.2f).SetEase(Ease::InBack).SetDelay(delay).SetId(Tag());
}

}  // namespace sc
