/*
 * Slides up to six trumpets in and out with staggered tweens while their skeletons play. Awake
 * records the rest positions, Show brings each trumpet in from its outer position, and Hide sends
 * it back and then deactivates the object. Entrances are tagged with the trumpet's own ID, exits
 * and the final switch-off with this component's ID, so each group can be stopped without the
 * other.
 */
#include "screens/popups/trumpet_animation.h"

#include "platform/tween/tween.h"

namespace sc {

namespace {
// Start ranks by trumpet index. Indexes 1 and 4 both have rank 1, so the two sides move in pairs;
// index 0 enters first and leaves last.
constexpr int kShowOrder[] = {0, 1, 2, 0, 1, 2};
constexpr int kHideOrder[] = {2, 1, 0, 2, 1, 0};
constexpr const char* kPlay = "play";
}  // namespace

void TrumpetAnimation::Awake() {
    _defaultPositions.clear();
    // An empty slot still gets an entry, so the indexes of both lists keep matching.
    for (InterfaceSkeleton* t : trumpets)
        _defaultPositions.push_back(t ? t->transform()->localPosition() : Vector3{});
}

void TrumpetAnimation::OnDisable() { Tweens::Kill(TweenTag(GetInstanceID())); }

Vector3 TrumpetAnimation::OutPosition(int index) const {
    Vector3 p = index < static_cast<int>(_defaultPositions.size()) ? _defaultPositions[index] : Vector3{};
    const bool left = index < static_cast<int>(trumpets.size()) / 2;
    // With six trumpets, index 2 resting at x = -300 goes out to -750, and index 3 resting at 300
    // goes out to 750.
    p.x += left ? -_offsetX : _offsetX;
    return p;
}

void TrumpetAnimation::Show(float delay) {
    gameObject()->SetActive(true);
    // Stops an exit still under way together with its delayed switch-off, which would otherwise
    // deactivate the object just shown.
    Tweens::Kill(TweenTag(GetInstanceID()));
    for (size_t i = 0; i < trumpets.size() && i < 6; ++i) {
        InterfaceSkeleton* t = trumpets[i];
        if (!t) continue;
        Transform* tr = t->transform();
        // The right-hand trumpets face the middle too.
        if (t->skeleton()) t->skeleton()->scaleX = i >= trumpets.size() / 2 ? -1.0f : 1.0f;
        Tweens::Kill(TweenTag(t->GetInstanceID()));
        tr->SetLocalPosition(OutPosition(static_cast<int>(i)));
        tr->SetLocalScale({_minScale, _minScale, 1});
        const int order = kShowOrder[i];
        Sequence s = Tweens::NewSequence();
        s.Insert(0, Tweens::LocalMove(tr, _defaultPositions[i], 0.5f).SetEase(Ease::OutBack))
            .Insert(0, Tweens::Scale(tr, _restScale, 0.5f).SetEase(Ease::OutBack))
            .SetDelay(order * 0.25f + delay)
            .SetId(TweenTag(t->GetInstanceID()))
            .SetTarget(static_cast<const Object*>(t));
        // The playing is staggered by a sixth of a second per rank and the slide by a quarter:
        // rank 2 gets about 0.33 here against 0.5 there.
        if (t->state()) t->state()->AddAnimation(0, kPlay, true, order / 6.0f + delay);
    }
}

void TrumpetAnimation::Hide(float delay) {
    for (size_t i = 0; i < trumpets.size() && i < 6; ++i) {
        InterfaceSkeleton* t = trumpets[i];
        if (!t) continue;
        Transform* tr = t->transform();
        const int order = kHideOrder[i];
        Handle<InterfaceSkeleton> h(t);
        const Vector3 out = OutPosition(static_cast<int>(i));
        Sequence s = Tweens::NewSequence();
        // The entrance is killed when this trumpet's own exit begins, not when Hide is called, so
        // one still waiting its turn can finish sliding in.
        s.AppendCallback([h] {
             if (h) Tweens::Kill(TweenTag(h->GetInstanceID()));
         })
            .Append(Tweens::LocalMove(tr, out, 0.5f).SetEase(Ease::InBack))
            .Join(Tweens::Scale(tr, Vector3{_minScale, _minScale, 1}, 0.5f).SetEase(Ease::InBack))
            .SetDelay(order * 0.25f + delay)
            .SetId(TweenTag(GetInstanceID()))
            .SetTarget(static_cast<const Object*>(t));
        if (t->state()) t->state()->AddEmptyAnimation(0, 0.5f, order / 6.0f + delay);
    }
    Handle<TrumpetAnimation> self(this);
    // The last rank starts at 2 * 0.25 = 0.5 and moves for 0.5, so every exit has ended 1.0 after
    // the delay.
    Tweens::DelayedCall(delay + 1.0f, [self] {
        if (self) self->gameObject()->SetActive(false);
    }).SetId(TweenTag(GetInstanceID()));
}

}  // namespace sc
