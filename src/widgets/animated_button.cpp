/*
 * Turns pointer, submit and focus events into button presses, skeleton animations and scale
 * tweens. A pointer press sets _isPointerAbove and starts the squash; lifting over the button
 * fires the press, while leaving, dragging or disabling drops it. While the pointer is held,
 * Update can fire repeated presses at a growing pace. Skeleton track 0 carries press and release,
 * track 1 the enabled or disabled look, and tweens are tagged by purpose so that each kind can be
 * stopped alone.
 */
#include "widgets/animated_button.h"

#include <algorithm>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/accessibility_settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "widgets/widget_skeleton_names.h"

namespace sc {

// The skeleton shows the state, so the toolkit's own transition is switched off.
AnimatedButton::AnimatedButton() { transition = Transition::None; }

// The instance id keeps one button's Kill from stopping another button's tweens.
TweenTag AnimatedButton::OwnTag(const char* suffix) const {
    return TweenTag(gameObject() ? gameObject()->GetInstanceID() : 0, suffix);
}

void AnimatedButton::Awake() {
    Selectable::Awake();
    _skeletonGraphic = GetComponent<InterfaceSkeleton>();
    // Focus and visibility tweens return to this scale, so it has to be read before anything below
    // changes it.
    _defaultScale = transform()->localScale();
    if (_skeletonGraphic) {
        _defaultColor = _skeletonGraphic->color;
        // The skeleton may be set up after the button was added.
        if (!_skeletonGraphic->IsValid() && !_skeletonGraphic->skeletonName.empty())
            _skeletonGraphic->Initialize(SkeletonLibrary::Get(_skeletonGraphic->skeletonName));
    }
    _buttonAlpha = _defaultColor.a;
    _iconAlpha = 1;
    if (iconContainer) {
        _iconGroup = iconContainer->GetComponent<CanvasGroup>();
        if (!_iconGroup) _iconGroup = iconContainer->AddComponent<CanvasGroup>();
    }
    _awoken = true;
    // Forced, so the enabled pose plays even if the button was made interactable before it woke.
    UpdateInteractable(true, false, true);
    // UpdateVisible returns early when nothing changes; clearing the flag makes it apply the full
    // scale.
    _isVisible = false;
    UpdateVisible(true, false);
}

void AnimatedButton::OnDisable() {
    Selectable::OnDisable();
    // Killing the release sequence can cut off the callback that clears _isFinishAnimationRunning,
    // so the flag is reset by hand below. Left true, it would block presses while the pressed
    // delay is on.
    Tweens::Kill(OwnTag("_RELEASE"));
    Tweens::Kill(OwnTag("_VISIBLE"));
    Tweens::Kill(OwnTag("_FOCUS"));
    _isPointerAbove = false;
    _isFinishAnimationRunning = false;
    isPressedModeActivated = false;
    pressedModeTimer = 0;
}

void AnimatedButton::PlayTrack(int track, const std::string& name, float timeScale, float mix,
                               bool holdPrevious) {
    // A button without a ready skeleton skips its animations but still fires presses.
    if (!_skeletonGraphic || !_skeletonGraphic->state()) return;
    auto entry = _skeletonGraphic->state()->SetAnimation(track, name, false);
    if (!entry) return;
    entry->timeScale = timeScale;
    entry->mixDuration = mix;
    entry->holdPrevious = holdPrevious;
}

void AnimatedButton::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !_isInteractable || !IsInteractable()) return;
    // A second pointer is ignored while one is already holding the button, and so is a new press
    // until the last release has played out.
    if ((_isFinishAnimationRunning && _isPressedDelayEnabled) || _isPointerAbove) return;
    _isPointerAbove = true;
    StartPressAnimation();
}

void AnimatedButton::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if ((_isFinishAnimationRunning && _isPressedDelayEnabled) || !_isPointerAbove) return;
    // A drag taken over by a scroll view above, or a finger lifted off the button, lets go
    // without pressing.
    GameObject* over = e.pointerCurrentRaycast;
    const bool releasedOver = over && over->transform()->IsChildOf(transform());
    if (e.dragging || !releasedOver) {
        Release();
        return;
    }
    _isPointerAbove = false;
    // A hold that reached pressed mode has already fired its presses, so lifting adds no extra
    // one.
    if (!isPressedModeActivated) OnButtonPressed(false, false);
    StartReleaseAnimation();
    isPressedModeActivated = false;
    pressedModeTimer = 0;
    OnButtonReleased();
}

void AnimatedButton::OnPointerExit(PointerEventData& e) {
    Selectable::OnPointerExit(e);
    Release();
}

void AnimatedButton::OnBeginDrag(PointerEventData&) { Release(); }

