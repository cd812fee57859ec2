#pragma once
// Scenes are builder functions registered under a name ("HomeScreen", "GameScreen", ...).
// Loading one destroys every object that is not persistent and runs the builder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class GameObject;

class Scene {
public:
    const std::string& name() const { return _name; }
    // Order of registration; -1 for the start-up scene and the persistent one.
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

private:
    friend class SceneManager;
    friend class ObjectWorld;
    std::string _name;
    int _buildIndex = -1;
    bool _loaded = true;
};

// A background load. Progress climbs to 0.9 and waits there while allowSceneActivation is
// false; activation happens at the end of a frame, then progress is 1 and isDone true.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    // Called once, after the new scene's objects got Awake/OnEnable.
    std::function<void()> completed;

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    int _framesWaited = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // A later registration under the same name replaces the builder.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // Outside a frame the change happens at once; inside one (from an Update or a tween
    // callback) it happens at the end of that frame, so code after the call still runs on
    // the old scene. An unknown name logs an error and changes nothing; returns false then.
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    // The scene that holds persistent objects.
    static Scene* PersistentScene();

    // Called by the engine at the end of each frame.
    static void ProcessPending();
    // Forgets every scene, builder and object (tests).
    static void ResetForTests();

    // Fired after a scene's objects got Awake/OnEnable, before their Start.
    static void AddSceneLoadedListener(std::function<void(Scene*)> listener);
    // Fired when a scene is about to be built (the old one is gone), before any of its objects
    // exist: what the new scene will start from can be read here.
    static void AddSceneBuildingListener(std::function<void(const std::string& name)> listener);

private:
    static Scene* MakeScene(const std::string& name, int buildIndex);
    static void ActivateScene(const std::string& name);
};

}  // namespace sc
