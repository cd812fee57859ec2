/*
 * Turns a posed skeleton into one vertex list, one index list and the batches that say which index
 * range is drawn with which picture. FindSeparatorSlots resolves slot names to a sorted index
 * list, which BuildSkeletonDrawList takes to split the slots into layers. For each slot that shows
 * something it appends vertices and indices first and calls AddBatch afterwards, because AddBatch
 * measures the new geometry from the current ends of the lists.
 */
#include "platform/skeleton/skeleton_draw.h"

#include <algorithm>
#include <cmath>

namespace sc {

// Unknown names are dropped. Sorting and removing duplicates give the strictly rising order that
// BuildSkeletonDrawList needs, and keep a name given twice from adding an extra layer.
std::vector<int> FindSeparatorSlots(const SkeletonData& data, const std::vector<std::string>& names) {
    std::vector<int> out;
    for (const auto& n : names) {
        int i = data.FindSlot(n);
        if (i >= 0) out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

// Widens the last batch when layer and picture match, otherwise opens a new one. The geometry of
// one slot directly follows that of the previous one, so the range only has to grow: 6 indices
// from 0 plus 6 more give firstIndex 0, indexCount 12. When widening, the slot and art size passed
// in are ignored.
void AddBatch(SkeletonDrawList& out, const std::string& texture, int layer, int slot, std::uint32_t firstVertex,
              std::uint32_t firstIndex, float artWidth, float artHeight) {
    auto indexEnd = static_cast<std::uint32_t>(out.indices.size());
    auto vertexEnd = static_cast<std::uint32_t>(out.vertices.size());
    if (!out.batches.empty()) {
        SkeletonDrawBatch& last = out.batches.back();
        if (last.layer == layer && last.texture == texture) {
            last.indexCount = indexEnd - last.firstIndex;
            last.vertexCount = vertexEnd - last.firstVertex;
            return;
        }
    }
    out.batches.push_back({texture, layer, slot, artWidth, artHeight, firstIndex, indexEnd - firstIndex,
                           firstVertex, vertexEnd - firstVertex});
}

// Skeleton-space size of a whole picture drawn by a mesh: its extent over its uv extent.
void MeshArtSize(const SkeletonVertex* v, int count, float& w, float& h) {
    float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0, u0 = v[0].u, u1 = u0, w0 = v[0].v, w1 = w0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
        u0 = std::min(u0, v[i].u), u1 = std::max(u1, v[i].u);
        w0 = std::min(w0, v[i].v), w1 = std::max(w1, v[i].v);
    }
    // A mesh 50 wide that covers u from 0.25 to 0.75 gives 50 / 0.5 = 100 for the whole picture. A
    // nearly flat uv range would divide by about zero, so the plain extent is used instead.
    w = u1 - u0 > 1e-4f ? (x1 - x0) / (u1 - u0) : x1 - x0;
    h = w1 - w0 > 1e-4f ? (y1 - y0) / (w1 - w0) : y1 - y0;
}

}  // namespace

void BuildSkeletonDrawList(const Skeleton& skeleton, const std::vector<int>& separatorSlots, SkeletonDrawList& out) {
    out.Clear();
    out.layerCount = static_cast<int>(separatorSlots.size()) + 1;
    const auto& bones = skeleton.Bones();
    size_t nextSeparator = 0;
    int layer = 0;
    for (const Slot& slot : skeleton.Slots()) {
        int index = slot.Data().index;
        // Runs before the attachment and alpha checks so that an empty separator slot still starts
        // its layer. With separators {2, 5}, slots 0-1 get layer 0, slots 2-4 layer 1 and the rest
        // layer 2.
        while (nextSeparator < separatorSlots.size() && separatorSlots[nextSeparator] <= index) {
            ++nextSeparator;
            ++layer;
        }
        const Attachment* att = slot.GetAttachment();
        if (!att) continue;
        const Bone& bone = slot.GetBone();
        ColorRgba tint = skeleton.color * slot.color;
        std::uint32_t base = static_cast<std::uint32_t>(out.vertices.size());
        std::uint32_t firstIndex = static_cast<std::uint32_t>(out.indices.size());
        if (att->type == AttachmentType::Region) {
            const auto* reg = static_cast<const RegionAttachment*>(att);
            ColorRgba c = tint * reg->color;
            if (c.a <= 0) continue;
            // v points down, so 0, 1 is the picture's lower left corner. The order has to match
            // the corner order of reg->offset.
            static const float uv[8] = {0, 1, 0, 0, 1, 0, 1, 1};
            out.vertices.resize(base + 4);
            SkeletonVertex* v = &out.vertices[base];
            for (int i = 0; i < 4; ++i) {
                auto p = bone.LocalToWorld({reg->offset[i * 2], reg->offset[i * 2 + 1]});
                v[i] = {p.x, p.y, uv[i * 2], uv[i * 2 + 1], c};
            }
            out.indices.resize(firstIndex + 6);
            std::uint32_t* ix = &out.indices[firstIndex];
            ix[0] = base, ix[1] = base + 1, ix[2] = base + 2, ix[3] = base + 2, ix[4] = base + 3, ix[5] = base;
            bool extends = !out.batches.empty() && out.batches.back().layer == layer && out.batches.back().texture == reg->path;
            // The art size matters only for the first attachment of a batch.
            float w = extends ? 0 : reg->width * std::fabs(reg->scaleX) * bone.WorldScaleX();
            float h = extends ? 0 : reg->height * std::fabs(reg->scaleY) * bone.WorldScaleY();
            AddBatch(out, reg->path, layer, index, base, firstIndex, w, h);
        } else if (att->type == AttachmentType::Mesh) {
            const auto* mesh = static_cast<const MeshAttachment*>(att);
            ColorRgba c = tint * mesh->color;
            if (c.a <= 0) continue;
            int count = mesh->VertexCount();
            out.vertices.resize(base + count);
            SkeletonVertex* v = &out.vertices[base];
            if (!mesh->IsWeighted()) {
                for (int i = 0; i < count; ++i) {
                    auto p = bone.LocalToWorld({mesh->vertices[i * 2], mesh->vertices[i * 2 + 1]});
                    v[i] = {p.x, p.y, mesh->uvs[i * 2], mesh->uvs[i * 2 + 1], c};
                }
            } else {
                // The influences of all vertices lie in one flat list, so k keeps running across
                // vertices while weightCounts tells how many belong to each.
                size_t k = 0;
                for (int i = 0; i < count; ++i) {
                    float wx = 0, wy = 0;
                    for (int j = 0; j < mesh->weightCounts[i]; ++j, ++k) {
                        const auto& inf = mesh->influences[k];
                        auto p = bones[inf.bone].LocalToWorld({inf.x, inf.y});
                        wx += p.x * inf.weight;
                        wy += p.y * inf.weight;
                    }
                    v[i] = {wx, wy, mesh->uvs[i * 2], mesh->uvs[i * 2 + 1], c};
                }
            }
            // Mesh triangles count from the mesh's own first vertex; base moves them to their
            // place in the shared list.
            for (auto t : mesh->triangles) out.indices.push_back(base + t);
            float w = 1, h = 1;
            MeshArtSize(&out.vertices[base], count, w, h);
            AddBatch(out, mesh->path, layer, index, base, firstIndex, w, h);
        }
    }
}

}  // namespace sc
