/*
 * Carries values between the global settings and the settings paper. SetData loads the sliders,
 * and each slider event writes its setting at once; volumes are also applied at once, while the
 * graphics quality is applied and everything is saved on close. A language change reloads the
 * texts, then refreshes this paper and the home labels before listeners are told. The credits
 * panel fades in and out under its own tween tag.
 */
#include "screens/popups/settings_paper_controller.h"

#include "audio/haptic_and_sound_manager.h"
#include "audio/music_manager.h"
#include "localization/language_panel.h"
#include "localization/localization_manager.h"
#include "persistence/global_settings.h"
#include "platform/services/game_services.h"
#include "platform/tween/tween.h"
#include "screens/home/home_screen_controller.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/animated_button.h"
#include "widgets/simple_slider.h"

namespace sc {

namespace {
// Opening and closing the credits share this tag, so either one can cut the other short.
TweenTag CreditsTag(const SettingsPaperController* c) { return TweenTag(c->GetInstanceID(), "_CREDITS"); }
}  // namespace

void SettingsPaperController::OnEnable() {
    if (musicSlider)
        musicSlider->OnSimpleSliderValueChanged.Add(this, [this](int v) { OnMusicValueChanged(v); });
    if (soundsSlider)
        soundsSlider->OnSimpleSliderValueChanged.Add(this, [this](int v) { OnSoundsValueChanged(v); });
    if (hapticsSlider)
        hapticsSlider->OnSimpleSliderValueChanged.Add(this, [this](int v) { OnHapticsValueChanged(v); });
    if (graphicsSlider)
        graphicsSlider->OnSimpleSliderValueChanged.Add(this, [this](int v) { OnGraphicsValueChanged(v); });
    if (languagePanel) languagePanel->OnLanguageChaned.Add(this, [this](int id) { OnLanguageChanged(id); });
    if (closeButton) closeButton->ButtonPressed.Add(this, [this] { OnCloseButtonPressed(); });
    if (achievementsButton)
        achievementsButton->ButtonPressed.Add(this, [this] { OnAchievementsButtonPressed(); });
    if (rateButton) rateButton->ButtonPressed.Add(this, [this] { OnRateButtonPressed(); });
    if (creditsButton) creditsButton->ButtonPressed.Add(this, [this] { OnCreditsButtonPressed(); });
}

void SettingsPaperController::OnDisable() {
    for (SimpleSlider* s : {musicSlider, soundsSlider, hapticsSlider, graphicsSlider})
        if (s) s->OnSimpleSliderValueChanged.Remove(this);
    if (languagePanel) languagePanel->OnLanguageChaned.Remove(this);
    for (AnimatedButton* b : {closeButton, achievementsButton, rateButton, creditsButton})
        if (b) b->ButtonPressed.Remove(this);
}

void SettingsPaperController::OnDestroy() { Tweens::Kill(CreditsTag(this)); }

void SettingsPaperController::SetButtonsInteractable(bool on) {
    for (AnimatedButton* b : {achievementsButton, rateButton, creditsButton, closeButton})
        if (b) b->UpdateInteractable(on, !on);
}

// Loads the sliders first, because UpdateTextLanguage feeds each one its own current value back.
// The delay is returned unchanged, as this paper adds no time of its own.
float SettingsPaperController::SetData(float delay) {
    // Volumes are stored as percentages and the slider takes a fraction: 70 becomes 0.7.
    if (musicSlider) musicSlider->SetValue(GlobalSettings::MUSIC_VOLUME * 0.01f);
    if (soundsSlider) soundsSlider->SetValue(GlobalSettings::SOUNDS_VOLUME * 0.01f);
    if (hapticsSlider) hapticsSlider->SetValue(GlobalSettings::IS_HAPTICS_ENABLED ? 1.0f : 0.0f);
    // The enum's number goes in unscaled, the reverse of the division by 100 in
    // OnGraphicsValueChanged: quality 1 fills the slider, which reports 100.
    if (graphicsSlider) graphicsSlider->SetValue(static_cast<float>(GlobalSettings::GRAPHICS_QUALITY));
    UpdateTextLanguage();
    SetButtonsInteractable(true);
    // Credits left open from an earlier showing are hidden before a pending request may open them
    // again. The request is then cleared, so it works for one showing.
    if (creditsRoot) creditsRoot->gameObject()->SetActive(false);
    if (_openCreditsPending) OnCreditsButtonPressed();
    _openCreditsPending = false;
    return delay;
}

// Slider events carry percentages, the same unit the setting is stored in, so no conversion is
// needed.
void SettingsPaperController::OnMusicValueChanged(int v) {
    GlobalSettings::MUSIC_VOLUME = v;
    MusicManager::UpdateVolume();
}

void SettingsPaperController::OnSoundsValueChanged(int v) {
    GlobalSettings::SOUNDS_VOLUME = v;
    HapticAndSoundManager::UpdateVolume();
}

// An on/off choice read from a percentage: 49 is off, 50 is on.
void SettingsPaperController::OnHapticsValueChanged(int v) { GlobalSettings::IS_HAPTICS_ENABLED = v >= 50; }

void SettingsPaperController::OnGraphicsValueChanged(int v) {
    // The effect switches follow only when the paper closes.
    GlobalSettings::GRAPHICS_QUALITY = static_cast<GlobalSettings::GraphicsQuality>(v / 100);
}

// The new texts have to be loaded before the labels are refreshed, or they would be filled in the
// old language. Listeners come last and find both done. The choice itself is saved when the paper
// closes.
void SettingsPaperController::OnLanguageChanged(int newIndex) {
    GlobalSettings::LANGUAGE_ID = newIndex;
    if (LocalizationManager* texts = LocalizationManager::Instance()) texts->LoadLocalizedText(newIndex);
    UpdateTextLanguage();
    if (HomeScreenController::Instance() && HomeScreenController::Instance()->topLabelsController)
        HomeScreenController::Instance()->topLabelsController->UpdateLocalizedText();
    LanguageChanged.Invoke();
}

void SettingsPaperController::UpdateTextLanguage() {
    LocalizationManager::SetLocalizedText(titleText, "settings");
    const std::pair<SimpleSlider*, const char*> sliders[] = {{musicSlider, "music"},
                                                             {soundsSlider, "sounds"},
                                                             {hapticsSlider, "haptics"},
                                                             {graphicsSlider, "graphics"}};
    for (auto [slider, key] : sliders) {
        if (!slider) continue;
        LocalizationManager::SetLocalizedText(slider->titleText, key);
        // Sets the slider to the value it already has, a rounded 70 going back in as 0.7, so that
        // it refreshes after the language change without moving.
        slider->SetValue(slider->roundedValue * 0.01f);
    }
    if (languagePanel) {
        // These labels are given a finished string and a font instead of a key, so both have to be
        // passed each time.
        languagePanel->titleText.SetText(LocalizationManager::GetLocalizedValue("language"));
        languagePanel->titleText.SetFont(LocalizationManager::CurrentLanguageData().fontAsset);
        languagePanel->languageText.SetText(LocalizationManager::GetLocalizedValue("language_name"));
        languagePanel->languageText.SetFont(LocalizationManager::CurrentLanguageData().fontAsset);
    }
    LocalizationManager::SetLocalizedText(achievementsText, "achievements");
    LocalizationManager::SetLocalizedText(creditsText, "credits");
    LocalizationManager::SetLocalizedText(creditsBody, "credits_text");
}

void SettingsPaperController::OnCloseButtonPressed() {
    // Looks like a setting assigned to itself, but this call is the step that applies the quality
    // the slider had only stored.
    GlobalSettings::SetGraphicsQuality(GlobalSettings::GRAPHICS_QUALITY);
    GlobalSettings::Save();
    // Locked before the event, so a second press can't ask for another close.
    SetButtonsInteractable(false);
    CloseButtonPressed.Invoke();
}

// While the services are not initialized, a press only starts that; the achievements need another
// press once it is done.
void SettingsPaperController::OnAchievementsButtonPressed() {
    GameServices& services = GameServices::Instance();
    if (services.IsInitialized())
        services.ShowAchievements();
    else
        services.Initialize();
}

void SettingsPaperController::OnRateButtonPressed() {}

void SettingsPaperController::OnCreditsButtonPressed() {
    if (!creditsRoot) return;
    // A fade-out still running would pull the alpha back to 0 and switch the panel off at its end.
    // Alpha and scale are then set by hand, since a killed tween leaves them wherever it stopped.
    Tweens::Kill(CreditsTag(this));
    creditsRoot->gameObject()->SetActive(true);
    creditsRoot->alpha = 0;
    Transform* t = creditsRoot->transform();
    t->SetLocalScale({1, 1, 1});
    CanvasGroup* group = creditsRoot;
    Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.3f)
        .SetEase(Ease::InOutCubic)
        .SetTarget(static_cast<const Object*>(group))
        .SetId(CreditsTag(this));
    // A small pulse to 1.1 and back over 0.4 seconds, alongside the 0.3 second fade. It carries
    // the same tag, so closing early stops both.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 1.1f, 0.2f).SetEase(Ease::InSine))
        .Append(Tweens::Scale(t, 1.0f, 0.2f).SetEase(Ease::OutSine))
        .SetId(CreditsTag(this));
}

// Closes the credits. The fade starts from the current alpha, so closing halfway through the
// opening doesn't jump to full first.
void SettingsPaperController::OnCreditsPressed() {
    if (!creditsRoot) return;
    Tweens::Kill(CreditsTag(this));
    CanvasGroup* group = creditsRoot;
    Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.3f)
        .SetEase(Ease::InOutCubic)
        .SetTarget(static_cast<const Object*>(group))
        .SetId(CreditsTag(this))
        .OnComplete([h = Handle<CanvasGroup>(group)] {
            // The panel is switched off only after the fade, which would otherwise not be seen.
            if (h) h->gameObject()->SetActive(false);
        });
}

}  // namespace sc
