#pragma once
// Engine-side bookkeeping of every live object: the registry of instance numbers, the root
// objects, the behaviour update list, deferred destruction and the build scope. Game code
// does not use this header.
#include <functional>
#include <vector>

namespace sc {

class Object;
class GameObject;
class Behaviour;
class Component;
class Scene;

class ObjectWorld {
public:
    static int NextInstanceId();
    static void Register(Object* obj);
    static void Unregister(Object* obj);
    static Object* Find(int instanceId);

    static void AddRoot(GameObject* go);
    static void RemoveRoot(GameObject* go);
    static const std::vector<GameObject*>& Roots();

    static void AddBehaviour(Behaviour* b);
    static void RemoveBehaviour(Behaviour* b);
    static void CompactBehaviours();

    // Brings the callbacks of every behaviour in the tree in line with its active/enabled
    // state (Awake, OnEnable, OnDisable). Deferred while a build scope is open.
    static void RefreshTree(GameObject* root);
    static void RefreshBehaviour(Behaviour* b);
    static void BeginBuild();
    static void EndBuild();
    static bool IsBuilding();

    static void RequestDestroy(Object* obj);
    static void DestroyNow(Object* obj);
    static void FlushDestroyed();
    static void DestroySceneObjects(Scene* scene);
    static void DestroyEverything();

    static void RunStarts();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunFixedUpdate();
    static void SendPause(bool paused);
    static void SendQuit();

    // Told whenever a behaviour stops being active and enabled (OnDisable or destruction).
    static void AddBehaviourStoppedListener(std::function<void(Behaviour*)> listener);

private:
    static void RunStep(int listNumber);  // 1 Update, 2 LateUpdate, 3 FixedUpdate
    // After a behaviour's enabled or started state changed: whether its steps are called.
    static void NoteLive(Behaviour* b);
};

}  // namespace sc
