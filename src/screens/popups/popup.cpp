/*
 * Slides a popup's panel in from above and out below, and shows and hides the manager's background
 * in step with it. Show and Hide both begin by killing the tweens under the popup's tag, so the
 * later call replaces an animation still under way. A finished hide raises IsDisabled, on which
 * the manager starts its next request.
 */
#include "screens/popups/popup.h"

#include "audio/haptic_and_sound_manager.h"
#include "screens/popups/popup_manager.h"

namespace sc {

void Popup::Awake() { _popupManager = GetComponentInParent<PopupManager>(true); }

void Popup::OnDestroy() { Tweens::Kill(Tag()); }

float Popup::CanvasHeight() const {
    PopupManager* manager = _popupManager ? _popupManager : PopupManager::Instance();
    return manager ? manager->GetCanvasHeight() : 1920.0f;
}

static PopupManager* PopupOf(PopupManager* own) { return own ? own : PopupManager::Instance(); }

void Popup::SetPanelVisible(bool visible) {
    if (!_popupRect) return;
    // A group on the panel hides it without disabling the paper under it.
    auto* group = _popupRect->gameObject()->GetComponent<CanvasGroup>();
    if (!group) group = _popupRect->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = visible ? 1.0f : 0.0f;
    // A hidden panel must not catch touches while it waits for its delay.
    group->blocksRaycasts = visible;
}

void Popup::Show(float delay) {
    gameObject()->SetActive(true);
    Tweens::Kill(Tag());
    if (!_popupRect) return;
    const float canvasHeight = CanvasHeight();
    _popupRect->SetLocalScale({0.5f, 1.33f, 0.5f});
    Vector3 p = _popupRect->localPosition();
    // With a canvas of 1920, the popup at y 0 and a panel 800 high this gives 960 + 400 = 1360, so
    // a centred panel starts with its lower edge on the top edge of the canvas.
    p.y = canvasHeight * 0.5f - transform()->localPosition().y + _popupRect->size().y * 0.5f;
    _popupRect->SetLocalPosition(p);
    SetPanelVisible(false);
    PopupManager* manager = PopupOf(_popupManager);

    if (delay < 0) {
        SetPanelVisible(true);
        if (manager) manager->ShowBackground(_backgroundType, -1);
        _popupRect->SetLocalScale({1, 1, 1});
        p.y = 0;
        _popupRect->SetLocalPosition(p);
        return;
    }
    // The callbacks can run after the popup is destroyed; the handle then tests false, where a
    // bare pointer would dangle.
    Handle<Popup> self(this);
    Sequence s = Tweens::NewSequence();
    // With a delay of 1 the panel and the dimming appear at 1 s, the paper sound plays at 1.085 s
    // and the panel comes to rest at 1.85 s.
    s.InsertCallback(delay,
                     [self] {
                         if (!self) return;
                         self->SetPanelVisible(true);
                         if (PopupManager* m = PopupOf(self->_popupManager))
                             m->ShowBackground(self->_backgroundType, 0);
                     })
        .Insert(delay, Tweens::Scale(_popupRect, 1.0f, 0.85f).SetEase(Ease::OutBack))
        .Insert(delay, Tweens::LocalMoveY(_popupRect, 0.0f, 0.85f).SetEase(Ease::OutBack))
        .InsertCallback(delay + 0.085f, [] { HapticAndSoundManager::Paper(); })
        .SetId(Tag())
        .SetTarget(static_cast<const Object*>(this));
}

void Popup::FinishHiding() {
    // Listeners run while this object is still active; the manager's one takes the request off the
    // queue and plays the next.
    IsDisabled.Invoke();
    gameObject()->SetActive(false);
}

void Popup::Hide(float delay) {
    Tweens::Kill(Tag());
    PopupManager* manager = PopupOf(_popupManager);
    const float canvasHeight = CanvasHeight();
    if (delay < 0) {
        // Has to come before FinishHiding: the manager still counts this popup as the head, and
        // once it is popped a single waiting request would no longer keep the dimming up.
        if (manager) manager->HideBackground(-1);
        if (_popupRect) {
            _popupRect->SetLocalScale({0, 0, 0});
            Vector3 p = _popupRect->localPosition();
            p.y = -canvasHeight;
            _popupRect->SetLocalPosition(p);
        }
        FinishHiding();
        return;
    }
    Handle<Popup> self(this);
    // The whole sequence waits `delay`, and its steps begin `delay` into it: the panel starts to
    // leave twice the delay after the call, which gives a pressed button time to spring back.
    Sequence s = Tweens::NewSequence();
    if (_popupRect) {
        s.Insert(delay, Tweens::Scale(_popupRect, Vector3{0.25f, 1.33f, 0.25f}, 0.5f).SetEase(Ease::InBack))
            .Insert(delay, Tweens::LocalMoveY(_popupRect, -canvasHeight, 0.5f).SetEase(Ease::InBack));
    } else {
        // Without a panel an empty interval keeps the sequence as long as the animated one, so
        // IsDisabled comes at the same time.
        s.AppendInterval(delay + 0.5f);
    }
    // Hide(0.2) plays the sound 0.6 s after the call, starts fading the dimming at 0.65 s and
    // finishes at 0.9 s, both delays counted.
    s.InsertCallback(delay + 0.2f, [] { HapticAndSoundManager::Paper(); })
        .InsertCallback(delay + 0.25f,
                        [self] {
                            if (!self) return;
                            if (PopupManager* m = PopupOf(self->_popupManager)) m->HideBackground(0);
                        })
        .OnComplete([self] {
            if (self) self->FinishHiding();
        })
        .SetDelay(delay)
        .SetId(Tag())
        .SetTarget(static_cast<const Object*>(this));
}

}  // namespace sc
