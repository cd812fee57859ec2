// The play field at its busiest: a level-9 huge-burger recipe (about 125 layers) stacked on the
// plate with every effect on (high graphics quality), one frame of logic per iteration (all the
// engine's phases but drawing), next to an empty engine frame. Two states of the dish: the
// whole stack standing and swaying, and the stack still growing with a layer landing every
// tenth of a second (detach, fall, trail, fire, crumbs, crush).
#include <benchmark/benchmark.h>

#include <vector>

#include "persistence/global_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "playfield/ingredient.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/playfield_prefabs.h"
#include "playfield/recipe_scroll.h"
#include "session/game_settings.h"
#include "session/recipe_generator.h"

namespace {

using namespace sc;

class BenchHost : public PlateHost {
public:
    int size = 125;
    Transform* crowd = nullptr;
    int InitialRecipeSize() const override { return size; }
    GameSettings::Type SessionType() const override { return GameSettings::Type::Bonus; }
    float ComboRatePercent() const override { return 1; }
    int CurrentRabbitMovementDirection() const override { return -1; }
    void OnIngredientTouchdown(Ingredient&) override {}
    Transform* ThrowParent() override { return crowd; }
};

struct HugeBurger {
    BenchHost host;
    RecipeScroll* scroll = nullptr;
    Plate* plate = nullptr;
    std::vector<int> recipe;
    int frame = 0;

    HugeBurger() {
        Engine::ResetForTests();
        GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::High);
        Random::Seed(9);
        {
            LogCapture quiet;
            GameSettings settings;
            settings.Initialize(GameSettings::Type::Bonus, GameSettings::BonusType::HugeBurger, 9, 1, 8, 0, 0,
                                0);
            RecipeGenerator g;
            std::vector<int> ids;
            for (int i = 0; i < 10; ++i) ids.push_back(i);
            g.SetUnlockedIngredients(ids);
            g.GenerateNewRecipe(settings);
            recipe = g.Recipe();
        }
        host.size = static_cast<int>(recipe.size());
        Input::SetScreenSize(540, 960);
        Camera::SetTargetSize(540, 960);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
        pooler->AddPool({Ingredient::POOL_TAG, playfield_prefabs::MakeIngredient, 170, true});
        GameObject* crowd = GameObject::Create("Crowd");
        host.crowd = crowd->transform();
        plate = Instantiate(playfield_prefabs::MakePlate, crowd->transform())->GetComponent<Plate>();
        plate->transform()->SetPosition({0, -6, 0});
        plate->rabbitsController = &host;
        plate->OnObjectSpawn();
        scroll = Instantiate(playfield_prefabs::MakeRecipeScroll)->GetComponent<RecipeScroll>();
        scroll->plate = plate;
        Engine::Frame(1.0f / 60);
    }
    ~HugeBurger() { Engine::ResetForTests(); }

    // One right tap: the scroll's bottom ingredient goes to the plate.
    void Tap() {
        if (!scroll->HasNextIngredient()) return;
        Ingredient* ing = scroll->RemoveNextIngredient(true);
        plate->AddIngredient(ing);
        scroll->UpdateHiddenSwitching();
        scroll->UpdateRecipePositions();
        scroll->ShowOutline();
    }
    void Frame() {
        ++frame;
        Engine::Frame(1.0f / 60);
    }
    int Landed() const {
        int n = 0;
        for (Ingredient* i : plate->ingredients) n += i->isFixedOnPlate ? 1 : 0;
        return n;
    }
};

// Timed: one engine frame with only a camera in the world, the floor under the two below.
void BM_PlayfieldEmptyEngineFrame(benchmark::State& state) {
    Engine::ResetForTests();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    for (auto _ : state) Engine::Frame(1.0f / 60);
    Engine::ResetForTests();
}
BENCHMARK(BM_PlayfieldEmptyEngineFrame)->Unit(benchmark::kMicrosecond);

// The whole dish on the plate, every layer landed, swaying.
void BM_HugeBurgerStandingFrame(benchmark::State& state) {
    HugeBurger b;
    b.scroll->InitRecipe(b.recipe, {}, {});
    while (b.scroll->HasNextIngredient()) {
        b.Tap();
        for (int i = 0; i < 3; ++i) b.Frame();
    }
    for (int i = 0; i < 240; ++i) b.Frame();
    for (auto _ : state) b.Frame();
    state.counters["layers"] = static_cast<double>(b.plate->ingredients.size());
    state.counters["landed"] = b.Landed();
}
BENCHMARK(BM_HugeBurgerStandingFrame)->Unit(benchmark::kMicrosecond);

// The dish growing: a layer leaves the scroll every sixth frame with its effects; once the
// recipe is used up the plate is cleared (outside the timing) and the recipe starts again.
void BM_HugeBurgerStackingFrame(benchmark::State& state) {
    HugeBurger b;
    b.scroll->InitRecipe(b.recipe, {}, {});
    // Start with the plate most of the way up, as late in the recipe.
    for (int k = 0; k < 100; ++k) {
        b.Tap();
        for (int i = 0; i < 3; ++i) b.Frame();
    }
    for (auto _ : state) {
        if (b.frame % 6 == 0) {
            if (!b.scroll->HasNextIngredient()) {
                state.PauseTiming();
                b.plate->Clear();
                b.plate->OnObjectSpawn();
                b.scroll->InitRecipe(b.recipe, {}, {});
                for (int k = 0; k < 100; ++k) {
                    b.Tap();
                    for (int i = 0; i < 3; ++i) b.Frame();
                }
                state.ResumeTiming();
            }
            b.Tap();
        }
        b.Frame();
    }
    state.counters["layers"] = static_cast<double>(b.plate->ingredients.size());
}
BENCHMARK(BM_HugeBurgerStackingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