// Ends a press without firing it. The flag check makes it harmless to call twice, as when a drag
// begins and the pointer then leaves.
void AnimatedButton::Release() {
    if (!_isPointerAbove) return;
    _isPointerAbove = false;
    StartReleaseAnimation();
    isPressedModeActivated = false;
    pressedModeTimer = 0;
    OnButtonReleased();
}

void AnimatedButton::OnSubmit() {
    // A key or controller press: the whole tap at once.
    if (!_isInteractable || !IsInteractable()) return;
    if (_isFinishAnimationRunning && _isPressedDelayEnabled) return;
    StartPressAnimation();
    OnButtonPressed(false, false);
    StartReleaseAnimation();
    OnButtonReleased();
}

void AnimatedButton::OnSelect() {
    Selectable::OnSelect();
    // Only keyboard and controller focus shows; a tap selects too but must not enlarge.
    if (!_isVisible || Input::GetMouseButton(0)) return;
    // The focused button stands a little larger and breathes, so the eye finds it.
    Tweens::Kill(OwnTag("_FOCUS"));
    Tweens::Scale(transform(), _defaultScale.x * (1 + focusGrowth), 0.12f)
        .SetEase(Ease::OutSine)
        .SetId(OwnTag("_FOCUS"));
    // The delay equals the growth's duration, so the two tweens don't pull at the scale together.
    // With focusGrowth 0.12 the button grows to 1.12 and then breathes down to 1.04, until the
    // focus tag is killed.
    Tweens::Scale(transform(), _defaultScale.x * (1 + focusGrowth / 3), 0.5f)
        .SetEase(Ease::InOutSine)
        .SetDelay(0.12f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetId(OwnTag("_FOCUS"));
}

void AnimatedButton::OnDeselect() {
    Selectable::OnDeselect();
    // A hidden button must stay at zero scale, so losing focus may not grow it back.
    if (!_isVisible) return;
    Tweens::Kill(OwnTag("_FOCUS"));
    Tweens::Scale(transform(), _defaultScale.x, 0.12f).SetEase(Ease::OutSine).SetId(OwnTag("_FOCUS"));
}

void AnimatedButton::StartPressAnimation() {
    Tweens::Kill(OwnTag("_RELEASE"));
    // With the delay on, an unfinished animation on track 0 plays on instead of restarting; the
    // press itself still counts.
    if (_isPressedDelayEnabled && _skeletonGraphic && _skeletonGraphic->state()) {
        auto current = _skeletonGraphic->state()->GetCurrent(0);
        if (current && !current->IsComplete()) return;
    }
    PlayTrack(0, skeletons::button::kPressPart1, 1.5f, 0.1f, false);
}

void AnimatedButton::StartReleaseAnimation() {
    _isFinishAnimationRunning = true;
    // The callbacks run later, when the button may be gone, so they go through a handle and check
    // it.
    Handle<AnimatedButton> self(this);
    // By default new presses are taken again 0.1 + 0.2 = 0.3 s after release; with the delay off,
    // after 0.1 s.
    const float hold = _isPressedDelayEnabled ? _onPressedDelayTime : 0.0f;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.1f)
        .AppendCallback([self] {
            if (AnimatedButton* b = self.Get())
                b->PlayTrack(0, skeletons::button::kPressPart2, 0.8f, 0.1f, true);
        })
        .AppendInterval(hold)
        .AppendCallback([self] {
            if (AnimatedButton* b = self.Get()) b->_isFinishAnimationRunning = false;
        })
        .SetId(OwnTag("_RELEASE"))
        .SetTarget(this);
}

void AnimatedButton::Update() {
    // Hold-free: a press is one tap however long it is held; a run is tapped out instead, so
    // a slow release never repeats by itself.
    if (!isPressedModeEnabled || !_isPointerAbove || AccessibilitySettings::holdFree) return;
    pressedModeTimer += Time::deltaTime();
    if (!isPressedModeActivated) {
        if (pressedModeTimer >= timeToActivatePressedMode) {
            pressedModeTimer = 0;
            pressedModeComboCounter = 0;
            isPressedModeActivated = true;
            pressedModeTimeDelay = PRESSED_MODE_MAX_TIME_DELAY;
            OnButtonPressed(true, true);
        }
        return;
    }
    // A long frame can owe several repeats, so this loops. The flags are tested again each round
    // because a press handler may disable the button, which must stop the run.
    while (_isPointerAbove && isPressedModeActivated && pressedModeTimer >= pressedModeTimeDelay) {
        pressedModeTimer -= pressedModeTimeDelay;
        pressedModeComboCounter += 1;
        // The wait shrinks by 0.01 s per repeat: 0.14 after the first, 0.12 after the third, and
        // 0.08 from the seventh on. The lower bound keeps the loop above finite.
        pressedModeTimeDelay =
            std::clamp(PRESSED_MODE_MAX_TIME_DELAY - pressedModeComboCounter * pressedModeComboSpeed,
                       PRESSED_MODE_MIN_TIME_DELAY, PRESSED_MODE_MAX_TIME_DELAY);
        OnButtonPressed(true, false);
    }
}

