// A seeded scene of a few hundred moving objects played headless for ten minutes of game
// time: tweens chained from their completion callbacks, looping sequences, repeating timers,
// objects that retire and are replaced. The same seed must give the same world.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/tween/tween.h"

namespace sc {
namespace {

// Counts of what the wanderers did in one run. Play zeroes them and WorldHash mixes them in, so a
// differing number of moves shows even where the placements match.
struct Tally {
    int moves = 0;
    int blinks = 0;
    int retired = 0;
};
Tally g_tally;

constexpr Ease kEases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutElastic,
                           Ease::OutBounce, Ease::InExpo, Ease::InOutCirc};

GameObject* MakeWanderer(Transform* parent);

// Walks from one random spot to the next; now and then retires and sends a successor.
class Wanderer : public Behaviour {
protected:
    // Some calls here draw two random numbers as arguments of one call, and C++ leaves their order
    // to the compiler. A seed's world is therefore compared between runs of the same program, not
    // with a stored hash.
    void Start() override {
        const int tag = GetInstanceID();
        if (Random::Value() < 0.3f) {
            Sequence breathe = Tweens::NewSequence();
            breathe.Append(Tweens::ScaleY(transform(), Random::Range(0.8f, 1.2f), Random::Range(0.2f, 1.0f)))
                .AppendInterval(Random::Range(0.0f, 0.5f))
                .SetLoops(-1, LoopType::Yoyo)
                .SetId(TweenTag(tag, "_BREATHE"));
        }
        // The first wait is 0.5 to 2 s, the interval 1 to 4 s. The callback holds this, so this is
        // also passed as the timer's owner.
        Timers::Repeat(this, "blink", Random::Range(0.5f, 2.0f), Random::Range(1.0f, 4.0f), [this] {
            ++g_tally.blinks;
            Tweens::Kill(TweenTag(GetInstanceID(), "_BLINK"), true);
            Tweens::Rotate(transform(), transform()->rotation() + Random::Range(-30.0f, 30.0f), 0.3f)
                .SetEase(Ease::OutSine)
                .SetId(TweenTag(GetInstanceID(), "_BLINK"));
        });
        Next();
    }
    // The breathing sequence loops without end and a move's completion callback holds this, so
    // each id the tweens were given is killed here.
    void OnDestroy() override {
        Tweens::Kill(GetInstanceID());
        Tweens::Kill(TweenTag(GetInstanceID(), "_BREATHE"));
        Tweens::Kill(TweenTag(GetInstanceID(), "_BLINK"));
    }

private:
    // Takes one step of a chain: the move it starts calls Next again on completion, until a draw
    // below 0.01 ends the chain. Retiring counts as a move too.
    void Next() {
        ++g_tally.moves;
        if (Random::Value() < 0.01f) {
            ++g_tally.retired;
            // The successor gets the same parent while this object still exists. Destroy takes
            // effect at the end of the frame, by which time the number of children is back to what
            // it was.
            Instantiate([] { return MakeWanderer(nullptr); }, transform()->parent());
            Object::Destroy(gameObject());
            return;
        }
        Vector3 to{Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), 0};
        Tween move = Random::Value() < 0.5f ? Tweens::LocalMove(transform(), to, Random::Range(0.3f, 3.0f))
                                            : Tweens::LocalMove(transform(), to, Random::Range(1.0f, 6.0f)).SetSpeedBased();
        move.SetEase(kEases[Random::Range(0, static_cast<int>(std::size(kEases)))])
            .SetDelay(Random::Range(0.0f, 0.3f))
            .SetId(GetInstanceID())
            .OnComplete([this] { Next(); });
    }
};

GameObject* MakeWanderer(Transform* parent) {
    GameObject* go = GameObject::Create("wanderer", parent);
    go->transform()->SetLocalPosition({Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), 0});
    go->AddComponent<Wanderer>();
    return go;
}

constexpr int kObjects = 240;

// FNV-1a over every object's placement, then the tallies.
std::uint64_t WorldHash() {
    std::uint64_t h = 1469598103934665603ULL;
    // Feeds the four bytes lowest first by shifting, so the result does not depend on the
    // machine's byte order.
    auto mix = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 1099511628211ULL;
        }
    };
    Transform* field = GameObject::Find("field")->transform();
    mix(static_cast<std::uint32_t>(field->childCount()));
    for (Transform* t : field->children()) {
        Vector3 p = t->localPosition();
        // The raw bits are mixed in, without tolerance: a difference in the last bit of a float is
        // already a different world.
        mix(std::bit_cast<std::uint32_t>(p.x));
        mix(std::bit_cast<std::uint32_t>(p.y));
        mix(std::bit_cast<std::uint32_t>(t->localScale().y));
        mix(std::bit_cast<std::uint32_t>(t->localRotation()));
    }
    mix(static_cast<std::uint32_t>(g_tally.moves));
    mix(static_cast<std::uint32_t>(g_tally.blinks));
    mix(static_cast<std::uint32_t>(g_tally.retired));
    return h;
}

struct Outcome {
    std::uint64_t afterOneMinute = 0;
    std::uint64_t atTheEnd = 0;
};

// Plays the scene anew at 60 frames a second: 3600 frames, then the rest, 32400 for ten minutes.
// With one minute the second part is empty and both hashes agree. The seed is set before LoadScene
// because building the field already draws random positions.
Outcome Play(std::uint64_t seed, int minutes) {
    Engine::ResetForTests();
    g_tally = {};
    Random::Seed(seed);
    SceneManager::Register("Field", [] {
        GameObject* field = GameObject::Create("field");
        for (int i = 0; i < kObjects; ++i) MakeWanderer(field->transform());
    });
    SceneManager::LoadScene("Field");
    Outcome run;
    Engine::RunHeadless(60 * 60);
    run.afterOneMinute = WorldHash();
    Engine::RunHeadless((minutes - 1) * 60 * 60);
    run.atTheEnd = WorldHash();
    return run;
}

TEST(HeadlessScene, TenMinutesOfTweensGiveTheSameWorldForTheSameSeed) {
    const Outcome first = Play(20261223, 10);
    const Tally tally = g_tally;
    EXPECT_NEAR(Time::time(), 600.0, 0.01);
    EXPECT_EQ(GameObject::Find("field")->transform()->childCount(), kObjects);  // every retiree was replaced
    // The scene really was busy all along.
    EXPECT_GT(tally.moves, kObjects * 100);
    // Even a wanderer with the longest waits, 2 s and then 4 s, blinks about 150 times in 600 s.
    EXPECT_GT(tally.blinks, kObjects * 100);
    EXPECT_GT(tally.retired, 100);

    const Outcome again = Play(20261223, 10);
    EXPECT_EQ(again.afterOneMinute, first.afterOneMinute);
    EXPECT_EQ(again.atTheEnd, first.atTheEnd);
    EXPECT_NE(Play(20261224, 1).afterOneMinute, first.afterOneMinute);
    Engine::ResetForTests();
}

}  // namespace
}  // namespace sc
