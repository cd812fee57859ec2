// Ten rabbit chefs on screen with everything they run: their animation tracks, blink, glance and
// arm timers, bone controllers easing head and pupils, walk tweens and a plate each following its
// bone. Seven stroll back and forth across the screen; three serve, each taking a tap and a
// landing every few frames (eyes following the flying ingredient, faces, bumps, the second arm).
// One frame of logic, headless, next to an empty engine frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "characters/rabbit.h"
#include "characters/rabbit_template.h"
#include "characters/rabbits_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "playfield/ingredient.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/playfield_prefabs.h"

namespace {

constexpr int kRabbits = 10, kServing = 3;

struct Crowd {
    std::vector<sc::Rabbit*> rabbits;
    std::vector<sc::Ingredient*> flying;
    sc::RabbitsController* crowd = nullptr;
    int frame = 0;

    Crowd() {
        sc::Engine::ResetForTests();
        sc::Random::Seed(11);
        sc::Input::SetScreenSize(540, 960);
        sc::GameObject::Create("camera")->AddComponent<sc::Camera>()->orthographicSize = 9.6f;
        auto* pooler = sc::GameObject::Create("ObjectPooler")->AddComponent<sc::ObjectPooler>();
        pooler->AddPool({sc::Rabbit::POOL_TAG, sc::rabbit_template::MakeRabbit, kRabbits, false});
        pooler->AddPool({sc::Plate::POOL_TAG, sc::playfield_prefabs::MakePlate, kRabbits, true});
        crowd = sc::GameObject::Create("Rabbits")->AddComponent<sc::RabbitsController>();
        sc::Engine::Frame(1.0f / 60);
        // The strollers turn round at their exits instead of leaving.
        sc::Rabbit::ReadyToBeDestroyed.Add(this, [](sc::Rabbit* r) {
            r->exitPoint.x = -r->exitPoint.x;
            r->SafeMoveToX(r->exitPoint.x, false);
        });
        for (int k = 0; k < kRabbits; ++k) {
            const bool serving = k < kServing;
            const float x = serving ? -3.0f + 3.0f * static_cast<float>(k) : -6.0f + static_cast<float>(k);
            const sc::Vector3 at{x, serving ? -7.0f : -3.0f + 0.4f * static_cast<float>(k), 0};
            sc::Plate* plate = crowd->SpawnPlate(at);
            sc::Rabbit* rabbit = crowd->SpawnRabbit(at, {serving ? x : 7.0f, at.y, 0}, plate, {});
            if (!serving) rabbit->SafeMoveToX(rabbit->exitPoint.x, false);
            rabbits.push_back(rabbit);
            flying.push_back(
                sc::Instantiate(sc::playfield_prefabs::MakeIngredient)->GetComponent<sc::Ingredient>());
        }
    }
    ~Crowd() {
        sc::Rabbit::ReadyToBeDestroyed.Remove(this);
        sc::Engine::ResetForTests();
    }

    void Frame() {
        ++frame;
        for (int k = 0; k < kServing; ++k) {
            sc::Rabbit* r = rabbits[static_cast<size_t>(k)];
            sc::Ingredient* i = flying[static_cast<size_t>(k)];
            if ((frame + k * 7) % 20 == 0) {
                i->transform()->SetPosition(r->transform()->position() + sc::Vector3{0.5f, 6, 0});
                r->OnInputAction(i, static_cast<sc::Rabbit::InputActionReaction>((frame / 20 + k) % 4));
            }
            if ((frame + k * 7) % 20 == 10) r->OnIngredientTouchdown(i);
            if (frame % 600 == 0) r->SetData();  // a fresh customer now and then
            i->transform()->SetPosition(i->transform()->position() - sc::Vector3{0, 0.3f, 0});
        }
        sc::Engine::Frame(1.0f / 60);
    }
};

void BM_TenRabbitsFrame(benchmark::State& state) {
    Crowd crowd;
    for (int f = 0; f < 120; ++f) crowd.Frame();
    for (auto _ : state) crowd.Frame();
    state.counters["rabbits"] = static_cast<double>(crowd.rabbits.size());
}
BENCHMARK(BM_TenRabbitsFrame)->Unit(benchmark::kMicrosecond);

// The same engine frame with nothing in the world, for comparison.
void BM_EmptyEngineFrame(benchmark::State& state) {
    sc::Engine::ResetForTests();
    sc::GameObject::Create("camera")->AddComponent<sc::Camera>();
    for (auto _ : state) sc::Engine::Frame(1.0f / 60);
    sc::Engine::ResetForTests();
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
