/*
 * Builds a test scene with a camera, a backdrop and three rabbits on a bench, and a driver that
 * shows off their animations. On its first update the driver sets up a fresh visit, then plays a
 * looping timed tour. The first key press ends the tour for good and leaves the bench to the keys.
 * Tour and keys go through the same helpers and bench calls, sharing the counters for the next
 * reaction and the exit verdicts.
 */
#include "app/rabbit_test_scene.h"

#include <array>
#include <cmath>

#include "characters/rabbit.h"
#include "characters/rabbit_template.h"
#include "characters/rabbit_test.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/skeleton/world_skeleton.h"
#include "widgets/skeleton_names.h"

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
// FreshVisit pairs entry `i` with `bench->rabbits[i]`, so the order of the entries matters.
constexpr std::array<Place, 3> kPlaces = {{
    {{-0.2f, -1.9f, 0}, 0.85f, -1, 9.5f, 100},  // the snail rider, farther off by the diner's door
    {{-2.6f, -7.7f, 0}, 1.0f, 1, -9.5f, 400},   // front row, left, facing right
    {{2.7f, -7.7f, 0}, 1.0f, -1, 9.5f, 700},    // front row, right, facing left
}};
// An index into both the places and the bench's rabbits; it has to follow if the rows above are
// reordered.
constexpr int kSnailRider = 0;
// The account level whose customers the bench shows (several fatness levels).
constexpr int kLevel = 6;

// Drives the bench: the tour while nobody touches a key, the keys afterwards.
class RabbitTestDriver : public Behaviour {
public:
    // Assigned by BuildRabbitTestScene after the component is added, so Awake and OnEnable do not
    // read it themselves.
    RabbitTest* bench = nullptr;

protected:
    void Awake() override { Rabbit::OnFirstAwake(kLevel, false); }
    void OnEnable() override {
        // The event is shared by all rabbits, hence the check for our own. A rabbit that has left
        // is only switched off, so FreshVisit can bring the same object back.
        Rabbit::ReadyToBeDestroyed.Add(this, [this](Rabbit* r) {
            if (Owns(r)) r->gameObject()->SetActive(false);
        });
    }
    void OnDisable() override { Rabbit::ReadyToBeDestroyed.Remove(this); }

    void Update() override {
        // The first visit waits for the first update, by which time `bench` has been set.
        if (!_started) {
            _started = true;
            FreshVisit();
        }
        // Nothing sets `_touring` again, so one key stops the tour until the scene is built anew.
        if (HandleKeys()) _touring = false;
        if (_touring) Tour();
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
        // The flag is true only around the rider's SetData and is put back to false right after,
        // so later calls do not find it set.
        Rabbit::OnFirstAwake(kLevel, true);
        if (kSnailRider < static_cast<int>(bench->rabbits.size())) bench->rabbits[kSnailRider]->SetData();
        Rabbit::OnFirstAwake(kLevel, false);
        for (size_t i = 0; i < bench->rabbits.size() && i < kPlaces.size(); ++i) {
            Rabbit* r = bench->rabbits[i];
            // Scale, facing, order and exit are set after the spawn and SetData calls, so these
            // values are the ones that stand.
            r->transform()->SetLocalScale({kPlaces[i].scale, kPlaces[i].scale, 1});
            r->SetDirection(kPlaces[i].facing);
            r->SetSortingOrder(kPlaces[i].order);
            r->exitPoint = {kPlaces[i].exitX, kPlaces[i].at.y, 0};
        }
        // `_leaves` is not reset here, so the verdicts keep moving round from one visit to the
        // next.
        _nextReaction = 0;
        _walking = false;
    }

