#include "platform/render/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object_world.h"
#include "platform/render/art_library.h"
#include "platform/render/camera.h"
#include "platform/render/draw_scope.h"
#include "platform/render/renderer.h"

namespace sc {

namespace {

SortKey With(const SortKey& prefix, int layer, int order, std::uint32_t seq) {
    SortKey k = prefix;
    k.Push(layer, order, seq);
    return k;
}

std::vector<void (*)()>& BeforeWalk() {
    static std::vector<void (*)()> passes;
    return passes;
}

}  // namespace

void DrawScopeState::BeginCanvas(int sortingLayer, int sortingOrder) {
    canvasPrefix = With(worldPrefix, sortingLayer, sortingOrder, (*seq)++);
    _inCanvas = true;
}

void DrawScopeState::ClipToWorldCorners(const Vector3 corners[4]) {
    if (!camera) return;
    const DrawTransform t = camera->WorldToPixels();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        float x = corners[i].x, y = corners[i].y;
        t.Apply(x, y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    clip = clip.Intersect(ClipRect::Of(x0, y0, x1, y1));
}

struct SceneWalker {
    RenderContext* ctx = nullptr;
    const Camera* camera = nullptr;
    std::uint32_t seq = 0;

    void Visit(GameObject* go, DrawScopeState st) {
        if (!go->activeSelf()) return;
        if (auto* g = go->GetComponent<SortingGroup>(); g && g->enabled()) {
            st.worldPrefix = With(st.worldPrefix, g->sortingLayer, g->sortingOrder, seq++);
            // Interface graphics under a sorting group still draw in their canvas's order.
        }
        for (const auto& comp : go->components())
            if (auto* scope = ComponentCast<DrawScope>(comp.get())) scope->EnterDrawScope(st);
        for (const auto& comp : go->components()) {
            auto* r = ComponentCast<Renderer>(comp.get());
            if (!r || !r->IsDrawn()) continue;
            const bool canvasGraphic = r->IsCanvasGraphic() && st.inCanvas();
            SortKey key = canvasGraphic ? With(st.canvasPrefix, 0, 0, seq++)
                                        : With(st.worldPrefix, r->sortingLayer, r->sortingOrder, seq++);
            if (canvasGraphic && (st.alpha() <= 0 || st.clip.IsEmpty())) continue;
            ctx->key = key;
            ctx->clip = canvasGraphic ? st.clip : ClipRect::None();
            ctx->alpha = canvasGraphic ? st.alpha() : 1.0f;
            ctx->list().SetNextTag(static_cast<std::uint64_t>(go->GetInstanceID()));
            r->Draw(*ctx);
        }
        for (const auto& comp : go->components())
            if (auto* scope = ComponentCast<DrawScope>(comp.get())) scope->EnterChildDrawScope(st);
        // Children may be reparented or destroyed by nothing here, but copy to stay safe.
        std::vector<Transform*> kids = go->transform()->children();
        for (Transform* t : kids) Visit(t->gameObject(), st);
    }

    void VisitAll() {
        std::vector<GameObject*> roots = ObjectWorld::Roots();
        for (GameObject* go : roots) {
            if (go->IsDestroyRequested()) continue;
            DrawScopeState st;
            st.seq = &seq;
            st.camera = camera;
            Visit(go, st);
        }
    }
};

void FrameRenderer::AddBeforeWalk(void (*pass)()) {
    auto& passes = BeforeWalk();
    if (std::find(passes.begin(), passes.end(), pass) == passes.end()) passes.push_back(pass);
}

void FrameRenderer::BuildDrawList(DrawList& list, int w, int h) {
    list.Clear();
    Camera::SetTargetSize(w, h);
    for (auto pass : BeforeWalk()) pass();
    Camera* cam = Camera::main();
    RenderContext ctx(list);
    ctx.targetWidth = w;
    ctx.targetHeight = h;
    if (cam) {
        ctx.worldToPixels = cam->WorldToPixels();
        ctx.pixelsPerUnit = cam->PixelsPerUnit();
        SceneWalker walker;
        walker.ctx = &ctx;
        walker.camera = cam;
        walker.VisitAll();
    }
    list.Finish();
    ArtLibrary::Instance().EndFrame();
}

void FrameRenderer::Render(RenderBackend& backend, DrawList& list) {
    BuildDrawList(list, backend.TargetWidth(), backend.TargetHeight());
    backend.BeginFrame(Background());
    backend.Draw(list);
    backend.EndFrame();
}

ClearColor FrameRenderer::Background() {
    Camera* cam = Camera::main();
    if (!cam) return {0.10f, 0.12f, 0.18f, 1.0f};
    const Color c = cam->backgroundColor;
    return {c.r, c.g, c.b, 1.0f};
}

}  // namespace sc
