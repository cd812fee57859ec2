#pragma once
// Scene objects and how game logic lives on them.
//
// Writing a component:
//
//   class Blinker : public sc::Behaviour {
//   public:
//       float interval = 2.0f;          // settings are public fields, set by whoever builds it
//   protected:
//       void Awake() override { _eye = GetComponentInChildren<Eye>(); }   // own references
//       void OnEnable() override { Shop::Opened.Add(this, [this] { ... }); }  // listen here...
//       void OnDisable() override { Shop::Opened.Remove(this); }            // ...stop here
//       void Start() override { ... }    // others are awake now: safe to talk to them
//       void Update() override { _t += sc::Time::deltaTime(); }
//   private:
//       Eye* _eye = nullptr;
//       float _t = 0.0f;
//   };
//
//   sc::GameObject* go = sc::GameObject::Create("Rabbit", parent);
//   go->AddComponent<Blinker>()->interval = 3.0f;
//
// Objects are owned by the world, never deleted by hand: Object::Destroy(go) removes the
// object with its children at the end of the frame (OnDisable, then OnDestroy). Anything kept
// across frames that may die meanwhile is held through a Handle<T>. Awake and OnEnable run
// inside AddComponent when the object is active; objects built by Instantiate or by a scene
// builder get them after the whole tree is built and parented.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_cast.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace sc {

class Scene;

class GameObject : public Object {
public:
    // A new active object at the root of the active scene, or under `parent` (local origin).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a derived transform (an interface rectangle, say).
    static GameObject* Create(std::string name, std::unique_ptr<Transform> transform, Transform* parent = nullptr);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return _transform; }
    template <class T>
    T* transformAs() const { return dynamic_cast<T*>(_transform); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    // The scene the object's root belongs to.
    Scene* scene() const;
    // The object's root survives scene changes.
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then up through its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // The first active object with this name / tag anywhere in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Keeps the object's root (and so the object) through scene changes.
    static void DontDestroyOnLoad(GameObject* go);

private:
    friend class ObjectWorld;
    friend class Transform;
    GameObject(std::string n, std::unique_ptr<Transform> t);
    void Attach(std::unique_ptr<Component> c);
    // Pre-order walk; the visitor returns false to stop.
    void VisitTree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
    Transform* _transform = nullptr;
    bool _activeSelf = true;
    bool _destroying = false;
    Scene* _scene = nullptr;  // kept on roots
};

// A template ("prefab") is a function that builds an object tree and returns its root.
using Prefab = std::function<GameObject*()>;

// Builds the template and puts it under `parent` keeping its local placement. Awake/OnEnable
// of the whole tree run after that, so components see their final parents.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotation, Transform* parent = nullptr);

// Objects built in this scope get Awake/OnEnable only when the outermost scope closes.
class ObjectBuildScope {
public:
    ObjectBuildScope();
    ~ObjectBuildScope();
    ObjectBuildScope(const ObjectBuildScope&) = delete;
    ObjectBuildScope& operator=(const ObjectBuildScope&) = delete;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = _transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Shows or hides an optional part of a view: a part left unset is passed over.
inline void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <class C>
void SetActive(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// "First instance wins" managers reached through T::Instance. The first one becomes the
// instance and survives scene changes; a later duplicate destroys its own object.
template <class T>
class PersistentSingleton : public Behaviour {
public:
    // The instance, or nullptr before one woke up and after it is destroyed.
    static T* Instance() { return _instance; }

protected:
    void Awake() override {
        if (_instance && _instance != static_cast<T*>(this)) {
            Object::Destroy(gameObject());
            _isDuplicate = true;
            return;
        }
        _instance = static_cast<T*>(this);
        GameObject::DontDestroyOnLoad(gameObject());
        OnSingletonAwake();
    }
    void OnDestroy() override {
        if (_instance == static_cast<T*>(this)) _instance = nullptr;
    }
    // Awake of the surviving instance.
    virtual void OnSingletonAwake() {}
    bool IsDuplicate() const { return _isDuplicate; }

private:
    static inline T* _instance = nullptr;
    bool _isDuplicate = false;
};

}  // namespace sc
