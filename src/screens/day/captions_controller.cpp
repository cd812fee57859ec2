/*
 * Turns sound cues into a short caption line. Cues arrive through the InformativeCue subscription,
 * held only while the component is enabled, and through Update, which watches the day's clock
 * itself. Both end in Say, which sets the text and restarts the display time that Update then
 * counts down.
 */
#include "screens/day/captions_controller.h"

#include <algorithm>

#include "audio/haptic_and_sound_manager.h"
#include "localization/localization_manager.h"
#include "persistence/accessibility_settings.h"
#include "platform/core/time.h"
#include "screens/day/game_screen_controller.h"

namespace sc {

void CaptionsController::Awake() {
    _instance = this;
    if (group) group->alpha = 0;
}

void CaptionsController::OnDestroy() {
    // A newer instance may have taken the place already and must not be cleared.
    if (_instance == this) _instance = nullptr;
}

void CaptionsController::OnEnable() {
    HapticAndSoundManager::InformativeCue.Add(this, [this](const std::string& cue) { Say(cue); });
}

// The handler captures this, so it must be gone before the object is.
void CaptionsController::OnDisable() { HapticAndSoundManager::InformativeCue.Remove(this); }

void CaptionsController::Say(const std::string& cue) {
    if (!AccessibilitySettings::captions || !text) return;
    const char* key = cue == "right"    ? "caption_right"
                      : cue == "wrong"  ? "caption_wrong"
                      : cue == "time"   ? "caption_time"
                      : cue == "boss"   ? "caption_boss"
                      : cue == "reward" ? "caption_reward"
                                        : nullptr;
    // An unknown cue leaves the current caption and LastCue untouched.
    if (!key) return;
    _lastCue = cue;
    LocalizationManager::SetLocalizedFont(text);
    text->SetText(LocalizationManager::GetLocalizedValue(key));
    _shownFor = 0;
    if (group) group->alpha = 1;
}

void CaptionsController::Update() {
    // Unscaled: a caption stays as long at every game speed and in a paused day.
    if (group && group->alpha > 0) {
        // After 0.9 s the alpha falls by 4 per second, so a full caption fades in a quarter of a
        // second.
        _shownFor += Time::unscaledDeltaTime();
        if (_shownFor > SHOWN_SECONDS)
            group->alpha = std::max(0.0f, group->alpha - Time::unscaledDeltaTime() * 4);
    }
    // The time bar has no sound of its own yet; its running out is said all the same.
    const GameScreenController* day = GameScreenController::Instance();
    // The duration test also guards the division below.
    if (!day || day == _dayTold || day->GameDuration() <= 0 || !day->IsTimerActive()) return;
    // In a 60 s day this becomes true once Time() passes 48. The day is marked even when captions
    // are off, so turning them on later does not repeat the cue.
    if ((day->GameDuration() - day->Time()) / day->GameDuration() < TIME_RUNNING_OUT) {
        _dayTold = day;
        Say("time");
    }
}

}  // namespace sc
