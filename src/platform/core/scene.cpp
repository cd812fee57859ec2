/*
 * Keeps the registered scene builders and the loaded scenes, and swaps the active scene for a
 * newly built one. Immediate, queued and background loads all end in ActivateScene, which destroys
 * the old scene's objects, runs the builder and tells the listeners. Requests made inside a frame
 * wait in shared state until ProcessPending runs, while the persistent scene stays through every
 * swap.
 */
#include "platform/core/scene.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_world.h"

namespace sc {
namespace {

struct SceneState {
    std::vector<std::pair<std::string, SceneManager::Builder>> builders;  // registration order
    // Owns the scenes; active and persistent only point into it. Holding them by unique_ptr keeps
    // those pointers valid when the vector grows.
    std::vector<std::unique_ptr<Scene>> scenes;                           // loaded ones
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    std::string pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
    std::vector<std::function<void(Scene*)>> loadedListeners;
    std::vector<std::function<void(const std::string&)>> buildingListeners;
};

SceneState& S() {
    static SceneState s;
    return s;
}

int BuilderIndex(const std::string& name) {
    auto& b = S().builders;
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].first == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

Scene* SceneManager::MakeScene(const std::string& name, int buildIndex) {
    auto scene = std::make_unique<Scene>();
    Scene* raw = scene.get();
    raw->_name = name;
    raw->_buildIndex = buildIndex;
    S().scenes.push_back(std::move(scene));
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // Objects already marked for destruction stay in the root list until they are flushed, so they
    // are filtered out here.
    for (GameObject* go : ObjectWorld::Roots())
        if (go->scene() == this && !go->IsDestroyRequested()) out.push_back(go);
    return out;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    int i = BuilderIndex(name);
    if (i >= 0) {
        // Replacing in place keeps the position, and with it the build index of that name.
        S().builders[i].second = std::move(builder);
        return;
    }
    S().builders.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return BuilderIndex(name) >= 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [name, _] : S().builders) out.push_back(name);
    return out;
}

Scene* SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = MakeScene("DontDestroyOnLoad", -1);
    return s.persistent;
}

Scene* SceneManager::GetActiveScene() {
    auto& s = S();
    if (!s.active) s.active = MakeScene("Untitled", -1);
    return s.active;
}

void SceneManager::ActivateScene(const std::string& name) {
    auto& s = S();
    int index = BuilderIndex(name);
    if (index < 0) return;
    // Copied because the builder may itself register scenes, which could move or replace the
    // stored function while it runs.
    Builder builder = s.builders[index].second;
    PersistentScene();
    Scene* old = s.active;
    if (old) {
        // Destruction already requested is finished first, then the rest of the old scene goes.
        // The Scene itself is freed only after its objects.
        ObjectWorld::FlushDestroyed();
        ObjectWorld::DestroySceneObjects(old);
        old->_loaded = false;
        for (auto it = s.scenes.begin(); it != s.scenes.end(); ++it)
            if (it->get() == old) {
                s.scenes.erase(it);
                break;
            }
    }
    // Iterating over a copy lets a listener add another one; the newcomer is first called at the
    // next scene change.
    auto building = s.buildingListeners;
    for (auto& l : building) l(name);
    s.active = MakeScene(name, index);
    {
        // Awake and OnEnable are held back until this scope closes, so they see the finished tree.
        // The inner braces close it before the loaded listeners run.
        ObjectBuildScope scope;
        if (builder) builder();
    }
    auto listeners = s.loadedListeners;
    for (auto& l : listeners) l(s.active);
#ifdef __GLIBC__
    // What the old screen freed goes back to the system, not only to the allocator: the heap
    // would otherwise keep the high-water mark of every screen visited.
    if (old) malloc_trim(0);
#endif
}

bool SceneManager::LoadScene(const std::string& name) {
    if (BuilderIndex(name) < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    if (Engine::InFrame()) {
        // A later call in the same frame overwrites this name, so the last request wins.
        S().pendingLoad = name;
    } else {
        // Drops a request still queued, which would otherwise replace this scene at the next
        // ProcessPending.
        S().pendingLoad.clear();
        ActivateScene(name);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (BuilderIndex(name) < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // Marked done at once so that code polling isDone doesn't wait forever; progress stays 0
        // and completed is not called.
        op->_done = true;
        return op;
    }
    op->_sceneName = name;
    S().asyncLoads.push_back(op);
    return op;
}

void SceneManager::ProcessPending() {
    auto& s = S();
    // Background loads: the builder cannot run half way, so "loading" is a frame of waiting
    // before the progress reaches 0.9.
    auto loads = s.asyncLoads;
    // Walks a copy, since activation erases from the list and a builder may start further loads.
    // The copy also keeps the operation alive after the erase.
    for (auto& op : loads) {
        if (op->_done) continue;
        ++op->_framesWaited;
        op->_progress = op->_framesWaited >= 2 ? 0.9f : 0.45f;
        // A queued LoadScene goes first; the background load then stays at 0.9 and tries again on
        // a later call.
        if (op->_progress >= 0.9f && op->allowSceneActivation && s.pendingLoad.empty()) {
            s.asyncLoads.erase(std::find(s.asyncLoads.begin(), s.asyncLoads.end(), op));
            ActivateScene(op->_sceneName);
            op->_progress = 1.0f;
            op->_done = true;
            if (op->completed) op->completed();
            // Loads further down the list don't count this frame. With A and B started together,
            // call 1 puts both at 0.45, call 2 activates A, and call 3 brings B to 0.9 and
            // activates it.
            break;  // one scene change per frame
        }
    }
    if (!s.pendingLoad.empty()) {
        // Emptied before activating, so a load queued while the new scene is being built survives
        // for the next call.
        std::string name = std::move(s.pendingLoad);
        s.pendingLoad.clear();
        ActivateScene(name);
    }
}

void SceneManager::ResetForTests() {
    // Objects go before the scenes they belong to. Active and persistent are then nulled, and
    // their getters create new scenes on demand.
    ObjectWorld::DestroyEverything();
    auto& s = S();
    s.builders.clear();
    s.scenes.clear();
    s.active = nullptr;
    s.persistent = nullptr;
    s.pendingLoad.clear();
    s.asyncLoads.clear();
    s.loadedListeners.clear();
    s.buildingListeners.clear();
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene*)> listener) {
    S().loadedListeners.push_back(std::move(listener));
}

void SceneManager::AddSceneBuildingListener(std::function<void(const std::string& name)> listener) {
    S().buildingListeners.push_back(std::move(listener));
}

}  // namespace sc
