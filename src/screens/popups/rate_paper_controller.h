#pragma once
// The rating prompt: rate the game or close it. Closing counts a dismissal; the home screen
// stops offering it after the third.
#include <string>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sc {

class TextButton;
class AnimatedButton;
class AlignToText;

class RatePaperController : public Behaviour {
public:
    Text* titleText = nullptr;
    Text* descriptionText = nullptr;
    TextButton* rateButton = nullptr;
    AnimatedButton* closeButton = nullptr;
    AlignToText* alignToText = nullptr;

    Event<bool> OnButtonPressed;

    // The project's page, opened by "rate" on a desktop.
    static inline std::string PROJECT_PAGE_URL = "https://stackchef.example.org/";

    void SetData();
    void OnAcceptButton();
    void OnCloseButton();
    RectTransform* rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace sc
