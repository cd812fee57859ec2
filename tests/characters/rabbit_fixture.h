#pragma once
// A rabbit chef from its template in an empty world, with the cues it raises recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "audio/haptic_and_sound_manager.h"
#include "characters/rabbit.h"
#include "characters/rabbit_bone_controller.h"
#include "characters/rabbit_template.h"
#include "persistence/global_settings.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "playfield/ingredient.h"
#include "playfield/playfield_prefabs.h"

namespace sc {

class RabbitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Random::Seed(2024);
        GlobalSettings::IS_TUTORIAL_MODE_ON = false;
        GlobalSettings::IS_RABBIT_STEP_DUST_ENABLED = true;
        HapticAndSoundManager::SetCueListener([this](const std::string& cue) { cues.push_back(cue); });
        Rabbit::OnFirstAwake(5, false);
    }
    void TearDown() override {
        HapticAndSoundManager::SetCueListener(nullptr);
        Rabbit::ReadyForInput.Clear();
        Rabbit::ReadyToBeDestroyed.Clear();
        GlobalSettings::IS_TUTORIAL_MODE_ON = false;
        Engine::ResetForTests();
    }

    // A spawned rabbit standing at x.
    Rabbit* Spawn(float x = 0) {
        GameObject* go = Instantiate(rabbit_template::MakeRabbit);
        go->transform()->SetPosition({x, 0, 0});
        Rabbit* rabbit = go->GetComponent<Rabbit>();
        rabbit->OnObjectSpawn();
        return rabbit;
    }
    // An ingredient object as the play field makes them (not bound to any ingredient).
    static Ingredient* MakeIngredient() {
        return Instantiate(playfield_prefabs::MakeIngredient)->GetComponent<Ingredient>();
    }
    static void Seconds(float s) { Engine::RunHeadless(static_cast<int>(std::lround(s * 60))); }
    static void Frames(int n) { Engine::RunHeadless(n); }

    // The animation now on a track ("" when the track is empty or fading out to nothing).
    static std::string On(Rabbit* rabbit, int track) {
        auto e = rabbit->skeletonAnimation->state()->GetCurrent(track);
        return e && !e->IsEmptyAnimation() ? e->AnimationName() : "";
    }
    static std::shared_ptr<TrackEntry> Entry(Rabbit* rabbit, int track) {
        return rabbit->skeletonAnimation->state()->GetCurrent(track);
    }
    int CueCount(const std::string& cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }

    std::vector<std::string> cues;
};

// "head/mouth_" + each name.
inline std::set<std::string> Prefixed(const std::string& prefix, std::initializer_list<const char*> names) {
    std::set<std::string> out;
    for (const char* n : names) out.insert(prefix + n);
    return out;
}

}  // namespace sc
