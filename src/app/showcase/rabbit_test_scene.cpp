#include "app/showcase/rabbit_test_scene.h"

#include <array>
#include <cmath>

#include "app/showcase/rabbit_test.h"
#include "characters/rabbit.h"
#include "characters/rabbit_template.h"
#include "characters/rabbits_controller.h"
#include "persistence/ingredient_data_assets.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/skeleton/world_skeleton.h"
#include "playfield/ingredient.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/playfield_prefabs.h"
#include "playfield/recipe_scroll.h"
#include "screens/map/scenery_skeleton_names.h"
#include "session/game_settings.h"

namespace sc {

namespace {

using Reaction = Rabbit::InputActionReaction;
namespace tour = rabbit_test_tour;

// Where the bench's rabbits stand, back row first (drawn behind), and the edge each leaves by.
struct Place {
    Vector3 at;
    float scale;
    int facing;  // -1 left (as drawn), +1 right
    float exitX;
    int order;
};
constexpr std::array<Place, 3> kPlaces = {{
    {{-0.2f, -1.9f, 0}, 0.85f, -1, 9.5f, 100},  // the snail rider, farther off by the diner's door
    {{-2.6f, -7.7f, 0}, 1.0f, 1, -9.5f, 400},   // front row, left, facing right
    {{2.7f, -7.7f, 0}, 1.0f, -1, 9.5f, 700},    // front row, right, facing left
}};
constexpr int kSnailRider = 0;
// Where the customers of the second act stand (their feet), on the pavement.
constexpr float kCustomerY = -7.4f;
// The account level whose customers the bench shows (several fatness levels).
constexpr int kLevel = 6;

// A customer of the second act: its taps (each a reaction) and its verdict.
struct Customer {
    std::vector<Reaction> taps;
    bool failed;
    int failCount;
};
const std::vector<Customer>& Customers() {
    static const std::vector<Customer> kCustomers = {
        {{Reaction::Simple, Reaction::Simple, Reaction::Excited, Reaction::Excited, Reaction::SuperExcited,
          Reaction::SuperExcited},
         false,
         0},
        {{Reaction::Simple, Reaction::Excited, Reaction::Fail, Reaction::Simple, Reaction::Fail}, true, 3},
    };
    return kCustomers;
}
// The burger each customer gets, bottom first.
constexpr const char* kDish[] = {"0_bun",    "0_beef_patty", "0_cheese", "0_lettuce",
                                 "0_tomato", "0_bacon",      "0_top_bun"};
constexpr float kTapInterval = 0.55f;

// Drives the bench: the tour while nobody touches a key, the keys afterwards. It also plays the
// day's part for the customers of the second act (their entrances, taps and verdicts).
class RabbitTestDriver : public Behaviour, public RabbitsSession {
public:
    RabbitTest* bench = nullptr;
    RabbitsController* customers = nullptr;

    // The day's side, for the customers.
    void CompleteEntranceAnimation() override {
        _tapsDone = 0;
        _nextTapAt = _clock + 0.3f;
        _serving = true;
    }
    RecipeScroll* GetRecipeScroll() override { return nullptr; }
    void SetPlate(Plate* plate) override { _plate = plate; }
    int InitialRecipeSize() const override { return 7; }
    float ComboRatePercent() const override { return 0.3f; }

protected:
    void Awake() override { Rabbit::OnFirstAwake(kLevel, false); }
    void OnEnable() override {
        Rabbit::ReadyToBeDestroyed.Add(this, [this](Rabbit* r) {
            if (Owns(r)) r->gameObject()->SetActive(false);
        });
    }
    void OnDisable() override { Rabbit::ReadyToBeDestroyed.Remove(this); }

    void Update() override {
        _clock += Time::deltaTime();
        if (!_started) {
            _started = true;
            FreshVisit();
        }
        if (HandleKeys()) _touring = false;
        if (_touring) Tour();
        Serve();
    }

private:
    bool Owns(Rabbit* r) const {
        for (Rabbit* mine : bench->rabbits)
            if (mine == r) return true;
        return false;
    }

