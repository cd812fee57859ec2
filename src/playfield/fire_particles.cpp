/*
 * Drives four particle layers as one flame. Awake stores each layer's starting size and alpha, and
 * SetAlpha and SetSize multiply those stored values, so repeated calls don't compound. Play sets
 * the alpha once and lets a tween sequence drive the size, while FixedUpdate watches the height to
 * decide when to stop.
 */
#include "playfield/fire_particles.h"

#include "persistence/global_settings.h"
#include "platform/core/time.h"

namespace sc {

ParticleSystem* FireParticles::Layer(int i) const {
    switch (i) {
        case 0:
            return fireAlpha;
        case 1:
            return fireAdd;
        case 2:
            return fireGlow;
        default:
            return fireSparks;
    }
}

void FireParticles::Awake() {
    for (int i = 0; i < 4; ++i)
        if (ParticleSystem* p = Layer(i)) {
            _initialSize[i] = p->main().startSize.max;
            _initialAlpha[i] = p->main().startColor.a;
        }
}

void FireParticles::OnDestroy() { Tweens::Kill(GetInstanceID()); }

void FireParticles::SetAlpha(float a) {
    for (int i = 0; i < 4; ++i)
        if (ParticleSystem* p = Layer(i))
            // The soft body fades faster than the bright layers as the combo cools.
            p->main().startColor.a = _initialAlpha[i] * (i == 0 ? a * a : a) * extraAlphaMultiplier;
}

void FireParticles::SetSize(float s) {
    size = s;
    for (int i = 0; i < 4; ++i)
        if (ParticleSystem* p = Layer(i)) p->main().startSize = _initialSize[i] * s;
}

void FireParticles::Play(float power) {
    if (!GlobalSettings::IS_INGREDIENT_FIRE_ENABLED) return;
    previousPos = transform()->position();
    startTime = Time::time();
    SetAlpha(power);
    SetSize(0);
    const int tag = GetInstanceID();
    Tweens::Kill(tag);
    Sequence s = Tweens::NewSequence();
    auto getter = [this] { return size; };
    auto setter = [this](float v) { SetSize(v); };
    // The flame waits 0.05 s, grows to 0.9 in 0.05 s, holds for 0.45 s and flares to 1.42 in 0.1
    // s, 0.65 s in all. The old sequence is killed first so that two never drive the size
    // together.
    s.AppendInterval(0.05f)
        .Append(Tweens::To(getter, setter, 0.9f, 0.05f).SetEase(Ease::Linear))
        .AppendInterval(0.45f)
        .Append(Tweens::To(getter, setter, 1.42f, 0.1f).SetEase(Ease::InCubic))
        .SetTarget(static_cast<const Object*>(this))
        .SetId(tag);
    if (main) {
        main->Clear();
        main->Play();
    }
    _isPlaying = true;
}

void FireParticles::Stop() {
    _isPlaying = false;
    if (main) main->Stop();
}

void FireParticles::FixedUpdate() {
    if (!_isPlaying) return;
    const Vector3 p = transform()->position();
    // A rise of more than 0.01 between two fixed steps counts as landing. The first half second is
    // exempt, because an ingredient is lifted when it detaches.
    if (Time::time() - startTime > 0.5f && p.y - previousPos.y > 0.01f) {
        Stop();
        return;
    }
    previousPos = p;
}

void FireParticles::SetSortingOrder(int order) {
    // The soft body and the additive layer keep fixed low orders; the glow and sparks follow
    // the ingredient.
    if (fireAlpha) fireAlpha->sortingOrder = 1;
    if (fireAdd) fireAdd->sortingOrder = 2;
    if (fireGlow) fireGlow->sortingOrder = order + 2;
    if (fireSparks) fireSparks->sortingOrder = order + 2;
}

}  // namespace sc
