/*
 * Moves a tab between its resting height and a selected one 160 units lower. Awake records the
 * resting positions and scales, and the tweens aim at values derived from these, so an interrupted
 * move does not shift later ones. The isSelected flag guards both directions. The move and the
 * squash share one tag per object, so KillTweens ends them together.
 */
#include "widgets/tab_paper_button.h"

#include "platform/tween/tween.h"

namespace sc {

void TabPaperButton::Awake() {
    Selectable::Awake();
    _initialPosition = transform()->localPosition();
    _initialScale = transform()->localScale();
    if (root) {
        _rootInitialPosition = root->localPosition();
        _rootInitialScale = root->localScale();
    }
}

void TabPaperButton::OnDisable() {
    Selectable::OnDisable();
    KillTweens();
}

void TabPaperButton::KillTweens() { Tweens::Kill(TweenTag(gameObject()->GetInstanceID(), "_PAPER")); }

// Waits, squashes for 0.2 s and springs back for 0.2 s. Each Join runs alongside the Append before
// it, so the inner paper narrows, stretches and drops 15 units while the whole tab shrinks to 80%.
void TabPaperButton::ClickSquash(float delay) {
    const TweenTag tag(gameObject()->GetInstanceID(), "_PAPER");
    Transform* t = transform();
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(delay).Append(Tweens::Scale(t, _initialScale * 0.8f, 0.2f).SetEase(Ease::OutSine));
    if (root) {
        s.Join(Tweens::Scale(
                   root,
                   Vector3{_rootInitialScale.x * 0.9f, _rootInitialScale.y * 1.15f, _rootInitialScale.z},
                   0.2f)
                   .SetEase(Ease::OutSine))
            .Join(Tweens::LocalMoveY(root, _rootInitialPosition.y - 15, 0.2f).SetEase(Ease::OutSine));
    }
    s.Append(Tweens::Scale(t, _initialScale, 0.2f).SetEase(Ease::OutBack));
    if (root) {
        s.Join(Tweens::Scale(root, _rootInitialScale, 0.2f).SetEase(Ease::OutBack))
            .Join(Tweens::LocalMoveY(root, _rootInitialPosition.y, 0.2f).SetEase(Ease::OutBack));
    }
    s.SetId(tag).SetTarget(t);
}

void TabPaperButton::OnSelect(float delay, float durationMult, std::function<void()> callback) {
    // An already selected tab neither raises the event nor runs the callback.
    if (isSelected) return;
    isSelected = true;
    // Raised after the flag is set, so a listener that selects this tab again is stopped by the
    // check above.
    ButtonPressed.Invoke(index_);
    KillTweens();
    const TweenTag tag(gameObject()->GetInstanceID(), "_PAPER");
    Sequence s = Tweens::NewSequence();
    // The move trails the squash by 0.05 s: with a delay of 0.15 the squash starts at 0.15 s and
    // the move runs from 0.2 s to 0.4 s.
    s.AppendInterval(delay + 0.05f)
        .Append(Tweens::LocalMoveY(transform(), _initialPosition.y - 160, durationMult * 0.2f)
                    .SetEase(Ease::OutSine))
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        })
        .SetId(tag)
        .SetTarget(transform());
    ClickSquash(delay);
}

void TabPaperButton::OnDeselect(float delay, float durationMult, std::function<void()> callback) {
    if (!isSelected) return;
    isSelected = false;
    // Has to precede both new sequences, because they carry the same tag.
    KillTweens();
    const TweenTag tag(gameObject()->GetInstanceID(), "_PAPER");
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(delay + 0.15f)
        .Append(
            Tweens::LocalMoveY(transform(), _initialPosition.y, durationMult * 0.3f).SetEase(Ease::OutBack))
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        })
        .SetId(tag)
        .SetTarget(transform());
    ClickSquash(delay);
}

void TabPaperButton::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    OnSelect(0, 1, nullptr);
}

void TabPaperButton::OnSubmit() {
    if (IsInteractable()) OnSelect(0, 1, nullptr);
}

}  // namespace sc
