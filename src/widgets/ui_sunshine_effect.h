#pragma once
// Rays of light behind a title or a pack, shown while the sunshine effect is on in the
// settings when the element is enabled.
#include "platform/particles/particle_system.h"

namespace sc {

class UISunshineEffect : public Behaviour {
public:
    ParticleSystem* effect() const { return _effect; }

protected:
    void Awake() override { _effect = GetComponentInChildren<ParticleSystem>(true); }
    void OnEnable() override;
    void OnDisable() override;

private:
    ParticleSystem* _effect = nullptr;
};

}  // namespace sc
