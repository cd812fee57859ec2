/*
 * Keeps a crowd of rabbits crossing the screen between two spawn points. RunRabbits starts tweens
 * that end in AddRabbit, which picks a side and has SpawnRabbit take a rabbit from the pool, place
 * it and list it in rabbits. The handlers added in OnEnable send a listed rabbit on to its exit
 * and later give it back to the pool, which makes room for the next one. Start must have set the
 * spawn points before the first AddRabbit.
 */
#include "characters/rabbits_home_screen_controller.h"

#include <algorithm>
#include <cmath>

#include "characters/crowd_spawn_points.h"
#include "platform/core/random.h"
#include "platform/tween/tween.h"
#include "playfield/clouds_controller.h"
#include "playfield/object_pooler.h"
#include "progression/account.h"

namespace sc {

void RabbitsHomeScreenController::Start() {
    const CrowdSpawnPoints points = CrowdSpawnPoints::FromMainCamera();
    cameraSizeX = points.cameraSizeX;
    cameraSizeY = points.cameraSizeY;
    leftSpawnPoint = points.left;
    rightSpawnPoint = points.right;
    _rabbitEntryCounter = 0;
    Rabbit::OnFirstAwake(Account::Instance() ? Account::Instance()->Level() : 0, false);
}

void RabbitsHomeScreenController::OnEnable() {
    // Both events are shared by all rabbits, so the handlers act only on those in this
    // controller's list.
    Rabbit::ReadyForInput.Add(this, [this](Rabbit* r) {
        if (std::find(rabbits.begin(), rabbits.end(), r) != rabbits.end()) r->MoveToExitPosition();
    });
    Rabbit::ReadyToBeDestroyed.Add(this, [this](Rabbit* r) {
        auto it = std::find(rabbits.begin(), rabbits.end(), r);
        if (it == rabbits.end()) return;
        // Off the list first, so that rabbits never holds one already given back to the pool.
        rabbits.erase(it);
        r->Unspawn();
    });
}

void RabbitsHomeScreenController::OnDisable() {
    Rabbit::ReadyForInput.Remove(this);
    Rabbit::ReadyToBeDestroyed.Remove(this);
}

void RabbitsHomeScreenController::OnDestroy() { Tweens::Kill(Tag()); }

void RabbitsHomeScreenController::RunRabbits() {
    // The callbacks hold a Handle and look it up at each firing, so one that outlives the
    // controller does nothing.
    Handle<RabbitsHomeScreenController> self(this);
    auto add = [self] {
        if (RabbitsHomeScreenController* c = self.Get()) c->AddRabbit();
    };
    Sequence first = Tweens::NewSequence();
    first.AppendInterval(0.5f)
        .AppendCallback(add)
        .AppendInterval(1.5f)
        .AppendCallback(add)
        .AppendInterval(3)
        .AppendCallback(add);
    first.SetId(Tag());
    Sequence stream = Tweens::NewSequence();
    // A pass only schedules a rabbit, so several delayed calls can be pending at once: the pass at
    // 1 s adds its rabbit between 3 and 6 s.
    stream.AppendInterval(1).AppendCallback([self] {
        if (RabbitsHomeScreenController* c = self.Get()) c->AddRabbitWithDelay();
    });
    stream.SetLoops(-1).SetId(Tag());
}

void RabbitsHomeScreenController::AddRabbitWithDelay() {
    Handle<RabbitsHomeScreenController> self(this);
    Tweens::DelayedCall(Random::Range(2.0f, 5.0f), [self] {
        if (RabbitsHomeScreenController* c = self.Get()) c->AddRabbit();
    }).SetId(Tag());
}

void RabbitsHomeScreenController::AddRabbit() {
    // The pool's size caps the crowd.
    if (!ObjectPooler::Instance() || ObjectPooler::Instance()->AvailableCount(Rabbit::POOL_TAG) == 0) return;
    ++_rabbitEntryCounter;
    if (!spawnSideRandom) spawnSideRandom.emplace(0.5f, 1);
    const bool fromRight = spawnSideRandom->GetNext();
    const Vector3 entry = fromRight ? rightSpawnPoint : leftSpawnPoint;
    const Vector3 exit = fromRight ? leftSpawnPoint : rightSpawnPoint;
    if (Rabbit* rabbit = SpawnRabbit(entry, exit)) rabbit->SafeMoveToX(exit.x, false);
}

Rabbit* RabbitsHomeScreenController::SpawnRabbit(Vector3 entrance, Vector3 exit) {
    Rabbit* rabbit = ObjectPooler::Spawn<Rabbit>(Rabbit::POOL_TAG, entrance, transform());
    if (!rabbit) return nullptr;
    if (!spawnDistanceRandom) spawnDistanceRandom.emplace(0, 11);
    // With a draw of 5, d is 0.5: the rabbit stands half a unit higher, at scale 0.9 and sorting
    // order 50.
    const float d = static_cast<float>(spawnDistanceRandom->GetNext()) * 0.1f;
    Vector3 local = rabbit->transform()->localPosition();
    local.y = entrance.y + d;
    rabbit->transform()->SetLocalPosition(local);
    const float s = 1 - 0.2f * d;
    rabbit->transform()->SetLocalScale({s, s, 1});
    rabbit->exitPoint = exit;
    // Farther rabbits are drawn behind nearer ones.
    rabbit->SetSortingOrder(static_cast<int>(std::nearbyint((1 - d) * 100)));
    if (rabbit->cloudsController) rabbit->cloudsController->SetIsEnabled(false);
    rabbits.push_back(rabbit);
    return rabbit;
}

}  // namespace sc
