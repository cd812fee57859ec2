#pragma once
// Position, rotation about Z (degrees, counter-clockwise) and scale of an object relative to
// its parent. Negative scales mirror. Interface elements derive their own transform from this.
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/geometry.h"

namespace sc {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    // World rotation: the sum of the rotations up the chain.
    float rotation() const;
    void SetRotation(float degrees);
    // The product of the scales up the chain, axis by axis.
    Vector3 lossyScale() const;

    const Affine2D& localToWorldMatrix() const;
    Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Affine2D localMatrix() const { return Affine2D::TRS(_localPosition, _localRotation, _localScale); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }
    // Unit directions of the local axes in the world (rotation only).
    Vector3 up() const;
    Vector3 right() const;

    Transform* parent() const { return _parent; }
    // Logs an error and does nothing when the new parent is this transform or one below it.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    // Whether this is an interface element's RectTransform (a check without a type lookup,
    // asked for every parent in every layout pass).
    bool IsRect() const { return _isRect; }

protected:
    bool _isRect = false;
    // Hooks for derived transforms; the base versions do nothing.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // The world matrix of this transform became stale (own values or an ancestor changed).
    virtual void OnWorldChanged() {}
    void MarkWorldDirty();

private:
    friend class GameObject;
    friend class ObjectWorld;
    void DetachFromParentList();

    Vector3 _localPosition{0, 0, 0};
    float _localRotation = 0.0f;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Affine2D _world;
    mutable bool _worldDirty = true;
};

}  // namespace sc
