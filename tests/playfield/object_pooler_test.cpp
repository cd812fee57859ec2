// The scene's pools: objects handed out by tag, told about every spawn before they wake up
// again, taken back once, and grown only where a pool may grow.
#include "playfield/object_pooler.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "playfield/i_pooled_object.h"

namespace sc {
namespace {

// Records how the pooler treats a copy: Awake raises awoken, while OnObjectSpawn adds one to
// spawns and notes whether the object was active at that moment. The tests read these fields after
// spawning, which shows the order of the two calls as well as their number.
class Counted : public Behaviour, public IPooledObject {
public:
    int spawns = 0;
    // Starts as true, so a false reading proves that OnObjectSpawn ran and found the object still
    // inactive.
    bool activeWhenTold = true;
    void OnObjectSpawn() override {
        ++spawns;
        activeWhenTold = gameObject()->activeSelf();
    }
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
};

GameObject* MakeCounted() {
    GameObject* go = GameObject::Create("Counted");
    go->AddComponent<Counted>();
    return go;
}

class ObjectPoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        pooler = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    }
    void TearDown() override { Engine::ResetForTests(); }
    ObjectPooler* pooler = nullptr;
};

TEST_F(ObjectPoolerTest, CopiesWakeAtCreationAndAreToldOfEverySpawnBeforeTheyWakeAgain) {
    pooler->AddPool({"rabbit", MakeCounted, 2, false});
    ASSERT_EQ(pooler->AvailableCount("rabbit"), 2);
    GameObject* parent = GameObject::Create("Crowd");
    GameObject* a = pooler->SpawnFromPool("rabbit", {1, 2, 0}, 15, parent->transform());
    ASSERT_NE(a, nullptr);
    auto* c = a->GetComponent<Counted>();
    EXPECT_TRUE(c->awoken);
    EXPECT_EQ(c->spawns, 1);
    EXPECT_FALSE(c->activeWhenTold);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(a->transform()->rotation(), 15);

    pooler->ReturnToPool("rabbit", a);
    pooler->ReturnToPool("rabbit", a);  // once is enough
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pooler->transform());
    // Of the two copies, one never left and one came back. Had the second return queued the same
    // object again, this would be 3 and two callers could later share one copy.
    EXPECT_EQ(pooler->AvailableCount("rabbit"), 2);
    // First in, first out: the untouched copy comes before the returned one.
    GameObject* b = pooler->SpawnFromPool("rabbit", {}, 0);
    EXPECT_NE(b, a);
    EXPECT_EQ(pooler->SpawnFromPool("rabbit", {}, 0), a);
    EXPECT_EQ(c->spawns, 2);
}

TEST_F(ObjectPoolerTest, EmptyPoolsGrowOnlyWhenExpandableAndUnknownTagsYieldNothing) {
    pooler->AddPool({"plate", MakeCounted, 1, false});
    pooler->AddPool({"ingredient", MakeCounted, 1, true});
    EXPECT_NE(pooler->SpawnFromPool("plate", {}, 0), nullptr);
    EXPECT_EQ(pooler->SpawnFromPool("plate", {}, 0), nullptr);
    EXPECT_EQ(pooler->PoolSize("plate"), 1);

    EXPECT_NE(pooler->SpawnFromPool("ingredient", {}, 0), nullptr);
    // The single copy is still out, so this call has to make a second one. The copy made on demand
    // gets its spawn call too, hence spawns of 1 and a pool size of 2.
    GameObject* grown = pooler->SpawnFromPool("ingredient", {}, 0);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->GetComponent<Counted>()->spawns, 1);
    EXPECT_EQ(pooler->PoolSize("ingredient"), 2);

    EXPECT_EQ(pooler->SpawnFromPool("snail", {}, 0), nullptr);
    pooler->ReturnToPool("snail", grown);  // ignored
    EXPECT_TRUE(grown->activeSelf());
    pooler->AddPool({"plate", MakeCounted, 3, false});  // refused: the tag has its pool
    EXPECT_EQ(pooler->PoolSize("plate"), 1);
}

TEST_F(ObjectPoolerTest, PoolsSetBeforeWakingAreMadeAndTheFirstPoolerIsTheInstance) {
    // SetUp has already made a pooler; the reset clears it away so that the one below can become
    // the instance.
    Engine::ResetForTests();
    GameObject* go = GameObject::Create("Pooler");
    // Switched off before the component is added, so waking waits for SetActive(true) and finds
    // the pools list already filled.
    go->SetActive(false);
    auto* p = go->AddComponent<ObjectPooler>();
    p->pools.push_back({"rabbit", MakeCounted, 3, false});
    go->SetActive(true);
    EXPECT_EQ(ObjectPooler::Instance(), p);
    EXPECT_EQ(p->AvailableCount("rabbit"), 3);
    Object::DestroyImmediate(go);
    EXPECT_EQ(ObjectPooler::Instance(), nullptr);
}

}  // namespace
}  // namespace sc
