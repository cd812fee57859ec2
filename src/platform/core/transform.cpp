/*
 * Keeps the parent and child links and works out world values from local ones. The world matrix is
 * cached: setters mark the subtree stale, and the next read rebuilds it from the parent's matrix
 * down. World rotation and lossy scale are not cached and walk up the chain at each call.
 * SetParent changes the links, the world's root list and the local values together, then calls the
 * hooks once the links are final.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_world.h"
#include "platform/core/scene.h"

namespace sc {

Transform::~Transform() = default;

void Transform::MarkWorldDirty() {
    // This holds because a transform's matrix is rebuilt after its parent's, so a clean one does
    // not sit below a stale one. It also means OnWorldChanged is not repeated until the matrix has
    // been read again.
    if (_worldDirty) return;  // everything below is stale already
    _worldDirty = true;
    OnWorldChanged();
    for (Transform* c : _children) c->MarkWorldDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkWorldDirty();
}
void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    MarkWorldDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkWorldDirty();
}

const Affine2D& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        // The recursion cleans the ancestors first, which the early return in MarkWorldDirty
        // depends on.
        _world = _parent ? _parent->localToWorldMatrix() * localMatrix() : localMatrix();
        _worldDirty = false;
    }
    return _world;
}

Vector3 Transform::position() const {
    const Affine2D& m = localToWorldMatrix();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vector3 p) {
    // The point is taken into the parent's space, because only local values are stored.
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

float Transform::rotation() const { return _parent ? _parent->rotation() + _localRotation : _localRotation; }

// Undoes the sum in rotation(): under a parent at 30 degrees, asking for 90 stores 60.
void Transform::SetRotation(float degrees) { SetLocalRotation(_parent ? degrees - _parent->rotation() : degrees); }

Vector3 Transform::lossyScale() const {
    // An approximation when a rotated child sits under an unevenly scaled parent: the matrix then
    // holds a skew that three factors cannot express.
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::up() const {
    float r = rotation() * kDeg2Rad;
    // The Y axis turned counter-clockwise: at 90 degrees this is (-1, 0, 0). Mirroring by a
    // negative scale does not show here.
    return {-std::sin(r), std::cos(r), 0.0f};
}
Vector3 Transform::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r), 0.0f};
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // itself as a parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) {
        const auto& roots = ObjectWorld::Roots();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        // A root that is not in the world's list reports 0.
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    // The order of root objects is not changed here.
    if (!_parent) return;
    auto& sib = _parent->_children;
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. The
    // clamp also brings SetAsLastSibling's index, one too high by now, back to the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    _parent->OnTransformChildrenChanged();
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // Without a slash the whole rest is taken. The first child with a matching name wins, and
        // a dead end further down does not go back to try its namesakes. An empty path returns
        // this transform.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->_children)
            if (c->gameObject() && c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::DetachFromParentList() {
    if (!_parent) return;
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    Transform* old = _parent;
    _parent = nullptr;
    // Called after both sides of the link are cleared, so the hook sees the child gone.
    old->OnTransformChildrenChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot put \"" + name() + "\" under \"" + parent->name() + "\": it would become its own ancestor");
        return;
    }
    GameObject* go = gameObject();
    if (parent && parent->gameObject() && parent->gameObject()->_destroying) {
        Log::Warning("Cannot put \"" + name() + "\" under \"" + parent->name() + "\": that object is being destroyed");
        return;
    }
    Vector3 worldPos, worldScale;
    float worldRot = 0.0f;
    // World values have to be read while the old chain is still in place.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    // A child's own _scene is null, so the scene is asked for before detaching and written back if
    // the object becomes a root.
    Scene* scene = go ? go->scene() : nullptr;
    if (_parent) {
        DetachFromParentList();
    } else if (go) {
        ObjectWorld::RemoveRoot(go);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        if (go) go->_scene = nullptr;
    } else if (go) {
        go->_scene = scene;
        ObjectWorld::AddRoot(go);
    }
    if (worldPositionStays) {
        _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation = parent ? worldRot - parent->rotation() : worldRot;
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // World scale 2 under a parent scale of 4 gives local 0.5. A parent axis near 0 cannot be
        // divided by, so that axis keeps its old local scale.
        auto div = [](float w, float p, float keep) { return std::fabs(p) > 1e-12f ? w / p : keep; };
        _localScale = {div(worldScale.x, ps.x, _localScale.x), div(worldScale.y, ps.y, _localScale.y),
                       div(worldScale.z, ps.z, _localScale.z)};
    }
    // The local values above were written directly, and a transform that was already stale would
    // return early and miss OnWorldChanged.
    _worldDirty = false;  // force the walk below
    MarkWorldDirty();
    OnTransformParentChanged();
    if (parent) parent->OnTransformChildrenChanged();
    if (go) ObjectWorld::RefreshTree(go);
}

}  // namespace sc
