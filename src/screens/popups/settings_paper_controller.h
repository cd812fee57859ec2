#pragma once
// The settings paper: music, sounds, haptics, graphics quality, language, achievements and
// credits. Volumes, haptics and language take effect at once; the graphics quality and the
// settings file are written when the paper closes.
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sc {

class SimpleSlider;
class LanguagePanel;
class AnimatedButton;
class TextButton;

class SettingsPaperController : public Behaviour {
public:
    SimpleSlider* musicSlider = nullptr;
    SimpleSlider* soundsSlider = nullptr;
    SimpleSlider* hapticsSlider = nullptr;
    SimpleSlider* graphicsSlider = nullptr;
    LanguagePanel* languagePanel = nullptr;
    AnimatedButton* achievementsButton = nullptr;
    AnimatedButton* rateButton = nullptr;
    AnimatedButton* creditsButton = nullptr;
    AnimatedButton* closeButton = nullptr;
    CanvasGroup* creditsRoot = nullptr;
    Text* titleText = nullptr;
    // Captions of the buttons that carry text.
    Text* achievementsText = nullptr;
    Text* creditsText = nullptr;
    Text* creditsBody = nullptr;

    Event<> CloseButtonPressed;
    // Raised after the language changed and the paper relabelled itself, so that screens behind
    // it relabel theirs.
    static inline Event<> LanguageChanged;

    float SetData(float delay);
    void OnCloseButtonPressed();
    void OnAchievementsButtonPressed();
    void OnRateButtonPressed();
    void OnCreditsButtonPressed();
    void OnCreditsPressed();
    // The next time the paper opens, it opens with the credits sheet over it.
    void OpenCreditsWithSettings() { _openCreditsPending = true; }
    void OnLanguageChanged(int newIndex);
    void OnMusicValueChanged(int v);
    void OnSoundsValueChanged(int v);
    void OnHapticsValueChanged(int v);
    void OnGraphicsValueChanged(int v);
    void UpdateTextLanguage();
    RectTransform* rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetButtonsInteractable(bool on);
    bool _openCreditsPending = false;
};

}  // namespace sc
