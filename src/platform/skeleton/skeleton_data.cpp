/*
 * Works out where a region's corners lie and finds the parts of a loaded skeleton by name. The
 * name searches walk their lists and return the first match, or -1 or null when there is none.
 */
#include "platform/skeleton/skeleton_data.h"

#include <cmath>

#include "platform/skeleton/animation.h"

namespace sc {

// Scales and turns the corners about the region's centre, then moves them. A 4 by 2 region at (10,
// 0), unscaled and turned 90 degrees, has its bottom-left corner at (11, -2). Run it again after
// changing any of these fields, or the old corners stay in use.
void RegionAttachment::UpdateOffset() {
    float hw = width * 0.5f * scaleX, hh = height * 0.5f * scaleY;
    float rad = rotation * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    const float corners[8] = {-hw, -hh, -hw, hh, hw, hh, hw, -hh};
    for (int i = 0; i < 4; ++i) {
        float px = corners[i * 2], py = corners[i * 2 + 1];
        offset[i * 2] = x + px * cs - py * sn;
        offset[i * 2 + 1] = y + px * sn + py * cs;
    }
}

void Skin::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
    // An earlier attachment under the same slot and name is replaced.
    _attachments[{slotIndex, name}] = std::move(attachment);
}

const Attachment* Skin::GetAttachment(int slotIndex, const std::string& name) const {
    auto it = _attachments.find({slotIndex, name});
    return it == _attachments.end() ? nullptr : it->second.get();
}

SkeletonData::SkeletonData() = default;
// Defined here because the list of animations needs the complete Animation type to delete them,
// and the header only declares it.
SkeletonData::~SkeletonData() = default;

int SkeletonData::FindBone(const std::string& boneName) const {
    for (const auto& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (const auto& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s->Name() == skinName) return s.get();
    return nullptr;
}

const Skin* SkeletonData::DefaultSkin() const { return FindSkin("default"); }

const EventData* SkeletonData::FindEvent(const std::string& eventName) const {
    for (const auto& e : events)
        if (e.name == eventName) return &e;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a->Name() == animationName) return a.get();
    return nullptr;
}

}  // namespace sc
