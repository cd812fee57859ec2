#pragma once
// The tutorial paper: one page per tutorial topic met in play, each with a title, a text and a
// short clip, paged with two arrows.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sc {

class VideoSurface;
class AnimatedButton;

class TutorialPaperController : public Behaviour {
public:
    // The page of the huge day (its tutorial is the second one met).
    static constexpr int kHugeDayPage = 1;
    VideoSurface* tutorialVideoPlayer = nullptr;
    Image* videoForegroundFiller = nullptr;
    AnimatedButton* closeButton = nullptr;
    AnimatedButton* arrowLeft = nullptr;
    AnimatedButton* arrowRight = nullptr;
    Text* pageText = nullptr;
    Text* titleText = nullptr;
    Text* tutorialText = nullptr;
    // One clip per page, in page order (paths of content/video/ files; empty or missing ones show
    // the filler only).
    std::vector<std::string> videoClips;

    int pageIndex = 0;
    int unlockedPageCount = 0;

    Event<> CloseButtonPressed;

    float SetData(bool isSpecialMode, float delay);
    void LoadPage(int index);
    void OnPageChanged(int dir);
    void OnCloseButtonsPressed();
    void PlayVideo();
    RectTransform* rectTransform() const { return gameObject()->transformAs<RectTransform>(); }
    // The clip the current page plays, or "" when it has none.
    const std::string& currentClip() const { return _currentClip; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const;
    void OnVideoPrepared();
    Color _fillerColor = Color::white();
    Color _titleColor = Color::white();
    Color _textColor = Color::white();
    std::string _currentClip;
};

}  // namespace sc
