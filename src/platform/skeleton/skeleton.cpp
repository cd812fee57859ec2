/*
 * Turns the bones' local poses into world transforms and picks what each slot shows.
 * UpdateWorldTransform only copies the local poses and the placement and raises a count; a bone
 * works out its matrix when it is next read, its parents first, so a change to a bone's x, y,
 * rotation or scale stays out of the matrices until the next call. Attachments are looked up in
 * the current skin and then in the default one. Bounds and point conversions go through the same
 * delayed matrices.
 */
#include "platform/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace sc {

namespace {
constexpr float DEG = 3.14159265358979f / 180.0f;
}

void Bone::SetToSetupPose() {
    x = _data.x;
    y = _data.y;
    rotation = _data.rotation;
    scaleX = _data.scaleX;
    scaleY = _data.scaleY;
}

// Builds the local matrix as scale followed by rotation, then multiplies it by the parent's. With
// rotation 90, scaleX 2 and scaleY 1 the local matrix is [0 -1; 2 0]; under a root scale of (-1,
// 1) it becomes [0 1; 2 0].
void Bone::ComputeWorld(const float* pose, const float* root) const {
    const float x = pose[0], y = pose[1], rotation = pose[2], scaleX = pose[3], scaleY = pose[4];
    float rad = rotation * DEG;
    float cs = std::cos(rad), sn = std::sin(rad);
    float la = cs * scaleX, lb = -sn * scaleY, lc = sn * scaleX, ld = cs * scaleY;
    float pa, pb, pc, pd, px, py;
    if (_parent) {
        pa = _parent->_a, pb = _parent->_b, pc = _parent->_c, pd = _parent->_d;
        px = _parent->_worldX, py = _parent->_worldY;
    } else {
        // A bone without a parent takes the skeleton's scale and position as its parent, which is
        // how a flip reaches the whole hierarchy. With scaleX -1 and x 5, a root bone at x 10
        // lands at -5.
        pa = root[0], pb = 0, pc = 0, pd = root[1];
        px = root[2], py = root[3];
    }
    _worldX = pa * x + pb * y + px;
    _worldY = pc * x + pd * y + py;
    _a = pa * la + pb * lc;
    _b = pa * lb + pb * ld;
    _c = pc * la + pd * lc;
    _d = pc * lb + pd * ld;
}

void Bone::SettleChain() const {
    // A bone's world transform depends only on its own pose and its parents' world transforms.
    if (_parent) _parent->Settled();
    // The index comes from the bone's address, so this works only for bones stored in the
    // skeleton's own vector, not for a copy of one. Bone 3 reads its pose from float 15 on.
    const std::size_t i = static_cast<std::size_t>(this - _skeleton._bones.data());
    ComputeWorld(&_skeleton._pose[i * 5], _skeleton._root);
    _worldOf = _skeleton._poseCount;
}

float Bone::WorldRotation() const { return std::atan2(c(), a()) / DEG; }
// The lengths of the matrix columns, so mirroring never shows as a negative scale; IsMirrored
// tells that.
float Bone::WorldScaleX() const { return std::sqrt(a() * a() + c() * c()); }
float Bone::WorldScaleY() const { return std::sqrt(b() * b() + d() * d()); }

SkeletonPoint Bone::LocalToWorld(SkeletonPoint p) const {
    Settled();
    return {_a * p.x + _b * p.y + _worldX, _c * p.x + _d * p.y + _worldY};
}

SkeletonPoint Bone::WorldToLocal(SkeletonPoint p) const {
    Settled();
    float det = _a * _d - _b * _c;
    // A bone scaled to zero on an axis has no inverse; the origin is returned instead of dividing
    // by zero.
    if (det == 0) return {0, 0};
    float dx = p.x - _worldX, dy = p.y - _worldY;
    return {(_d * dx - _b * dy) / det, (_a * dy - _c * dx) / det};
}

SkeletonPoint Bone::WorldToParent(SkeletonPoint p) const {
    if (_parent) return _parent->WorldToLocal(p);
    // The root's parent space is the skeleton's own (mirrored) frame.
    return {p.x, p.y};
}