    // Everyone back on the bench, with one rider among them.
    void FreshVisit() {
        for (size_t i = 0; i < bench->rabbits.size() && i < kPlaces.size(); ++i) {
            Rabbit* r = bench->rabbits[i];
            r->gameObject()->SetActive(true);
            r->transform()->SetPosition(kPlaces[i].at);
        }
        Rabbit::OnFirstAwake(kLevel, false);
        bench->OnObjectSpawn();
        Rabbit::OnFirstAwake(kLevel, true);
        if (kSnailRider < static_cast<int>(bench->rabbits.size())) bench->rabbits[kSnailRider]->SetData();
        Rabbit::OnFirstAwake(kLevel, false);
        for (size_t i = 0; i < bench->rabbits.size() && i < kPlaces.size(); ++i) {
            Rabbit* r = bench->rabbits[i];
            r->transform()->SetLocalScale({kPlaces[i].scale, kPlaces[i].scale, 1});
            r->SetDirection(kPlaces[i].facing);
            r->SetSortingOrder(kPlaces[i].order);
            r->exitPoint = {kPlaces[i].exitX, kPlaces[i].at.y, 0};
        }
        _nextReaction = 0;
        _walking = false;
    }

    // Each rabbit leaves with its own verdict: a perfect dish, a good one, a failed one.
    void Leave(int shift) {
        for (size_t i = 0; i < bench->rabbits.size(); ++i) {
            const int verdict = static_cast<int>((i + static_cast<size_t>(shift)) % 3);
            Rabbit* r = bench->rabbits[i];
            if (!r->gameObject()->activeSelf()) continue;
            r->RunExitAnimation(verdict == 2, verdict == 1 ? 2 : 0, 0.2f);
        }
    }

    void NextReaction() {
        static constexpr Reaction kOrder[] = {Reaction::Excited, Reaction::SuperExcited, Reaction::Fail};
        bench->RunOnActionReactionAnimation(kOrder[_nextReaction]);
        _nextReaction = (_nextReaction + 1) % 3;
    }

    // The next customer walks in, with a plate from the pool.
    void NextCustomer() {
        if (_customer + 1 >= static_cast<int>(Customers().size())) return;
        ++_customer;
        _serving = false;
        customers->RunEntranceAnimation({});
    }

    // Taps for the customer being served: each one sends an ingredient to its plate.
    void Serve() {
        if (!_serving || _customer < 0 || _clock < _nextTapAt) return;
        const Customer& c = Customers()[static_cast<size_t>(_customer)];
        if (_tapsDone < static_cast<int>(c.taps.size())) {
            const Reaction reaction = c.taps[static_cast<size_t>(_tapsDone)];
            Ingredient* ingredient = reaction == Reaction::Fail ? nullptr : DropIngredient();
            customers->OnInputAction(ingredient, reaction);
            ++_tapsDone;
            _nextTapAt = _clock + kTapInterval;
            return;
        }
        // The dish is done: this customer waits for its last layer, the next one comes in.
        _serving = false;
        customers->RunPrepareForExitAnimation(c.failed, c.failCount);
        NextCustomer();
    }

    Ingredient* DropIngredient() {
        Plate* plate = _plate;
        if (!plate || !ObjectPooler::Instance()) return nullptr;
        const size_t layer = plate->ingredients.size();
        const std::string name = kDish[std::min(layer, std::size(kDish) - 1)];
        const IngredientData* data = IngredientDataAssets::Get(IngredientDataAssets::RESOURCE_FOLDER + name);
        // Out of sight above the view, where the recipe scroll would hang.
        const Vector3 at{plate->transform()->position().x, 11.0f, 0};
        GameObject* go = ObjectPooler::Instance()->SpawnFromPool(Ingredient::POOL_TAG, at, 0, nullptr);
        Ingredient* ingredient = go ? go->GetComponent<Ingredient>() : nullptr;
        if (!ingredient || !data) return nullptr;
        ingredient->SetData(*data, true);
        ingredient->SetOrderInLayer(
            customers->RabbitEntryCounter() * RecipeScroll::MAX_SORTING_ORDER() +
                static_cast<int>(layer + 1) * RecipeScroll::PLATE_SORTING_ORDER_SPACE_PER_INGREDIENT,
            true);
        plate->AddIngredient(ingredient);
        return ingredient;
    }

