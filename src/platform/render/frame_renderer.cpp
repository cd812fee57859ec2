#include "platform/render/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object_world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace sc {

namespace {

struct WalkState {
    SortKey worldPrefix;   // levels of the enclosing sorting groups
    SortKey canvasPrefix;  // levels of the enclosing canvas (valid inside one)
    bool inCanvas = false;
    float alpha = 1.0f;  // enclosing opacity groups
    ClipRect clip;       // enclosing rectangular masks, target pixels
};

struct Walker {
    RenderContext* ctx = nullptr;  // null: collect canvas graphics only
    std::vector<CanvasGraphicEntry>* graphics = nullptr;
    const Camera* camera = nullptr;
    std::uint32_t seq = 0;

    static SortKey With(const SortKey& prefix, int layer, int order, std::uint32_t seq) {
        SortKey k = prefix;
        k.Push(layer, order, seq);
        return k;
    }

    ClipRect MaskRect(const RectTransform& rt) const {
        if (!camera) return {};
        Vector3 w[4];
        rt.GetWorldCorners(w);
        const DrawTransform t = camera->WorldToPixels();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Vector3 p : w) {
            float x = p.x, y = p.y;
            t.Apply(x, y);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        return ClipRect::Of(x0, y0, x1, y1);
    }

    void Visit(GameObject* go, WalkState st) {
        if (!go->activeSelf()) return;
        if (auto* g = go->GetComponent<SortingGroup>(); g && g->enabled()) {
            st.worldPrefix = With(st.worldPrefix, g->sortingLayer, g->sortingOrder, seq++);
            // Interface graphics under a sorting group still draw in their canvas's order.
        }
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) {
            if (!st.inCanvas || c->overrideSorting) {
                st.canvasPrefix = With(st.worldPrefix, c->sortingLayer, c->sortingOrder, seq++);
                st.inCanvas = true;
            }
        }
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
        }
        for (const auto& comp : go->components()) {
            auto* r = dynamic_cast<Renderer*>(comp.get());
            if (!r || !r->IsDrawn()) continue;
            const bool canvasGraphic = r->IsCanvasGraphic() && st.inCanvas;
            SortKey key = canvasGraphic ? With(st.canvasPrefix, 0, 0, seq++)
                                        : With(st.worldPrefix, r->sortingLayer, r->sortingOrder, seq++);
            if (canvasGraphic && graphics) graphics->push_back({static_cast<Graphic*>(r), key});
            if (!ctx) continue;
            if (canvasGraphic && (st.alpha <= 0 || st.clip.IsEmpty())) continue;
            ctx->key = key;
            ctx->clip = canvasGraphic ? st.clip : ClipRect::None();
            ctx->alpha = canvasGraphic ? st.alpha : 1.0f;
            ctx->list().SetNextTag(static_cast<std::uint64_t>(go->GetInstanceID()));
            r->Draw(*ctx);
        }
        if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
            if (auto* rt = go->transformAs<RectTransform>()) st.clip = st.clip.Intersect(MaskRect(*rt));
        }
        // Children may be reparented or destroyed by nothing here, but copy to stay safe.
        std::vector<Transform*> kids = go->transform()->children();
        for (Transform* t : kids) Visit(t->gameObject(), st);
    }

    void VisitAll() {
        std::vector<GameObject*> roots = ObjectWorld::Roots();
        for (GameObject* go : roots)
            if (!go->IsDestroyRequested()) Visit(go, {});
    }
};

}  // namespace

void FrameRenderer::BuildDrawList(DrawList& list, int w, int h) {
    list.Clear();
    Camera::SetTargetSize(w, h);
    Canvas::UpdateAll();
    Camera* cam = Camera::main();
    RenderContext ctx(list);
    ctx.targetWidth = w;
    ctx.targetHeight = h;
    if (cam) {
        ctx.worldToPixels = cam->WorldToPixels();
        ctx.pixelsPerUnit = cam->PixelsPerUnit();
        Walker walker;
        walker.ctx = &ctx;
        walker.camera = cam;
        walker.VisitAll();
    }
    list.Finish();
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

std::vector<CanvasGraphicEntry> FrameRenderer::CanvasGraphicsInDrawOrder() {
    std::vector<CanvasGraphicEntry> out;
    Walker walker;
    walker.graphics = &out;
    walker.camera = Camera::main();
    walker.VisitAll();
    std::stable_sort(out.begin(), out.end(),
                     [](const CanvasGraphicEntry& a, const CanvasGraphicEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace sc
