#pragma once
// The flame on a falling ingredient that shows how hot the combo is: its alpha grows with the
// combo's power, it flares up on the way down and goes out when the ingredient lands.
#include "platform/particles/particle_system.h"
#include "platform/tween/tween.h"

namespace sc {

class FireParticles : public Behaviour {
public:
    ParticleSystem* main = nullptr;
    ParticleSystem *fireAlpha = nullptr, *fireAdd = nullptr, *fireGlow = nullptr, *fireSparks = nullptr;
    float extraAlphaMultiplier = 0.75f;
    float size = 0;
    float startTime = 0;
    Vector3 previousPos;

    // power: the combo percentage in [0, 1]. Only when ingredient fire is switched on.
    void Play(float power);
    void Stop();
    void SetSortingOrder(int order);

    void SetAlpha(float a);
    void SetSize(float s);
    bool IsPlaying() const { return _isPlaying; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    ParticleSystem* Layer(int i) const;
    float _initialSize[4] = {1, 1, 1, 1};
    float _initialAlpha[4] = {1, 1, 1, 1};
    bool _isPlaying = false;
};

}  // namespace sc
