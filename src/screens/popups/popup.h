#pragma once
// The base of every modal panel: it flies in from above the top edge, out past the bottom, and
// says when it is gone (IsDisabled), which is what moves the popup queue on.
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class PopupManager;

enum class PopupBackgroundType { Simple = 0, Royal = 1 };

class Popup : public Behaviour {
public:
    using BackgroundType = PopupBackgroundType;

    // Raised when the popup has finished hiding.
    Event<> IsDisabled;

    // Negative delays show or hide at once, without animation.
    virtual void Show(float delay);
    virtual void Hide(float delay);
    virtual void ResetData() {}

    // The panel that moves, and the dimming behind it; set by the popup's own Awake or its builder.
    void SetPopupRect(RectTransform* rect) { _popupRect = rect; }
    RectTransform* popupRect() const { return _popupRect; }
    void SetBackgroundType(BackgroundType type) { _backgroundType = type; }
    BackgroundType backgroundType() const { return _backgroundType; }
    // Tweens of this popup carry this tag.
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }

protected:
    void Awake() override;
    void OnEnable() override { ResetData(); }
    void OnDestroy() override;

    PopupManager* _popupManager = nullptr;
    RectTransform* _popupRect = nullptr;
    BackgroundType _backgroundType = BackgroundType::Simple;

private:
    void SetPanelVisible(bool visible);
    float CanvasHeight() const;
    void FinishHiding();
};

}  // namespace sc
