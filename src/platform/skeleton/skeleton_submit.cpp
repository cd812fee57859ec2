/*
 * Draws a posed skeleton by turning its vertices into target pixels once and then submitting one
 * command per visible batch. The two transforms are folded into a single matrix, which also gives
 * the scale for choosing art size. The list's own transform is replaced during the submissions and
 * restored at the end.
 */
#include "platform/skeleton/skeleton_submit.h"

#include <cmath>

#include "platform/render/art_library.h"

namespace sc {

void SubmitSkeletonDraw(const SkeletonDrawList& drawList, const SkeletonSubmit& how, DrawList& list,
                        std::vector<DrawVertex>& scratch) {
    if (drawList.batches.empty()) return;
    // One affine map from skeleton space straight to pixels.
    const Affine2D& w = how.toWorld;
    const DrawTransform& p = how.toPixels;
    // The world transform applies first and the camera second, so this is the product p * w. With
    // w scaling by 2 and p by 3, ma is 6, and a w.tx of 10 adds 30 to mtx.
    const float ma = p.a * w.a + p.c * w.b, mb = p.b * w.a + p.d * w.b;
    const float mc = p.a * w.c + p.c * w.d, md = p.b * w.c + p.d * w.d;
    const float mtx = p.a * w.tx + p.c * w.ty + p.tx, mty = p.b * w.tx + p.d * w.ty + p.ty;
    scratch.resize(drawList.vertices.size());
    for (std::size_t i = 0; i < drawList.vertices.size(); ++i) {
        const SkeletonVertex& v = drawList.vertices[i];
        DrawVertex& o = scratch[i];
        o.x = ma * v.x + mc * v.y + mtx;
        o.y = mb * v.x + md * v.y + mty;
        o.u = v.u;
        o.v = v.v;
        o.r = v.color.r * how.tint.r;
        o.g = v.color.g * how.tint.g;
        o.b = v.color.b * how.tint.b;
        o.a = v.color.a * how.tint.a * how.alpha;
    }
    // Pixels per skeleton unit in the target, for rasterising art at its drawn size.
    float pixelScale = std::sqrt(std::fabs(ma * md - mb * mc));
    // The vertices are already in pixels, so the list must not apply its current transform to them
    // again.
    DrawTransform saved = list.Transform();
    list.SetTransform({});
    thread_local std::vector<std::uint32_t> indices;
    for (const SkeletonDrawBatch& b : drawList.batches) {
        if (how.layerVisible && !how.layerVisible(b.layer)) continue;
        DrawCommand cmd;
        if (!b.texture.empty())
            cmd.texture = ArtLibrary::Instance().GetForDisplay(b.texture, std::fabs(b.artWidth) * pixelScale,
                                                               std::fabs(b.artHeight) * pixelScale);
        // The list copies the vertices a command names: give it only this batch's ones.
        indices.resize(b.indexCount);
        // Indices count from the start of the whole vertex array; with firstVertex 40, the
        // triangle 40, 41, 42 becomes 0, 1, 2.
        for (std::uint32_t i = 0; i < b.indexCount; ++i)
            indices[i] = drawList.indices[b.firstIndex + i] - b.firstVertex;
        cmd.vertices = scratch.data() + b.firstVertex;
        cmd.vertexCount = b.vertexCount;
        cmd.indices = indices.data();
        cmd.indexCount = indices.size();
        cmd.key = how.keyOfLayer ? how.keyOfLayer(b.layer) : SortKey{};
        cmd.clip = how.clip;
        list.SetNextTag(how.tag);
        list.Submit(cmd);
    }
    list.SetTransform(saved);
}

}  // namespace sc
