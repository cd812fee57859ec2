#pragma once
// The home screen's strollers: a stream of rabbits walking straight across at slightly
// different depths (farther ones higher up, smaller and behind), as many at once as the
// "rabbit" pool holds.
#include <optional>
#include <vector>

#include "characters/rabbit.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_tag.h"
#include "session/fake_random.h"
#include "session/fake_random_range.h"

namespace sc {

class RabbitsHomeScreenController : public Behaviour {
public:
    std::vector<Rabbit*> rabbits;
    float cameraSizeX = 0, cameraSizeY = 0;
    Vector3 leftSpawnPoint, rightSpawnPoint;
    // The home screen that owns the stroll (set by it; not read here).
    Behaviour* homeScreenController = nullptr;
    std::optional<FakeRandom> spawnSideRandom;
    std::optional<FakeRandomRange> spawnDistanceRandom;

    // Three rabbits at 0.5, 2 and 5 s, then every second one more after 2-5 s. The home
    // screen calls it when it starts, unless a boss fight is waiting.
    void RunRabbits();
    // One rabbit across the screen, unless the pool has none left.
    void AddRabbit();
    void AddRabbitWithDelay();
    Rabbit* SpawnRabbit(Vector3 entrance, Vector3 exit);
    int RabbitEntryCounter() const { return _rabbitEntryCounter; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
    int _rabbitEntryCounter = 0;
};

}  // namespace sc