// Turns the direction back through the bone's matrix, then adds the bone's own rotation, so the
// result can be compared with the rotation field. For an unmirrored root bone at 30 degrees, world
// 90 gives 60 in its frame and 90 as the result.
float Bone::WorldToLocalRotation(float worldDegrees) const {
    Settled();
    float sn = std::sin(worldDegrees * DEG), cs = std::cos(worldDegrees * DEG);
    return std::atan2(_a * sn - _c * cs, _d * cs - _b * sn) / DEG + rotation;
}

float Bone::LocalToWorldRotation(float localDegrees) const {
    Settled();
    // The input counts the bone's own rotation, which the matrix already holds, so it comes off
    // first.
    localDegrees -= rotation;
    float sn = std::sin(localDegrees * DEG), cs = std::cos(localDegrees * DEG);
    return std::atan2(cs * _c + sn * _d, cs * _a + sn * _b) / DEG;
}

SkeletonPoint PointAttachment::WorldPosition(const Bone& bone) const { return bone.LocalToWorld({x, y}); }

float PointAttachment::WorldRotation(const Bone& bone) const {
    // The bone's rotation is added because LocalToWorldRotation takes it off again; what remains
    // is the point's angle from the bone's x axis.
    return bone.LocalToWorldRotation(rotation + bone.rotation);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // Children and slots keep pointers into this vector, so it must not reallocate while it fills
    // or afterwards. Parents have to come before their children in the data, since a child takes
    // its parent's address here.
    _bones.reserve(_data->bones.size());
    for (const auto& bd : _data->bones)
        _bones.emplace_back(bd, bd.parent >= 0 ? &_bones[bd.parent] : nullptr, *this);
    _slots.reserve(_data->slots.size());
    for (const auto& sd : _data->slots) _slots.emplace_back(sd, _bones[sd.bone]);
    SetSlotsToSetupPose();
    // Raises the pose count to 1 while the bones start at 0, so each of them works out its matrix
    // on first read.
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = _data->FindBone(name);
    return i < 0 ? nullptr : &_bones[i];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = _data->FindSlot(name);
    return i < 0 ? nullptr : &_slots[i];
}

bool Skeleton::SetSkin(const std::string& name) {
    const Skin* skin = nullptr;
    if (!name.empty()) {
        skin = _data->FindSkin(name);
        if (!skin) {
            Log::Warning("Skeleton " + _data->name + ": skin not found: " + name);
            return false;
        }
    }
    // Choosing the current skin again leaves the slots as they are, including attachments set by
    // hand.
    if (skin == _skin) return true;
    if (_skin) {
        // Slots that show an attachment of the old skin take the new skin's one of that name
        // (or the default skin's, when the new one has none).
        const Skin* def = _data->DefaultSkin();
        for (const auto& [key, att] : _skin->Entries()) {
            Slot& slot = _slots[key.first];
            // Compared by pointer: a slot that is empty or shows something else is left alone.
            if (slot.GetAttachment() != att.get()) continue;
            const Attachment* replacement = skin ? skin->GetAttachment(key.first, key.second) : nullptr;
            if (!replacement && def && def != _skin) replacement = def->GetAttachment(key.first, key.second);
            // With no replacement in either skin, the slot goes on showing the old skin's
            // attachment.
            if (replacement) slot.SetAttachment(replacement);
        }
    } else if (skin) {
        for (auto& slot : _slots) {
            const std::string& n = slot.Data().attachmentName;
            if (n.empty()) continue;
            if (const Attachment* att = skin->GetAttachment(slot.Data().index, n)) slot.SetAttachment(att);
        }
    }
    _skin = skin;
    return true;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    if (_skin)
        if (const Attachment* a = _skin->GetAttachment(slotIndex, attachmentName)) return a;
    // The default skin is skipped when it is also the current one, as it has just been searched.
    if (const Skin* def = _data->DefaultSkin(); def && def != _skin)
        return def->GetAttachment(slotIndex, attachmentName);
    return nullptr;
}