// The first flag tells a press made by holding, the second marks the one that opens the run: a tap
// passes false, false, later repeats true, false. The base ignores both.
void AnimatedButton::OnButtonPressed(bool, bool) {
    ButtonPressed.Invoke();
    PlayHapticAndSound();
}

void AnimatedButton::PlayHapticAndSound() { HapticAndSoundManager::UsualButton(); }

// Sets both switches because the press handlers check both. It plays no animation and leaves a
// held press alone; UpdateInteractable does those.
void AnimatedButton::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    Selectable::SetInteractable(interactable);
}

void AnimatedButton::UpdateInteractable(bool interactable, bool withAnim, bool forceAnimation) {
    if (interactable == _isInteractable && !forceAnimation) return;
    SetInteractable(interactable);
    if (withAnim)
        PlayTrack(1, interactable ? skeletons::button::kEnable : skeletons::button::kDisable, 0.8f, 0.0f,
                  false);
    else
        PlayTrack(1, interactable ? skeletons::button::kEnabled : skeletons::button::kDisabled, 1.0f, 0.0f,
                  false);
    // Drops a held press at once, so it can neither repeat nor fire on lifting; OnButtonReleased
    // is not called here.
    if (!interactable) {
        _isPointerAbove = false;
        isPressedModeActivated = false;
        pressedModeTimer = 0;
    }
}

void AnimatedButton::UpdateVisible(bool visible, bool withAnim, std::function<void()> callback) {
    if (visible == _isVisible) return;
    _isVisible = visible;
    // Hiding also disables, but showing does not enable again: that takes a separate
    // UpdateInteractable call.
    if (!visible) UpdateInteractable(false, withAnim);
    Tweens::Kill(OwnTag("_VISIBLE"));
    // The endless breathing tween would otherwise fight the scale set here.
    Tweens::Kill(OwnTag("_FOCUS"));
    const float to = visible ? _defaultScale.x : 0.0f;
    if (!withAnim) {
        transform()->SetLocalScale(visible ? _defaultScale : Vector3{0, 0, 0});
        if (callback) callback();
        return;
    }
    Sequence s = Tweens::NewSequence();
    // Hiding waits 0.35 s before the 0.4 s shrink, leaving time for the disable animation to be
    // seen; showing starts at once.
    s.AppendInterval(visible ? 0.0f : 0.35f)
        .Append(Tweens::Scale(transform(), to, 0.4f).SetEase(visible ? Ease::OutBack : Ease::InBack, 1.2f))
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        })
        .SetId(OwnTag("_VISIBLE"))
        .SetTarget(this);
}

void AnimatedButton::SetVisible(bool visible) { UpdateVisible(visible, false); }

void AnimatedButton::SetAlpha(float alpha) {
    _buttonAlpha = alpha;
    // Replaces the default colour's alpha rather than multiplying it.
    if (_skeletonGraphic) _skeletonGraphic->color = _defaultColor.WithAlpha(alpha);
    ApplyIconAlpha();
}

void AnimatedButton::SetIconAlpha(float alpha) {
    _iconAlpha = alpha;
    ApplyIconAlpha();
}

void AnimatedButton::ApplyIconAlpha() {
    // The icon may be given after the button woke.
    if (iconContainer && (!_iconGroup || _iconGroup->gameObject() != iconContainer)) {
        _iconGroup = iconContainer->GetComponent<CanvasGroup>();
        if (!_iconGroup) _iconGroup = iconContainer->AddComponent<CanvasGroup>();
    }
    // The two alphas multiply: a button at 0.5 with an icon at 0.5 shows the icon at 0.25.
    if (_iconGroup) _iconGroup->alpha = _iconAlpha * _buttonAlpha;
}

// Returns track 0 to rest and accepts presses again without waiting for the release. Track 1 is
// left alone, and the icon's own alpha goes back to 1, still scaled by the button's.
void AnimatedButton::ResetAnimation() {
    _isFinishAnimationRunning = false;
    Tweens::Kill(OwnTag("_RELEASE"));
    if (_skeletonGraphic && _skeletonGraphic->state()) {
        _skeletonGraphic->state()->ClearTrack(0);
        PlayTrack(0, skeletons::button::kEnabled, 1.0f, 0.0f, false);
    }
    SetIconAlpha(1);
}

}  // namespace sc