    bool HandleKeys() {
        bool any = false;
        auto pressed = [&](Key k) {
            const bool down = Input::GetKeyDown(k);
            any = any || down;
            return down;
        };
        if (pressed(Key::Space)) {
            _walking = !_walking;
            if (_walking)
                bench->RunWalkAnimation();
            else
                bench->RunIdleAnimation();
        }
        if (pressed(Key::Up)) bench->RunChangeArmPositionAnimation(1);
        if (pressed(Key::Down)) bench->RunChangeArmPositionAnimation(-1);
        if (pressed(Key::Right) || Input::GetMouseButtonDown(0)) bench->OnIngredientTouchdown();
        if (pressed(Key::Left)) bench->RunFrontArmExtraAnimation();
        if (pressed(Key::Enter)) NextReaction();
        if (pressed(Key::Tab)) Leave(_leaves++);
        if (pressed(Key::Backspace)) FreshVisit();
        if (pressed(Key::Z) && customers->rabbits.empty()) {
            _customer = -1;
            NextCustomer();
        }
        return any;
    }

    // One step of the tour at its moments; after the bench has left, the customers' act, then
    // the bench again.
    void Tour() {
        const float before = _tourTime;
        _tourTime += Time::deltaTime();
        auto at = [&](float t) { return before < t && _tourTime >= t; };
        if (at(tour::kWalk)) bench->RunWalkAnimation();
        if (at(tour::kStand)) bench->RunIdleAnimation();
        for (int k = 0; k < 6; ++k)
            if (at(tour::kLandings + 0.4f * static_cast<float>(k))) bench->OnIngredientTouchdown();
        for (int k = 0; k < 3; ++k)
            if (at(tour::kTaps + 1.3f * static_cast<float>(k))) NextReaction();
        if (at(tour::kArms)) bench->RunChangeArmPositionAnimation(1);
        if (at(tour::kArms + 0.8f)) bench->RunChangeArmPositionAnimation(-1);
        if (at(tour::kArms + 1.5f)) bench->RunFrontArmExtraAnimation();
        if (at(tour::kLeave)) Leave(_leaves++);
        if (at(tour::kCustomers)) {
            _customer = -1;
            NextCustomer();
        }
        // The act is over once the last customer has walked off.
        const bool lastCustomerGone =
            _customer == static_cast<int>(Customers().size()) - 1 && !_serving && customers->rabbits.empty();
        if (_tourTime > tour::kCustomers + 1 && lastCustomerGone) {
            _customer = -1;
            _tourTime = 0;
            FreshVisit();
        }
    }

    bool _started = false, _touring = true, _walking = false, _serving = false;
    float _tourTime = 0, _clock = 0, _nextTapAt = 0;
    int _nextReaction = 0, _leaves = 0, _customer = -1, _tapsDone = 0;
    Plate* _plate = nullptr;
};

}  // namespace

void BuildRabbitTestScene() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = Color{0.62f, 0.84f, 0.95f, 1};

    GameObject* scenery = GameObject::Create("Location");
    auto* back = scenery->AddComponent<WorldSkeleton>();
    back->startingSkin = skeletons::scenery::kSkinCalm;
    back->startingAnimation = skeletons::scenery::kAnimIdle;
    back->Initialize(SkeletonLibrary::Get(skeletons::scenery::FileOf(0)));
    back->SetSortingOrder(-1000);

    GameObject* benchGo = GameObject::Create("RabbitTest");
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        GameObject* rabbit = Instantiate(rabbit_template::MakeRabbit, benchGo->transform());
        rabbit->name = "Rabbit " + std::to_string(i + 1);
        rabbit->transform()->SetPosition(kPlaces[i].at);
    }
    auto* bench = benchGo->AddComponent<RabbitTest>();

    // The customers' act: pools as on the play screen, and a crowd served by the driver.
    GameObject* poolerGo = GameObject::Create("ObjectPooler");
    auto* pooler = poolerGo->AddComponent<ObjectPooler>();
    pooler->pools = {{Rabbit::POOL_TAG, rabbit_template::MakeRabbit, 2, false},
                     {Plate::POOL_TAG, playfield_prefabs::MakePlate, 2, true},
                     {Ingredient::POOL_TAG, playfield_prefabs::MakeIngredient, 16, true}};
    GameObject* customersGo = GameObject::Create("Customers");
    customersGo->transform()->SetPosition({0, kCustomerY, 0});
    auto* customers = customersGo->AddComponent<RabbitsController>();
    static GameSettings usualDay;
    customers->gameSettings = &usualDay;

    auto* driver = benchGo->AddComponent<RabbitTestDriver>();
    driver->bench = bench;
    driver->customers = customers;
    customers->gameScreenController = driver;
}

}  // namespace sc