const Attachment* Skeleton::GetAttachment(const std::string& slotName,
                                          const std::string& attachmentName) const {
    int i = _data->FindSlot(slotName);
    return i < 0 ? nullptr : GetAttachment(i, attachmentName);
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    int i = _data->FindSlot(slotName);
    if (i < 0) {
        Log::Warning("Skeleton " + _data->name + ": slot not found: " + slotName);
        return false;
    }
    if (attachmentName.empty()) {
        _slots[i].SetAttachment(nullptr);
        return true;
    }
    const Attachment* att = GetAttachment(i, attachmentName);
    if (!att) {
        Log::Warning("Skeleton " + _data->name + ": attachment not found: " + attachmentName + " in slot " +
                     slotName);
        return false;
    }
    _slots[i].SetAttachment(att);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : _bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : _slots) {
        s.color = s.Data().color;
        const std::string& n = s.Data().attachmentName;
        // A setup name found in neither skin empties the slot as well, because the lookup returns
        // null.
        s.SetAttachment(n.empty() ? nullptr : GetAttachment(s.Data().index, n));
    }
}

void Skeleton::UpdateWorldTransform() {
    _pose.resize(_bones.size() * 5);
    float* p = _pose.data();
    for (const auto& b : _bones) {
        p[0] = b.x, p[1] = b.y, p[2] = b.rotation, p[3] = b.scaleX, p[4] = b.scaleY;
        p += 5;
    }
    _root[0] = scaleX, _root[1] = scaleY, _root[2] = x, _root[3] = y;
    // This alone makes the bones' matrices out of date; without it they would keep answering for
    // the previous pose.
    ++_poseCount;
}

SkeletonBounds Skeleton::GetBounds() const {
    SkeletonBounds r;
    auto add = [&r](float px, float py) {
        // The first point sets the box, so the origin is not drawn into it: x values 2 and 5 give
        // a width of 3, not 5.
        if (r.empty) {
            r.minX = r.maxX = px;
            r.minY = r.maxY = py;
            r.empty = false;
            return;
        }
        r.minX = std::min(r.minX, px);
        r.maxX = std::max(r.maxX, px);
        r.minY = std::min(r.minY, py);
        r.maxY = std::max(r.maxY, py);
    };
    for (const auto& slot : _slots) {
        const Attachment* att = slot.GetAttachment();
        if (!att) continue;
        const Bone& bone = slot.GetBone();
        // Only regions and meshes add points. Slot colour is not looked at, so a fully transparent
        // slot still counts.
        if (att->type == AttachmentType::Region) {
            const auto* reg = static_cast<const RegionAttachment*>(att);
            for (int i = 0; i < 4; ++i) {
                auto p = bone.LocalToWorld({reg->offset[i * 2], reg->offset[i * 2 + 1]});
                add(p.x, p.y);
            }
        } else if (att->type == AttachmentType::Mesh) {
            const auto* mesh = static_cast<const MeshAttachment*>(att);
            if (!mesh->IsWeighted()) {
                for (size_t i = 0; i + 1 < mesh->vertices.size(); i += 2) {
                    auto p = bone.LocalToWorld({mesh->vertices[i], mesh->vertices[i + 1]});
                    add(p.x, p.y);
                }
            } else {
                // Runs on across vertices, since the influences lie in one flat list: counts 2 and
                // 1 use entries 0 and 1, then 2.
                size_t k = 0;
                for (int count : mesh->weightCounts) {
                    float wx = 0, wy = 0;
                    for (int j = 0; j < count; ++j, ++k) {
                        const auto& inf = mesh->influences[k];
                        auto p = _bones[inf.bone].LocalToWorld({inf.x, inf.y});
                        // Each influence places the vertex by its own bone, and the weights blend
                        // the results: x 0 at 0.25 and x 4 at 0.75 give 3.
                        wx += p.x * inf.weight;
                        wy += p.y * inf.weight;
                    }
                    add(wx, wy);
                }
            }
        }
    }
    return r;
}

}  // namespace sc
