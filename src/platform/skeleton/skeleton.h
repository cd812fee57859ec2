#pragma once
// One posed instance of a skeleton file: bones with local and world transforms, slots with
// their colour and attachment, the current skin, the skeleton's own colour and mirroring.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace sc {

class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, Bone* parent, const Skeleton& skeleton)
        : _data(data), _parent(parent), _skeleton(skeleton) {
        SetToSetupPose();
    }

    const BoneData& Data() const { return _data; }
    const std::string& Name() const { return _data.name; }
    Bone* Parent() const { return _parent; }

    // Local pose, relative to the parent. Animations write these; game code may too.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    void SetToSetupPose();

    // World matrix [a b; c d] and position, in skeleton space, for the pose as it was at the
    // skeleton's last UpdateWorldTransform.
    float a() const { return Settled()._a; }
    float b() const { return Settled()._b; }
    float c() const { return Settled()._c; }
    float d() const { return Settled()._d; }
    float worldX() const { return Settled()._worldX; }
    float worldY() const { return Settled()._worldY; }
    float WorldRotation() const;  // degrees of the bone's x axis
    float WorldScaleX() const;
    float WorldScaleY() const;
    bool IsMirrored() const { return a() * d() - b() * c() < 0; }
    SkeletonPoint LocalToWorld(SkeletonPoint p) const;
    SkeletonPoint WorldToLocal(SkeletonPoint p) const;
    // A point in skeleton space expressed in the parent's space, where this bone's x and y live.
    SkeletonPoint WorldToParent(SkeletonPoint p) const;
    // Direction conversions (degrees) between skeleton space and this bone's local frame.
    float WorldToLocalRotation(float worldDegrees) const;
    float LocalToWorldRotation(float localDegrees) const;

private:
    friend class Skeleton;
    // This bone, its world transform (and its parents') brought up to date first.
    const Bone& Settled() const;
    void SettleChain() const;
    // World transform from a local pose (x, y, rotation, scaleX, scaleY) and the parent's (or,
    // for a root, the skeleton's placement) world transform.
    void ComputeWorld(const float* pose, const float* root) const;

    const BoneData& _data;
    Bone* _parent;
    const Skeleton& _skeleton;
    mutable float _a = 1, _b = 0, _c = 0, _d = 1, _worldX = 0, _worldY = 0;
    // The skeleton's pose count the world transform above is for.
    mutable std::uint64_t _worldOf = 0;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : _data(data), _bone(&bone), color(data.color) {}
    const SlotData& Data() const { return _data; }
    const std::string& Name() const { return _data.name; }
    Bone& GetBone() const { return *_bone; }
    const Attachment* GetAttachment() const { return _attachment; }
    void SetAttachment(const Attachment* attachment) { _attachment = attachment; }

private:
    const SlotData& _data;
    Bone* _bone;
    const Attachment* _attachment = nullptr;

public:
    ColorRgba color;
};

struct SkeletonBounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    float Width() const { return empty ? 0 : maxX - minX; }
    float Height() const { return empty ? 0 : maxY - minY; }
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return _data; }

    std::vector<Bone>& Bones() { return _bones; }
    const std::vector<Bone>& Bones() const { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<Slot>& Slots() const { return _slots; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    // Changes the skin by name; "" leaves only the default skin. Slots showing an attachment of
    // the old skin switch to the new skin's attachment of the same name; with no skin before,
    // every slot gets its setup attachment from the new skin. An unknown name logs a warning
    // and changes nothing (returns false).
    bool SetSkin(const std::string& name);
    const Skin* GetSkin() const { return _skin; }
    // The attachment of a slot by name: the current skin first, then the default skin.
    const Attachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;
    const Attachment* GetAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // Shows a named attachment in a slot ("" empties it). Unknown slot or attachment: a
    // warning, nothing changes, false.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Takes the current local pose and placement as the one the bones' world transforms are
    // for. They are worked out on their first read: most skeletons are posed every frame, and
    // only some of them have their world transforms read before the next pose.
    void UpdateWorldTransform();

    // Axis-aligned box around everything drawn, in skeleton space (for the pose at the last
    // UpdateWorldTransform).
    SkeletonBounds GetBounds() const;

    // The whole skeleton's tint, multiplied into every slot.
    ColorRgba color;
    // Mirroring and placement of the root; scaleX -1 flips the skeleton horizontally.
    float scaleX = 1, scaleY = 1, x = 0, y = 0;

private:
    friend class Bone;

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    const Skin* _skin = nullptr;
    // The pose taken by the last UpdateWorldTransform: five floats a bone, then the placement.
    std::vector<float> _pose;
    float _root[4] = {1, 1, 0, 0};
    // Counts the poses taken; a bone whose world transform is for an older one works it out
    // again when read.
    std::uint64_t _poseCount = 0;
};

inline const Bone& Bone::Settled() const {
    if (_worldOf != _skeleton._poseCount) SettleChain();
    return *this;
}

}  // namespace sc
