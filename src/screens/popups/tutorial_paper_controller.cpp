/*
 * Shows one tutorial page at a time: a title, a text, a page count and an optional clip under a
 * filler image that fades once the clip is ready. SetData chooses the page, LoadPage puts its
 * content in place with the texts transparent, and PlayVideo starts the clip and fades the texts
 * in, so a page load needs a PlayVideo after it. All fades share one tag, which lets PlayVideo and
 * OnDisable stop them together.
 */
#include "screens/popups/tutorial_paper_controller.h"

#include <filesystem>

#include "audio/haptic_and_sound_manager.h"
#include "localization/localization_manager.h"
#include "persistence/global_settings.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween.h"
#include "platform/video/video_surface.h"
#include "progression/account.h"
#include "screens/day/day_label_controller.h"
#include "widgets/animated_button.h"
#include "widgets/ui_tweens.h"

namespace sc {

TweenTag TutorialPaperController::Tag() const { return TweenTag(GetInstanceID()); }

void TutorialPaperController::Awake() {
    // The fades change the alpha of these graphics, so the authored colours are kept as the values
    // to return to.
    if (videoForegroundFiller) _fillerColor = videoForegroundFiller->color;
    if (titleText) _titleColor = titleText->color;
    if (tutorialText) _textColor = tutorialText->color;
    // Until SetData counts the tutorials already shown, every clip counts as an unlocked page.
    unlockedPageCount = static_cast<int>(videoClips.size());
    if (tutorialVideoPlayer) {
        // The handle is tested in the callback because the player may announce a clip after the
        // paper is gone.
        Handle<TutorialPaperController> self(this);
        tutorialVideoPlayer->player.prepareCompleted = [self] {
            if (self) self->OnVideoPrepared();
        };
    }
}

void TutorialPaperController::OnEnable() {
    if (closeButton) closeButton->ButtonPressed.Add(this, [this] { OnCloseButtonsPressed(); });
    if (arrowLeft) arrowLeft->ButtonPressed.Add(this, [this] { OnPageChanged(-1); });
    if (arrowRight) arrowRight->ButtonPressed.Add(this, [this] { OnPageChanged(+1); });
    PlayVideo();
}

void TutorialPaperController::OnDisable() {
    for (AnimatedButton* b : {closeButton, arrowLeft, arrowRight})
        if (b) b->ButtonPressed.Remove(this);
    Tweens::Kill(Tag());
    if (tutorialVideoPlayer) tutorialVideoPlayer->player.Stop();
}

void TutorialPaperController::OnDestroy() { Tweens::Kill(Tag()); }

float TutorialPaperController::SetData(bool isSpecialMode, float delay) {
    int shown = 0;
    // Only the number of set flags matters, not which ones: three set flags unlock pages 0 to 2.
    // Special mode then opens page 2, labelled "3 / 3"; otherwise the page from last time stays,
    // if it is still in range.
    for (bool b : GlobalSettings::IS_TUTORIAL_SHOWN) shown += b ? 1 : 0;
    unlockedPageCount = shown;
    if (isSpecialMode) pageIndex = unlockedPageCount - 1;
    // With no tutorial shown, special mode gives -1, which becomes 0. The max keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow.
    pageIndex = std::clamp(pageIndex, 0, std::max(unlockedPageCount - 1, 0));
    LoadPage(pageIndex);
    if (closeButton) closeButton->UpdateInteractable(true, false);
    return delay;
}

void TutorialPaperController::LoadPage(int index) {
    pageIndex = index;
    // The huge day's page is named after the place's own dish, as the day's banner names it.
    const int place = Account::Instance() ? Account::Instance()->LocationId() : 0;
    // Place 0 keeps the numbered title even on the huge day's page.
    LocalizationManager::SetLocalizedText(titleText, index == kHugeDayPage && place != 0
                                                         ? DayLabelController::HugeDayKey(place)
                                                         : "tutorial_title_" + std::to_string(index));
    LocalizationManager::SetLocalizedText(tutorialText, "tutorial_text_" + std::to_string(index));
    if (pageText) pageText->SetText(std::to_string(index + 1) + " / " + std::to_string(unlockedPageCount));
    // One page has nowhere to turn: no arrows and no page count.
    const bool paged = unlockedPageCount > 1;
    for (AnimatedButton* arrow : {arrowLeft, arrowRight})
        if (arrow) arrow->gameObject()->SetActive(paged);
    if (pageText) pageText->gameObject()->SetActive(paged);
    _currentClip =
        index >= 0 && index < static_cast<int>(videoClips.size()) ? videoClips[index] : std::string();
    if (tutorialVideoPlayer) {
        VideoPlayer& player = tutorialVideoPlayer->player;
        player.Stop();
        // Clips ship in content/video/ once they are made; a page without one shows its filler.
        const std::filesystem::path clip = _currentClip.empty()
                                               ? std::filesystem::path()
                                               : Resources::ContentFolder() / "video" / _currentClip;
        if (!_currentClip.empty() && std::filesystem::exists(clip)) {
            player.url = clip;
        } else {
            // Both are cleared, so PlayVideo leaves the player alone and currentClip() reports no
            // clip.
            player.url.clear();
            _currentClip.clear();
        }
        // The setting is scaled by 0.01, so 80 becomes 0.8 before the multiplier. It is read at
        // each page load, so a changed setting is heard from the next load on.
        player.SetVolume(GlobalSettings::SOUNDS_VOLUME * 0.01f *
                         HapticAndSoundManager::SOUNDS_VOLUME_MULTIPLIER);
    }
    if (videoForegroundFiller) videoForegroundFiller->color = _fillerColor;
    if (titleText) titleText->color = Color{_titleColor.r, _titleColor.g, _titleColor.b, 0};
    if (tutorialText) tutorialText->color = Color{_textColor.r, _textColor.g, _textColor.b, 0};
}

void TutorialPaperController::PlayVideo() {
    // A fade left from the previous page would otherwise go on uncovering the filler restored
    // below.
    Tweens::Kill(Tag());
    if (videoForegroundFiller) videoForegroundFiller->color = _fillerColor;
    if (tutorialVideoPlayer && !tutorialVideoPlayer->player.url.empty()) {
        tutorialVideoPlayer->player.Play();
        // A clip opened before (the popup shown again at the same page) is not announced again.
        const VideoPlayer& player = tutorialVideoPlayer->player;
        // Without this direct call the filler would stay over a clip that is already running.
        if (player.IsPlaying() && !player.IsAnnouncePending()) OnVideoPrepared();
    }
    for (auto [text, color] : {std::pair{titleText, _titleColor}, std::pair{tutorialText, _textColor}}) {
        if (!text) continue;
        text->color = Color{color.r, color.g, color.b, 0};
        // Fades to the authored alpha rather than to 1, so a text designed half transparent stays
        // so.
        UiTweens::Fade(text, color.a, 0.2f).SetEase(Ease::InOutSine).SetDelay(0.1f).SetId(Tag());
    }
}

void TutorialPaperController::OnVideoPrepared() {
    // PlayVideo never fades the filler itself, so a page without a clip keeps it.
    if (videoForegroundFiller)
        UiTweens::Fade(videoForegroundFiller, 0.0f, 0.5f).SetEase(Ease::InOutSine).SetId(Tag());
}

void TutorialPaperController::OnPageChanged(int dir) {
    // The pages do not wrap round: on page 0 the left arrow gives 0 again, and the return below
    // leaves the running clip undisturbed.
    const int next = std::clamp(pageIndex + dir, 0, std::max(unlockedPageCount - 1, 0));
    if (next == pageIndex) return;
    LoadPage(next);
    PlayVideo();
}

void TutorialPaperController::OnCloseButtonsPressed() {
    if (tutorialVideoPlayer) tutorialVideoPlayer->player.Stop();
    CloseButtonPressed.Invoke();
    // Locks the button while the paper closes; SetData unlocks it at the next opening.
    if (closeButton) closeButton->UpdateInteractable(false, true);
}

}  // namespace sc
