#pragma once
// The frame's list of draws. Anything visible (sprites, meshes, lines, trails, skeletons,
// particles, interface elements, glyphs) ends up here as textured, vertex-coloured triangles
// with a sort key and a clip rectangle. After the scene walk the list is sorted (stably) and a
// backend draws it, merging neighbours with the same page and clip into one batch.
//
// Typical use from a renderer's draw method:
//     DrawCommand cmd;
//     cmd.texture = handle;
//     cmd.vertices = verts; cmd.vertexCount = 4;
//     cmd.indices = quadIndices; cmd.indexCount = 6;
//     cmd.key = SortKey::Of(layerValue, sortingOrder);
//     list.Submit(cmd);
// Vertex positions pass through the list's current transform (the camera's world-to-pixel
// mapping while the world is drawn); texture coordinates are remapped into the handle's rectangle.
#include <cstdint>
#include <vector>

#include "platform/render/draw_types.h"

namespace sc {

struct DrawCommand {
    TextureHandle texture;
    const DrawVertex* vertices = nullptr;
    std::size_t vertexCount = 0;
    const std::uint32_t* indices = nullptr;  // triangles; null draws vertices as a triangle list
    std::size_t indexCount = 0;
    SortKey key;
    ClipRect clip;
};

struct DrawBatch {
    std::uint32_t page = 0;
    ClipRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Every pixel it fills comes out fully opaque, so a backend may write them without blending
    // (the same result, for less work). Only the culler sets it.
    bool opaque = false;
};

class DrawList {
public:
    void Clear();
    // Applied to the positions of every later submission.
    void SetTransform(const DrawTransform& t) { _transform = t; }
    const DrawTransform& Transform() const { return _transform; }

    void Submit(const DrawCommand& cmd);
    // Convenience: an axis-aligned quad given by its four corners in submit space
    // (top-left, top-right, bottom-right, bottom-left), uv covering the whole handle.
    void SubmitQuad(const TextureHandle& tex, const DrawVertex corners[4], const SortKey& key,
                    const ClipRect& clip = {});

    // Sorts the commands by key (stable) and merges them into batches.
    void Finish();

    std::size_t CommandCount() const { return _commands.size(); }
    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    // The submitted vertices from `first` on (already in target pixels), to be adjusted before
    // Finish (the frame renderer keeps a picture where it was drawn while it moves by less
    // than a pixel).
    DrawVertex* MutableVertices(std::size_t first) { return _vertices.data() + first; }
    const std::vector<std::uint32_t>& Indices() const { return _sortedIndices; }
    const std::vector<DrawBatch>& Batches() const { return _batches; }
    // The submission number of each command in drawing order (tests look at the order).
    std::vector<std::uint32_t> DrawOrder() const;
    // A tag per command that tests can read back in drawing order (e.g. an object id).
    void SetNextTag(std::uint64_t tag) { _nextTag = tag; }
    std::vector<std::uint64_t> DrawnTags() const;

private:
    struct Command {
        SortKey key;
        std::uint32_t page;
        ClipRect clip;
        std::uint32_t firstIndex, indexCount;
        std::uint32_t submission;
        std::uint64_t tag;
    };
    DrawTransform _transform;
    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<std::uint32_t> _sortedIndices;
    std::vector<Command> _commands;
    std::vector<std::uint32_t> _order;
    std::vector<DrawBatch> _batches;
    std::uint64_t _nextTag = 0;
};

}  // namespace sc
