#pragma once
// A textured mesh with vertex colours in the object's local space.
#include <memory>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace sc {

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;     // 0..1 across the texture, v down; missing entries are (0, 0)
    std::vector<Color> colors;   // missing entries are white
    std::vector<int> triangles;  // three indices per triangle
    Bounds bounds() const;
};

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    Sprite sprite;  // the texture; an empty sprite draws flat vertex colours

    void Draw(RenderContext& ctx) override;
    Bounds LocalBounds() const override { return mesh ? mesh->bounds() : Bounds{}; }

private:
    std::vector<DrawVertex> _verts;
    std::vector<std::uint32_t> _indices;
};

}  // namespace sc
