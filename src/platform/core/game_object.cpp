/*
 * Builds scene objects, keeps their components and walks their trees. Create links a new object
 * under its parent or registers it as a root with ObjectWorld; after that, active state, scene and
 * searches are worked out from the parent and child links. Attach and SetActive pass changes to
 * ObjectWorld. Instantiate wraps a template call in a build scope, so the tree is parented and
 * placed before its components wake.
 */
#include "platform/core/game_object.h"

#include "platform/core/log.h"
#include "platform/core/object_world.h"
#include "platform/core/scene.h"

namespace sc {

// Puts the transform into the list directly, because Attach refuses transforms. The raw pointer is
// taken before ownership moves into the list.
GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) : name(std::move(n)) {
    if (!t) t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go last to first, the transform after everything else.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Create(std::move(name), nullptr, parent);
}

GameObject* GameObject::Create(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    auto* go = new GameObject(std::move(name), std::move(transform));
    // A parent already being destroyed is not joined; the object becomes a root instead. Only the
    // root branch stores a scene, since scene() reads it from the root.
    if (parent && parent->gameObject() && !parent->gameObject()->_destroying) {
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
        parent->OnTransformChildrenChanged();
    } else {
        go->_scene = SceneManager::GetActiveScene();
        ObjectWorld::AddRoot(go);
    }
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    if (dynamic_cast<Transform*>(c.get())) {
        Log::Error("\"" + name + "\" already has a transform; a second one is not added");
        return;
    }
    // Owner and list entry are set before the refresh, because Awake may run inside it and look up
    // sibling components.
    c->_gameObject = this;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) ObjectWorld::RefreshBehaviour(b);
}

// One inactive ancestor is enough for false, even when the object's own flag is still true.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    ObjectWorld::RefreshTree(this);
}

Scene* GameObject::scene() const {
    const GameObject* root = _transform->root()->gameObject();
    return root->_scene;
}

bool GameObject::IsPersistent() const {
    Scene* s = scene();
    // Without the null test, an object with no scene would match a persistent scene that is null
    // too.
    return s && s == SceneManager::PersistentScene();
}

// Ancestors are checked once, at the start. Below that, each object's own flag is enough, because
// an inactive one is dropped together with its subtree.
void GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const {
    if (!includeInactive && !activeInHierarchy()) return;
    // Explicit stack keeps pre-order without recursion limits.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!includeInactive && !go->_activeSelf) continue;
        if (!visit(go)) return;
        const auto& kids = go->_transform->children();
        // Pushed in reverse so the first child is popped first: for children A and B, all of A's
        // subtree is visited before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

namespace {
// Goes through the roots in order and each tree in pre-order, skipping inactive subtrees. Returns
// null when nothing matches.
template <class F>
GameObject* FindFirst(F&& match) {
    for (GameObject* root : ObjectWorld::Roots()) {
        GameObject* found = nullptr;
        std::vector<GameObject*> stack{root};
        while (!stack.empty() && !found) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->activeSelf()) continue;
            if (match(go)) found = go;
            const auto& kids = go->transform()->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
        }
        if (found) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view n) {
    return FindFirst([&](GameObject* go) { return go->name == n && !go->_destroying; });
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    return FindFirst([&](GameObject* go) { return go->tag == t && !go->_destroying; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    // The matcher collects and returns false each time, so the search never stops early and its
    // null result is ignored.
    FindFirst([&](GameObject* go) {
        if (go->tag == t && !go->_destroying) out.push_back(go);
        return false;
    });
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The mark goes on the root, so the whole tree containing the object is kept.
    GameObject* root = go->_transform->root()->gameObject();
    root->_scene = SceneManager::PersistentScene();
}

namespace {
// Builds a copy of `prefab` under `parent`; `place` positions it while it is still being built
// (before it wakes).
template <class Place>
GameObject* Build(const Prefab& prefab, Transform* parent, Place place) {
    // Calling an empty std::function would throw, so this is logged and answered with null.
    if (!prefab) {
        Log::Error("Instantiate was given an empty template");
        return nullptr;
    }
    GameObject* go = nullptr;
    {
        // The inner block closes the scope before the return, so unless an outer scope is open,
        // components have woken by the time the caller gets the object.
        ObjectBuildScope scope;
        go = prefab();
        if (go) {
            if (parent) go->transform()->SetParent(parent, false);
            place(*go->transform());
        }
    }
    return go;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, [](Transform&) {});
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotation, Transform* parent) {
    return Build(prefab, parent, [&](Transform& t) {
        t.SetPosition(position);
        t.SetRotation(rotation);
    });
}

// Pairing begin and end through the object's lifetime closes the build on early returns and
// exceptions too.
ObjectBuildScope::ObjectBuildScope() { ObjectWorld::BeginBuild(); }
ObjectBuildScope::~ObjectBuildScope() { ObjectWorld::EndBuild(); }

}  // namespace sc
