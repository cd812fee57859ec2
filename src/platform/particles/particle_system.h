#pragma once
// A particle system on a scene object: a ParticleEmitter placed where its object is, run
// once a frame with the game's frame time, and drawn as one textured quad per particle at
// the renderer's sorting layer and order. Its picture is SVG art by name (main.texture) or a
// soft round dot. Playing, stopping and clearing a system does the same to the particle
// systems on the objects below it, as a composed effect expects.
#include <functional>
#include <vector>

#include "platform/particles/particle_emitter.h"
#include "platform/render/renderer.h"

namespace sc {

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleEmitter emitter;
    ParticleSettings& main() { return emitter.main; }
    bool playOnAwake = false;
    bool useUnscaledTime = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count) {
        Place();  // an idle system is not placed every frame
        emitter.Emit(count);
    }
    // This system or (asked) one below it still emitting or showing particles.
    bool isPlaying(bool withChildren = true) const;
    bool isEmitting() const { return emitter.IsEmitting(); }
    // Live particles of this system (and, asked, those below it).
    int particleCount(bool withChildren = false) const;

    // Once when a played system has stopped and its last particle is gone.
    std::function<void()> onStopped;

    void Draw(RenderContext& ctx) override;

    // Runs every active system by the frame time (the main loop does it in its particle
    // phase; tests may call it).
    static void SimulateAll(float scaledSeconds, float unscaledSeconds);
    static void Install();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Below() const;
    void Place();
    std::vector<DrawnParticle> _drawn;
};

}  // namespace sc
