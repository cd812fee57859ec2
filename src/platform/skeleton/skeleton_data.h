#pragma once
// What a skeleton file holds, shared by every skeleton instance made from it: bones, slots in
// draw order, skins with their attachments, events and animations. Read-only once loaded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sc {

struct ColorRgba {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const ColorRgba&) const = default;
};
inline ColorRgba operator*(const ColorRgba& x, const ColorRgba& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

struct SkeletonPoint {
    float x = 0, y = 0;
};

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    ColorRgba color;
    std::string attachmentName;  // empty: nothing shown in the setup pose
};

enum class AttachmentType { Region, Mesh, Point };

struct Attachment {
    explicit Attachment(AttachmentType t) : type(t) {}
    virtual ~Attachment() = default;
    AttachmentType type;
    std::string name;
};

// A rectangle of one picture, placed in its slot bone's space.
struct RegionAttachment : Attachment {
    RegionAttachment() : Attachment(AttachmentType::Region) {}
    std::string path;  // art name; empty draws a plain coloured rectangle
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 1, height = 1;
    ColorRgba color;
    // Corners in bone space, in the order bottom-left, top-left, top-right, bottom-right.
    float offset[8] = {};
    void UpdateOffset();
};

// Textured triangles. Plain meshes keep x, y pairs in the slot bone's space; weighted meshes
// keep for every vertex its bones, each with a position in that bone's space and a weight.
struct MeshAttachment : Attachment {
    MeshAttachment() : Attachment(AttachmentType::Mesh) {}
    std::string path;
    std::vector<float> uvs;                // u, v per vertex, picture space (v down)
    std::vector<std::uint16_t> triangles;  // three vertex indices each
    std::vector<float> vertices;           // plain: x, y per vertex
    struct Influence {
        int bone;
        float x, y, weight;
    };
    std::vector<int> weightCounts;         // weighted: influences per vertex
    std::vector<Influence> influences;     // weighted: all influences, vertex after vertex
    ColorRgba color;
    bool IsWeighted() const { return !weightCounts.empty(); }
    int VertexCount() const { return static_cast<int>(uvs.size() / 2); }
};

// A named spot with a direction, for things that attach to a skeleton.
class Bone;
struct PointAttachment : Attachment {
    PointAttachment() : Attachment(AttachmentType::Point) {}
    float x = 0, y = 0, rotation = 0;
    // Where the point is, and the direction it points at (degrees), in skeleton space when
    // hung on `bone` (whose world transform must be up to date).
    SkeletonPoint WorldPosition(const Bone& bone) const;
    float WorldRotation(const Bone& bone) const;
};

// Named attachments per slot. Lookups fall back from a skin to the skeleton's default skin.
class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
    const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
    const std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>>& Entries() const {
        return _attachments;
    }

private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>> _attachments;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Animation;

class SkeletonData {
public:
    SkeletonData();
    ~SkeletonData();
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;  // the one named "default" first, if present
    std::vector<EventData> events;
    std::vector<std::unique_ptr<Animation>> animations;
    // Cross-fade used when an animation replaces another and no pair mix is given.
    float defaultMix = 0.2f;
    std::map<std::pair<std::string, std::string>, float> mixes;
    // Slots that start a new draw layer (drawn at another sorting order).
    std::vector<std::string> separatorSlots;

    int FindBone(const std::string& boneName) const;
    int FindSlot(const std::string& slotName) const;
    const Skin* FindSkin(const std::string& skinName) const;
    const Skin* DefaultSkin() const;
    const EventData* FindEvent(const std::string& eventName) const;
    const Animation* FindAnimation(const std::string& animationName) const;
};

}  // namespace sc
