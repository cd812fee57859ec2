#pragma once
// The small one-button paper shared by the reward, message, new-ingredient, new-level and fail
// popups: a localized title and a button.
#include <string>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sc {

class TextButton;

class SmallPaperController : public Behaviour {
public:
    Text* titleText = nullptr;
    TextButton* button = nullptr;

    Event<> OnAcceptButtonPressed;

    void SetData(const std::string& titleKey, const std::string& buttonTextKey);
    void OnAcceptButton();
    RectTransform* rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
