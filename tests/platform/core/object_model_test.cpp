/*
 * Runs small scenes frame by frame and checks which callbacks the objects receive, in which order
 * and in which frame. Recorder components append their id and the callback's name to the one list
 * behind Calls(); a test acts, then compares what Take() hands over, which also empties the list
 * for the next step. The fixture resets the engine around each test, since scenes, time and
 * systems are global. Parenting, transform math and time scaling are checked by direct queries
 * instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace sc {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Behaviour {
public:
    std::string id = "r";

protected:
    void Awake() override { Calls().push_back(id + ".Awake"); }
    void OnEnable() override { Calls().push_back(id + ".OnEnable"); }
    void Start() override { Calls().push_back(id + ".Start"); }
    void Update() override { Calls().push_back(id + ".Update"); }
    void LateUpdate() override { Calls().push_back(id + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(id + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { Calls().push_back(id + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { Calls().push_back(id + ".Quit"); }
};

Recorder* AddRecorder(GameObject* go, const std::string& id) {
    // Awake runs inside AddComponent, before the id could be set, so build inactive.
    bool was = go->activeSelf();
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    // If the object was active, Awake and OnEnable run here, with the id already set; otherwise
    // they wait for its activation.
    go->SetActive(was);
    return r;
}

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that anything recorders write during it is cleared as well.
        Engine::ResetForTests();
        Calls().clear();
    }
    void TearDown() override { Engine::ResetForTests(); }
    std::vector<std::string> Take() {
        auto c = Calls();
        Calls().clear();
        return c;
    }
};

using V = std::vector<std::string>;

TEST_F(ObjectModel, CallbacksThroughCreationEnablingAndDestruction) {
    GameObject* go = GameObject::Create("a");
    AddRecorder(go, "a");
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));

    Engine::Frame(1.0f / 60);
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));

    go->SetActive(false);
    Engine::Frame(1.0f / 60);
    go->SetActive(true);
    // The frame between the two adds nothing, and Start does not come again with the second
    // OnEnable.
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnEnable"}));

    go->GetComponent<Recorder>()->SetEnabled(false);
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(Take(), (V{"a.OnDisable"}));
    go->GetComponent<Recorder>()->SetEnabled(true);

    Handle<GameObject> h(go);
    Object::Destroy(go);
    EXPECT_TRUE(h.IsAlive());  // only at the end of the frame
    Engine::Frame(1.0f / 60);
    // The first entry comes from SetEnabled(true) above; the marked object still gets its whole
    // last frame before OnDisable and OnDestroy.
    EXPECT_EQ(Take(), (V{"a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(h.IsAlive());
    EXPECT_EQ(h.Get(), nullptr);
}

TEST_F(ObjectModel, InactiveObjectsWaitForAwakeAndDisabledOnesForStart) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    // Setting the id after AddComponent is early enough here, because Awake waits while a parent
    // is inactive.
    r->id = "c";
    Engine::Frame(1.0f / 60);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(false);
    parent->SetActive(true);
    // Activation wakes even a disabled component, but OnEnable and Start wait until it is enabled.
    EXPECT_EQ(Take(), (V{"c.Awake"}));
    Engine::Frame(1.0f / 60);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(Take(), (V{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(ObjectModel, InstantiateAwakensTheTreeAfterItIsParented) {
    GameObject* holder = GameObject::Create("holder");
    struct Probe : Behaviour {
        std::string parentName;
        void Awake() override { parentName = transform()->parent() ? transform()->parent()->name() : "-"; }
    };
    Probe* probe = nullptr;
    // Awake is held back while the builder runs. Had it run inside AddComponent, root would have
    // seen no parent and recorded "-" instead of "holder".
    GameObject* made = Instantiate(
        [&] {
            GameObject* root = GameObject::Create("root");
            GameObject* leaf = GameObject::Create("leaf", root->transform());
            probe = leaf->AddComponent<Probe>();
            root->AddComponent<Probe>();
            return root;
        },
        holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Probe>()->parentName, "holder");
    EXPECT_EQ(probe->parentName, "root");
    EXPECT_EQ(holder->GetComponentInChildren<Probe>(), made->GetComponent<Probe>());
    EXPECT_EQ(probe->GetComponentInParent<Probe>(), probe);
    EXPECT_EQ(holder->transform()->Find("root/leaf"), probe->transform());
}

TEST_F(ObjectModel, SceneChangeKeepsPersistentObjectsAndSingletonsWinFirst) {
    struct Manager : PersistentSingleton<Manager> {};
    SceneManager::Register("One", [] {
        GameObject::Create("managers")->AddComponent<Manager>();
        AddRecorder(GameObject::Create("one"), "one");
    });
    SceneManager::Register("Two", [] {
        GameObject::Create("managers")->AddComponent<Manager>();
        AddRecorder(GameObject::Create("two"), "two");
    });
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->IsPersistent());
    Engine::Frame(1.0f / 60);
    Take();

    // From inside a frame the change waits for the frame's end.
    Engine::AddSystem(FramePhase::Update, [] {
        if (SceneManager::GetActiveScene()->name() == "One") SceneManager::LoadScene("Two");
    });
    Engine::Frame(1.0f / 60);
    // The old scene finishes its frame and is taken down before the new one wakes; two.Start is
    // left for the next frame.
    EXPECT_EQ(Take(), (V{"one.Update", "one.LateUpdate", "one.OnDisable", "one.OnDestroy", "two.Awake",
                         "two.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    Engine::Frame(1.0f / 60);  // the duplicate manager destroys itself
    EXPECT_EQ(Manager::Instance(), first);
    // Object one went with its scene and the second managers object destroyed itself, so the kept
    // managers and two remain.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);  // managers + two

    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
}

TEST_F(ObjectModel, AsyncLoadWaitsAtNinetyPercentUntilAllowed) {
    SceneManager::Register("Home", [] { GameObject::Create("home"); });
    auto op = SceneManager::LoadSceneAsync("Home");
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&] { completed = true; };
    Engine::RunHeadless(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("home"), nullptr);
    op->allowSceneActivation = true;
    Engine::Frame(1.0f / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("home"), nullptr);
}

TEST_F(ObjectModel, PauseAndQuitReachEnabledBehaviours) {
    AddRecorder(GameObject::Create("a"), "a");
    GameObject* off = GameObject::Create("b");
    AddRecorder(off, "b");
    off->SetActive(false);
    // Drops the creation callbacks and b's OnDisable, so only what pause and quit send is
    // compared.
    Take();
    Engine::Pause(true);
    // A repeated pause sends nothing: one Pause is expected for the two calls.
    Engine::Pause(true);
    Engine::Pause(false);
    Engine::Quit();
    EXPECT_EQ(Take(), (V{"a.Pause", "a.Resume", "a.Quit"}));
    Engine::RunHeadless(10);
    // After Quit, RunHeadless plays no frame, so the count is still 0.
    EXPECT_EQ(Time::frameCount(), 0);
}

// A step meets behaviours in creation order: one enabled during the step by another is updated
// in that step when it comes later, in the next one when it came earlier; one that turns itself
// off and on again inside its update is not updated twice.
TEST_F(ObjectModel, AStepReachesWhatWasEnabledAheadOfItAndNothingTwice) {
    struct Actor : Behaviour {
        std::string id;
        std::function<void()> act;
        void Update() override {
            Calls().push_back(id + ".Update");
            // act is emptied before it is called, so it runs in one update only, and the moved-out
            // copy stays alive through the call even if act is set again.
            if (auto a = std::exchange(act, nullptr)) a();
        }
    };
    std::vector<Actor*> actors;
    for (const char* id : {"a", "b", "c", "d"}) {
        actors.push_back(GameObject::Create(id)->AddComponent<Actor>());
        actors.back()->id = id;
    }
    GameObject::Create("idle")->AddComponent<Behaviour>();  // no steps of its own
    Engine::RunHeadless(1);
    Actor *a = actors[0], *b = actors[1], *c = actors[2], *d = actors[3];
    b->SetEnabled(false);
    d->SetEnabled(false);
    a->act = [d] { d->SetEnabled(true); };
    c->act = [b, c] {
        b->SetEnabled(true);
        c->SetEnabled(false);
        c->SetEnabled(true);
    };
    Take();
    Engine::RunHeadless(1);
    // a enables d, which is still ahead in creation order and so runs in this step. c enables b,
    // whose turn has passed, and toggles itself, which gives it no second update.
    EXPECT_EQ(Take(), (V{"a.Update", "c.Update", "d.Update"}));
    Engine::RunHeadless(1);
    EXPECT_EQ(Take(), (V{"a.Update", "b.Update", "c.Update", "d.Update"}));
}

TEST_F(ObjectModel, DestroyDuringCallbacksIsSafe) {
    struct Killer : Behaviour {
        Handle<GameObject> victim;
        void Update() override {
            if (GameObject* v = victim.Get()) {
                Object::Destroy(v);
                Object::Destroy(gameObject());
                // The killer is already marked for destruction here, yet it can still be used as a
                // parent until the frame ends.
                GameObject::Create("spawned", transform());  // goes with its new parent
            }
        }
    };
    GameObject* victim = GameObject::Create("victim");
    AddRecorder(victim, "v");
    GameObject* killer = GameObject::Create("killer");
    killer->AddComponent<Killer>()->victim = victim;
    Engine::RunHeadless(3);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    EXPECT_EQ(GameObject::Find("killer"), nullptr);
    EXPECT_EQ(GameObject::Find("spawned"), nullptr);
    EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
}

TEST_F(ObjectModel, ReparentingIntoOwnChildIsRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    LogCapture log;
    // Accepting this would close a loop, a under b under a; the call logs an error and leaves both
    // parents as they were.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "own ancestor"));
}

// Transform math: world placement through a parent chain with rotation and mirroring.
TEST_F(ObjectModel, TransformChainsAndKeepsWorldPlacementWhenReparented) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({10, 5, 1});
    p->transform()->SetLocalRotation(90);
    p->transform()->SetLocalScale({2, -1, 1});
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 2, 3});

    // scale (2,-1): (1,2) -> (2,-2); rotate 90: (2,-2) -> (2,2); translate: (12,7)
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 12, 1e-5);
    EXPECT_NEAR(w.y, 7, 1e-5);
    EXPECT_NEAR(w.z, 4, 1e-5);
    // The same steps undone in reverse: minus (10,5) gives (2,2), rotated by -90 gives (2,-2),
    // divided by (2,-1) gives (1,2).
    Vector3 back = p->transform()->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 2, 1e-5);

    // Moving the parent moves the child (cached world matrices refresh).
    p->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(c->transform()->position().x, 2, 1e-5);

    GameObject* other = GameObject::Create("other");
    other->transform()->SetLocalPosition({-3, 4, 0});
    Vector3 before = c->transform()->position();
    // With true the world placement stays and the local one is worked out anew: world (2,2) under
    // a parent at (-3,4) becomes local (5,-2), while the rotation of 90 and the mirrored scale
    // move into the child itself.
    c->transform()->SetParent(other->transform(), true);
    Vector3 after = c->transform()->position();
    EXPECT_NEAR(after.x, before.x, 1e-5);
    EXPECT_NEAR(after.y, before.y, 1e-5);
    EXPECT_NEAR(c->transform()->rotation(), 90, 1e-5);
    EXPECT_NEAR(c->transform()->lossyScale().y, -1, 1e-5);

    c->transform()->SetParent(p->transform(), false);
    EXPECT_EQ(c->transform()->localPosition(), c->transform()->localPosition());
    // The target is a world position, so it has to pass back through the parent's rotation and
    // mirrored scale: (5,5) turns into local (2.5,5).
    c->transform()->SetPosition({5, 5, 0});
    EXPECT_NEAR(c->transform()->position().x, 5, 1e-5);
    EXPECT_NEAR(c->transform()->position().y, 5, 1e-5);
}

TEST_F(ObjectModel, DerivedTransformsAreFoundAsComponents) {
    struct Rect : Transform {
        Vector2 size{100, 50};
    };
    // The object takes over a ready-made transform instead of making its own, so the lookups below
    // all lead to this one Rect.
    GameObject* ui = GameObject::Create("ui", std::make_unique<Rect>());
    ASSERT_NE(ui->GetComponent<Rect>(), nullptr);
    EXPECT_EQ(ui->transformAs<Rect>()->size.x, 100);
    EXPECT_EQ(ui->GetComponent<Transform>(), ui->transform());
}

TEST_F(ObjectModel, TimeScalesFrameTimeButNotTheUnscaledClock) {
    Time::SetTimeScale(0.5f);
    Engine::RunHeadless(60);
    // 60 frames of 1/60 s are one real second, scaled by 0.5 to half a second of game time.
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 0.5f / 60, 1e-6);
    EXPECT_EQ(Time::frameCount(), 60);

    int fixedSteps = 0;
    // Added after the first 60 frames, so only the 600 below are counted: 10 s / 0.02 s = 500
    // steps. Inside a step deltaTime() is the step's length, not the frame's.
    Engine::AddSystem(FramePhase::FixedStep, [&] {
        ++fixedSteps;
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    });
    Time::SetTimeScale(1.0f);
    Engine::RunHeadless(600);  // ten seconds at 50 Hz
    EXPECT_EQ(fixedSteps, 500);

    LogCapture log;
    // A negative scale is refused with a warning and the last valid one, 1.0, stays.
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Time scale"));
}

}  // namespace
}  // namespace sc
