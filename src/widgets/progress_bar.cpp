/*
 * Maps a true amount to a shown fill and moves the edge and particles along with it.
 * `UpdateAmount` either applies the amount at once or starts a tween that feeds `SetAmount` step
 * by step, so both ways draw through the same code. `_lastAmount` keeps the true amount, not the
 * shown fill, and the next glide starts from it.
 */
#include "widgets/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "widgets/my_animations.h"

namespace sc {

void ProgressBar::Awake() {
    if (filler) {
        _width = filler->rectTransform()->rect().width;
        _origin = filler->fillOrigin != 0 ? 1.0f : -1.0f;
    }
    if (edge) {
        _edgeWidth = edge->rectTransform()->rect().width;
        _defaultEdgeScaleX = edge->transform()->localScale().x;
        _edgePosY = edge->transform()->localPosition().y;
    }
    // Comes last because placing the edge needs the sizes measured above.
    UpdateAmount(0, false);
}

void ProgressBar::OnDisable() { Tweens::Kill(Tag()); }

float ProgressBar::ShownFill(float amount) const {
    const float a = std::min(amount, 1.0f);
    float ramp;
    // The division below is reached only between two different thresholds, so equal ones cannot
    // divide by zero.
    if (a < fakeAmountMinThreshold)
        ramp = 0;
    else if (a >= fakeAmountMaxThreshold)
        ramp = fakeAmount;
    else
        ramp = (a - fakeAmountMinThreshold) * fakeAmount / (fakeAmountMaxThreshold - fakeAmountMinThreshold);
    const float f = ramp + (a >= minAmount ? minAmount : 0.0f);
    // The true amount fills what the head start leaves, so 1 still shows as exactly 1. With
    // `minAmount` 0.05, thresholds 0 and 0.5 and `fakeAmount` 0.1, an amount of 0.25 gives a head
    // start of 0.05 + 0.05 and a fill of 0.1 + 0.25 * 0.9 = 0.325.
    return f + a * (1 - f);
}

void ProgressBar::SetAmount(float amount) {
    const float a = std::min(amount, 1.0f);
    _lastAmount = a;
    const float fill = ShownFill(a);
    if (filler) filler->fillAmount = fill;
    if (edge) {
        // With a width of 200, `_origin` -1 and no `edgeDeltaX`, a fill of 0.25 puts the edge at
        // -50. A full bar would give 100, but an edge 20 wide is held at 90 so that it does not
        // stick out.
        float x = edgeDeltaX + _width * _origin * 0.5f - fill * _width * _origin;
        const float limit = _width * _origin * -0.5f + _origin * _edgeWidth * 0.5f;
        x = _origin < 0 ? std::min(x, limit) : std::max(x, limit);
        Transform* t = edge->transform();
        Vector3 p = t->localPosition();
        t->SetLocalPosition({x, _edgePosY, p.z});
        Vector3 s = t->localScale();
        // Below a fill of 0.05 the edge narrows in proportion: 0.02 gives 0.4 of its normal scale.
        const float k = fill > 0 ? std::min(fill / 0.05f, 1.0f) : 0.0f;
        t->SetLocalScale({k * _defaultEdgeScaleX, s.y, s.z});
        if (progressBarParticles) {
            Transform* pt = progressBarParticles->transform();
            Vector3 pp = pt->localPosition();
            pt->SetLocalPosition({x, pp.y, pp.z});
        }
    }
}

void ProgressBar::UpdateAmount(float amount, bool withAnimation, std::function<void()> callback, float speed,
                               Ease ease) {
    // The glide and the delayed arrival share this tag, so a new update replaces both.
    Tweens::Kill(Tag());
    if (!withAnimation || !(speed > 0)) {
        SetAmount(amount);
        if (callback) callback();
        return;
    }
    const float previous = _lastAmount;
    Handle<ProgressBar> self(this);
    Tweens::To([self] { return self.Get() ? self.Get()->_lastAmount : 0.0f; },
               [self](float v) {
                   if (ProgressBar* b = self.Get()) b->SetAmount(v);
               },
               amount, speed)
        .SetSpeedBased()
        .SetEase(ease)
        .SetTarget(this)
        .SetId(Tag());
    Transform* label = text ? text->transform() : nullptr;
    if (label) MyAnimations::ScaleShake(label, 0, 0.8f, 1);
    if (progressBarParticles) progressBarParticles->Play();
    // One second before the fill arrives.
    auto arrive = [self, label, callback = std::move(callback)] {
        ProgressBar* b = self.Get();
        if (callback) callback();
        if (!b) return;
        if (label) MyAnimations::ScaleShake(label, 0, 0.8f, 1);
        if (b->progressBarParticles) b->progressBarParticles->Stop();
    };
    // Going from 0 to 0.9 at speed 0.3 takes 3 seconds, so the arrival comes after 2; a move of a
    // second or less arrives at once.
    const float wait = std::max(std::fabs(amount - previous) / speed - 1.0f, 0.0f);
    if (wait <= 0)
        arrive();
    else
        Tweens::DelayedCall(wait, arrive).SetTarget(this).SetId(Tag());
}

void ProgressBar::SetParticlesEnabled(bool enabled) {
    if (!progressBarParticles) return;
    if (!enabled) progressBarParticles->Stop();
    progressBarParticles->gameObject()->SetActive(enabled);
}

void ProgressBar::SetColorScheme(int index) {
    if (index < 0 || index >= static_cast<int>(colorSchemes.size())) return;
    const ProgressBarColorScheme& s = colorSchemes[static_cast<size_t>(index)];
    if (filler) {
        // An empty sprite keeps the current art, while the colour is applied either way.
        if (!s.filler.IsEmpty()) filler->sprite = s.filler;
        filler->color = s.fillerColor;
    }
    if (edge) {
        if (!s.edge.IsEmpty()) edge->sprite = s.edge;
        edge->color = s.edgeColor;
    }
}

}  // namespace sc
