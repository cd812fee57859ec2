#pragma once
// A badge that pops in with a number (a combo rate, a reward), flashes its background in the
// success or fail colour and fades away after a while unless told to stay.
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace sc {

class TempLabel : public Behaviour {
public:
    bool updateTextPos = false;
    CanvasGroup* canvasGroup = nullptr;
    Transform* root = nullptr;
    Text* comboNumber = nullptr;
    Image* comboBack = nullptr;
    Image* icon = nullptr;
    std::string prefixString;
    Color successColor{0.55f, 0.85f, 0.35f, 1};
    Color failColor{0.95f, 0.35f, 0.3f, 1};
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.5f;
    float fadeOutDelay = 1.0f;
    bool scaleFromStart = false;
    bool isFadingOutAllowed = true;

    void OnComboRateUpdated(const std::string& number, bool isFailed);
    void OnKeepVisible();
    void SetText(const std::string& number);
    void SetIcon(const Sprite& sprite);
    void SetExtraWidth(float w);
    // A new resting colour for the background (the flash returns to it).
    void SetBackColor(const Color& color);
    void FadeIn();
    void FadeOut();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Init();
    bool _initialized = false;
    Color _initialColor = Color::white();
    Vector2 _backInitialSize, _textInitialSize;
};

}  // namespace sc
