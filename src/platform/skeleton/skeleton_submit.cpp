#include "platform/skeleton/skeleton_submit.h"

#include <cmath>

#include "platform/render/art_library.h"

namespace sc {

void SubmitSkeletonDraw(const SkeletonDrawList& drawList, const SkeletonSubmit& how, DrawList& list,
                        std::vector<DrawVertex>& scratch) {
    if (drawList.batches.empty()) return;
    const Affine2D& m = how.toSubmitSpace;
    scratch.resize(drawList.vertices.size());
    for (std::size_t i = 0; i < drawList.vertices.size(); ++i) {
        const SkeletonVertex& v = drawList.vertices[i];
        DrawVertex& o = scratch[i];
        o.x = m.a * v.x + m.c * v.y + m.tx;
        o.y = m.b * v.x + m.d * v.y + m.ty;
        o.u = v.u;
        o.v = v.v;
        o.r = v.color.r;
        o.g = v.color.g;
        o.b = v.color.b;
        o.a = v.color.a * how.alpha;
    }
    // Pixels per skeleton unit in the target, for rasterising art at its drawn size.
    const DrawTransform& t = list.Transform();
    float pixelScale = std::sqrt(std::fabs(m.Determinant() * (t.a * t.d - t.b * t.c)));
    thread_local std::vector<std::uint32_t> indices;
    for (const SkeletonDrawBatch& b : drawList.batches) {
        DrawCommand cmd;
        if (!b.texture.empty())
            cmd.texture = ArtLibrary::Instance().GetForDisplay(b.texture, std::fabs(b.artWidth) * pixelScale,
                                                               std::fabs(b.artHeight) * pixelScale);
        // The list copies the vertices a command names: give it only this batch's ones.
        indices.resize(b.indexCount);
        for (std::uint32_t i = 0; i < b.indexCount; ++i) indices[i] = drawList.indices[b.firstIndex + i] - b.firstVertex;
        cmd.vertices = scratch.data() + b.firstVertex;
        cmd.vertexCount = b.vertexCount;
        cmd.indices = indices.data();
        cmd.indexCount = indices.size();
        cmd.key = how.keyOfLayer ? how.keyOfLayer(b.layer) : SortKey{};
        cmd.clip = how.clip;
        list.SetNextTag(how.tag);
        list.Submit(cmd);
    }
}

}  // namespace sc