    // Each rabbit leaves with its own verdict: a perfect dish, a good one, a failed one.
    void Leave(int shift) {
        for (size_t i = 0; i < bench->rabbits.size(); ++i) {
            // The shift rotates the verdicts: at 0 the three rabbits get 0, 1 and 2, at the next
            // leave 1, 2 and 0.
            const int verdict = static_cast<int>((i + static_cast<size_t>(shift)) % 3);
            Rabbit* r = bench->rabbits[i];
            // Rabbits that have already gone are switched off and must not start leaving again.
            if (!r->gameObject()->activeSelf()) continue;
            r->RunExitAnimation(verdict == 2, verdict == 1 ? 2 : 0, 0.2f);
        }
    }

    void NextReaction() {
        static constexpr Reaction kOrder[] = {Reaction::Excited, Reaction::SuperExcited, Reaction::Fail};
        bench->RunOnActionReactionAnimation(kOrder[_nextReaction]);
        _nextReaction = (_nextReaction + 1) % 3;
    }

    bool HandleKeys() {
        bool any = false;
        // Notes any key that went down, so each key is asked about through this helper and the
        // caller learns whether to stop the tour.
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
        // A click lands an ingredient as well, but it does not pass through `pressed`, so it
        // leaves the tour running.
        if (pressed(Key::Right) || Input::GetMouseButtonDown(0)) bench->OnIngredientTouchdown();
        if (pressed(Key::Left)) bench->RunFrontArmExtraAnimation();
        if (pressed(Key::Enter)) NextReaction();
        if (pressed(Key::Tab)) Leave(_leaves++);
        if (pressed(Key::Backspace)) FreshVisit();
        return any;
    }

    // One step of the tour at its moments; it loops.
    void Tour() {
        // A moment fires in the one frame that crosses it: going from 1.98 to 2.01 triggers 2.0
        // once. A long frame may cross several, which then run in the order written here.
        const float before = _tourTime;
        _tourTime += Time::deltaTime();
        auto at = [&](float t) { return before < t && _tourTime >= t; };
        if (at(tour::kWalk)) bench->RunWalkAnimation();
        if (at(tour::kStand)) bench->RunIdleAnimation();
        for (int k = 0; k < 6; ++k)
            if (at(tour::kLandings + 0.4f * static_cast<float>(k))) bench->OnIngredientTouchdown();
        // Three taps 1.3 seconds apart step through the three reactions, so each full loop shows
        // all of them.
        for (int k = 0; k < 3; ++k)
            if (at(tour::kTaps + 1.3f * static_cast<float>(k))) NextReaction();
        if (at(tour::kArms)) bench->RunChangeArmPositionAnimation(1);
        if (at(tour::kArms + 0.8f)) bench->RunChangeArmPositionAnimation(-1);
        if (at(tour::kArms + 1.5f)) bench->RunFrontArmExtraAnimation();
        if (at(tour::kLeave)) Leave(_leaves++);
        if (at(tour::kBack)) FreshVisit();
        // Subtracting the length instead of setting zero keeps the overshoot, so the loop does not
        // drift.
        if (_tourTime >= tour::kLength) _tourTime -= tour::kLength;
    }

    bool _started = false, _touring = true, _walking = false;
    float _tourTime = 0;
    int _nextReaction = 0, _leaves = 0;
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
    // Skin and animation are set before Initialize, which takes only the skeleton itself.
    back->startingSkin = skeletons::scenery::kSkinCalm;
    back->startingAnimation = skeletons::scenery::kAnimIdle;
    back->Initialize(SkeletonLibrary::Get(skeletons::scenery::FileOf(0)));
    back->SetSortingOrder(-1000);

    GameObject* benchGo = GameObject::Create("RabbitTest");
    // Rabbits are made in the order of `kPlaces` and hang under the bench object before RabbitTest
    // is added to it.
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        GameObject* rabbit = Instantiate(rabbit_template::MakeRabbit, benchGo->transform());
        rabbit->name = "Rabbit " + std::to_string(i + 1);
        rabbit->transform()->SetPosition(kPlaces[i].at);
    }
    auto* bench = benchGo->AddComponent<RabbitTest>();
    benchGo->AddComponent<RabbitTestDriver>()->bench = bench;
}

}  // namespace sc
