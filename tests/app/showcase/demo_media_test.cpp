// The media half of the "Demo" scene run headless, as `stackchef shot` and the window run it:
// pieces are thrown and land, each landing bursts and sounds, the music fades in, the video
// plays into its image.
#include "app/showcase/demo_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/scene_builders/scene_registry.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/haptics/haptics.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/graphic.h"
#include "platform/video/video_surface.h"
#include "support/run_stackchef.h"

namespace sc {

TEST(DemoMedia, ThrowsLandsBurstsSoundsRumblesAndPlaysVideo) {
    Engine::ResetForTests();
    auto audio = std::make_unique<NullAudioBackend>();
    NullAudioBackend* null = audio.get();
    Audio::UseBackend(std::move(audio));
    auto pad = std::make_unique<NullHapticBackend>(true);
    NullHapticBackend* rumble = pad.get();
    Haptics::UseBackend(std::move(pad));
    Random::Seed(5);

    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadScene("Demo"));
    int mostParticles = 0, mostThrown = 0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds
        Engine::RunHeadless(1);
        int particles = 0;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
            if (auto* ps = go->GetComponent<ParticleSystem>()) particles += ps->particleCount();
        mostParticles = std::max(mostParticles, particles);
        mostThrown = std::max(mostThrown, int(GameObject::FindGameObjectsWithTag("Ingredient").size()));
    }

    EXPECT_GE(DemoMediaLandings(), 6);
    EXPECT_GT(mostParticles, 10);
    EXPECT_LE(mostThrown, 6);  // landed pieces are gone, they do not pile up

    int touchdowns = 0, music = 0;
    for (const auto& s : null->History()) {
        touchdowns += s.clip.rfind("ingredient_touchdown_", 0) == 0;
        if (s.clip == "kitchen_morning") {
            ++music;
            EXPECT_TRUE(s.loop);
            EXPECT_FLOAT_EQ(s.volume, 0.0f);  // it starts silent and fades in
        }
    }
    EXPECT_EQ(touchdowns, DemoMediaLandings());
    EXPECT_EQ(music, 1);
    EXPECT_EQ(rumble->Calls().size(), std::size_t(DemoMediaLandings()));

    GameObject* video = GameObject::Find("Video");
    ASSERT_NE(video, nullptr);
    auto* surface = video->GetComponent<VideoSurface>();
    ASSERT_NE(surface, nullptr);
    if (surface->player.IsPrepared()) {
        EXPECT_TRUE(surface->player.IsPlaying());
        EXPECT_GT(surface->framesUploaded(), 60u);  // 15 frames a second, looping
        EXPECT_EQ(video->GetComponent<RawImage>()->texture.texture, surface->texture());
    }

    Engine::ResetForTests();
    Audio::UseBackend(nullptr);
    Haptics::UseBackend(nullptr);
}

// The same scene in a window on SDL's dummy drivers: the sound device opens and the demo
// plays through the real mixer to the end of its frames.
TEST(DemoMedia, RunsInAWindowWithTheRealMixer) {
    const ProcessRun run = RunStackchef("play --scene Demo --frames 150");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace sc
