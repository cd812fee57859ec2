/*
 * Adds the per-frame work of input, physics, sound, haptics, tweens, skeletons and particles to
 * the engine, one small lambda for each. The phase says where in the frame a system runs, and the
 * optional last number orders it within that phase.
 */
#include "platform/frame/frame_systems.h"

#include <limits>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics2d.h"
#include "platform/skeleton/skeleton_animator.h"
#include "platform/tween/tweens.h"

namespace sc {

void InstallFrameSystems() {
    Engine::AddSystem(
        FramePhase::InputEvents, [] { Input::FeedQueued(); }, 100);
    Engine::AddSystem(FramePhase::FixedStep, [] { Physics2D::FixedStep(); });
    Engine::AddSystem(FramePhase::Update, [] { Audio::Update(Time::unscaledDeltaTime()); });
    Engine::AddSystem(FramePhase::Update, [] { Haptics::Update(Time::unscaledDeltaTime()); });
    // The lowest possible order puts tweens ahead of anything else in this phase.
    Engine::AddSystem(
        FramePhase::Tweens, [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); },
        std::numeric_limits<int>::min());
    Engine::AddSystem(FramePhase::Skeletons, [] { SkeletonSystem::UpdateAll(); });
    Engine::AddSystem(FramePhase::Particles,
                      [] { ParticleSystem::SimulateAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace sc
