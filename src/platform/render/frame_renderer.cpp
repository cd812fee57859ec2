#include "platform/render/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/object_world.h"
#include "platform/render/art_library.h"
#include "platform/render/camera.h"
#include "platform/render/draw_scope.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_store.h"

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

// The held picture of a scene's roots: each batch of their finished draw list with its own
// corners (already in target pixels) and triangles.
struct StillPicture {
    const Scene* scene = nullptr;
    bool taken = false;
    int width = 0, height = 0;
    struct Batch {
        std::uint32_t page = 0;
        std::uint64_t version = 0;  // of the page when taken
        ClipRect clip;
        std::vector<DrawVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::vector<Batch> batches;
};

StillPicture& Still() {
    static StillPicture still;
    return still;
}

// Whether every page of the held picture still shows what it showed when taken (a page given
// back and used again for another image, or repainted, takes the picture again).
bool StillPagesKept() {
    for (const StillPicture::Batch& b : Still().batches) {
        const TexturePage* page = TextureStore::Instance().Page(b.page);
        if (!page || !page->alive || page->version != b.version) return false;
    }
    return true;
}

}  // namespace

void DrawScopeState::BeginCanvas(int sortingLayer, int sortingOrder) {
    // The canvas prefix extends the world prefix, so a canvas inside a sorting group sorts within
    // that group. The sequence number keeps two canvases with equal layer and order apart.
    canvasPrefix = With(worldPrefix, sortingLayer, sortingOrder, (*seq)++);
    _inCanvas = true;
}

void DrawScopeState::ClipToWorldCorners(const Vector3 corners[4]) {
    if (!camera) return;
    const DrawTransform t = camera->WorldToPixels();
    // The box starts inside out, so the first corner sets all four sides. It is axis-aligned: a
    // rotated rectangle clips to the box around it.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        float x = corners[i].x, y = corners[i].y;
        t.Apply(x, y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    clip = clip.Intersect(ClipRect::Of(x0, y0, x1, y1));
}

// Where each renderer was last drawn, while small steps are kept (SetSmallStep).
struct LastDrawn {
    std::uint64_t object = 0;  // its object's id: a renderer made anew at the same address is another
    std::uint32_t seen = 0;    // the frame it was last walked in
    std::vector<DrawVertex> vertices;
};

struct SmallSteps {
    float pixels = 0;
    std::uint32_t frame = 0;
    std::unordered_map<const Renderer*, LastDrawn> last;
    // This frame's renderers: where their vertices are in the list, and whether they moved only a little.
    struct Walked {
        LastDrawn* last;
        std::size_t first, count;
        bool small;
    };
    std::vector<Walked> walked;
};

SmallSteps& Steps() {
    static SmallSteps steps;
    return steps;
}

// Whether `now` differs from `then` only by corners moved by at most `pixels`, and by colours
// and texture places within rounding (a tween that has arrived, a pose computed again, may
// leave the last bits of a float changing from frame to frame).
bool OnlyMovedALittle(const DrawVertex* now, const std::vector<DrawVertex>& then, float pixels) {
    constexpr float kColour = 0.5f / 255.0f, kTexture = 1e-5f;
    auto near = [](float a, float b, float by) { return std::abs(a - b) <= by; };
    for (std::size_t i = 0; i < then.size(); ++i) {
        const DrawVertex &a = now[i], &b = then[i];
        if (!near(a.x, b.x, pixels) || !near(a.y, b.y, pixels)) return false;
        if (!near(a.u, b.u, kTexture) || !near(a.v, b.v, kTexture)) return false;
        if (!near(a.r, b.r, kColour) || !near(a.g, b.g, kColour) || !near(a.b, b.b, kColour) ||
            !near(a.a, b.a, kColour))
            return false;
    }
    return true;
}

// Renderer `r` submitted the vertices from `first` on: noted, to be settled after the walk.
void NoteSmallStep(const Renderer* r, std::uint64_t object, const DrawList& list, std::size_t first) {
    SmallSteps& steps = Steps();
    const std::size_t n = list.Vertices().size() - first;
    LastDrawn& last = steps.last[r];
    last.seen = steps.frame;
    const bool known = last.object == object && last.vertices.size() == n;
    if (!known) {
        last.object = object;
        last.vertices.clear();
    }
    const bool small = known && OnlyMovedALittle(list.Vertices().data() + first, last.vertices, steps.pixels);
    steps.walked.push_back({&last, first, n, small});
}

// After the walk: what moved only a little is drawn as it was last drawn. (Each renderer on
// its own: the bounds of what is drawn anew say little of the pixels it covers, a few falling
// leaves span the screen, so a frame's whole redraw cannot be foreseen here.)
void SettleSmallSteps(DrawList& list) {
    SmallSteps& steps = Steps();
    for (const SmallSteps::Walked& w : steps.walked) {
        DrawVertex* now = list.MutableVertices(w.first);
        if (w.small)
            std::copy(w.last->vertices.begin(), w.last->vertices.end(), now);
        else
            w.last->vertices.assign(now, now + w.count);
    }
    steps.walked.clear();
}

// Renderers not walked for a while (destroyed, hidden) are forgotten.
void ForgetUnseenSteps() {
    SmallSteps& steps = Steps();
    if (++steps.frame % 128 != 0) return;
    for (auto it = steps.last.begin(); it != steps.last.end();)
        it = steps.frame - it->second.seen > 64 ? steps.last.erase(it) : std::next(it);
}

struct SceneWalker {
    RenderContext* ctx = nullptr;
    const Camera* camera = nullptr;
    std::uint32_t seq = 0;
    // Roots of this scene are left out (held), or only they are walked (taking the hold).
    const Scene* heldScene = nullptr;
    bool onlyHeld = false;
    // Small moves are drawn where they were (SetSmallStep); not while a held picture is taken.
    bool smallSteps = false;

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
            const std::size_t first = ctx->list().Vertices().size();
            r->Draw(*ctx);
            if (smallSteps && ctx->list().Vertices().size() > first)
                NoteSmallStep(r, static_cast<std::uint64_t>(go->GetInstanceID()), ctx->list(), first);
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
            if (heldScene && (go->scene() == heldScene) != onlyHeld) continue;
            DrawScopeState st;
            st.seq = &seq;
            st.camera = camera;
            Visit(go, st);
        }
    }
};

// Walks only the held scene's roots and keeps their finished batches.
static void TakeStill(const RenderContext& live, const Camera* cam) {
    StillPicture& still = Still();
    DrawList held;
    RenderContext ctx(held);
    ctx.targetWidth = live.targetWidth;
    ctx.targetHeight = live.targetHeight;
    ctx.worldToPixels = live.worldToPixels;
    ctx.pixelsPerUnit = live.pixelsPerUnit;
    SceneWalker walker;
    walker.ctx = &ctx;
    walker.camera = cam;
    walker.heldScene = still.scene;
    walker.onlyHeld = true;
    walker.VisitAll();
    held.Finish();
    still.batches.clear();
    const auto& verts = held.Vertices();
    const auto& idx = held.Indices();
    std::vector<std::uint32_t> local(verts.size(), std::numeric_limits<std::uint32_t>::max());
    for (const DrawBatch& b : held.Batches()) {
        StillPicture::Batch out;
        out.page = b.page;
        const TexturePage* page = TextureStore::Instance().Page(b.page);
        out.version = page ? page->version : 0;
        out.clip = b.clip;
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            std::uint32_t& slot = local[idx[i]];
            if (slot == std::numeric_limits<std::uint32_t>::max()) {
                slot = static_cast<std::uint32_t>(out.vertices.size());
                out.vertices.push_back(verts[idx[i]]);
            }
            out.indices.push_back(slot);
        }
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i)
            local[idx[i]] = std::numeric_limits<std::uint32_t>::max();
        still.batches.push_back(std::move(out));
    }
    still.taken = true;
    still.width = live.targetWidth;
    still.height = live.targetHeight;
}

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
        StillPicture& still = Still();
        if (still.scene && (!still.taken || still.width != w || still.height != h || !StillPagesKept()))
            TakeStill(ctx, cam);
        walker.heldScene = still.scene;
        walker.smallSteps = Steps().pixels > 0;
        walker.VisitAll();
        if (walker.smallSteps) {
            SettleSmallSteps(list);
            ForgetUnseenSteps();
        }
        if (still.scene) {
            // Under everything walked live (the popup canvas and the other kept roots).
            list.SetTransform({});
            std::uint32_t n = 0;
            for (const StillPicture::Batch& b : still.batches) {
                DrawCommand cmd;
                cmd.texture.page = b.page;
                cmd.vertices = b.vertices.data();
                cmd.vertexCount = b.vertices.size();
                cmd.indices = b.indices.data();
                cmd.indexCount = b.indices.size();
                cmd.key = SortKey::Of(std::numeric_limits<int>::min(), 0, n++);
                cmd.clip = b.clip;
                list.Submit(cmd);
            }
        }
    }
    list.Finish();
    // The held picture's pages are not asked for while it is held: they must not age out.
    if (!Still().scene) ArtLibrary::Instance().EndFrame();
}

void FrameRenderer::HoldStill(const Scene* scene) {
    StillPicture& still = Still();
    if (still.scene == scene) return;
    still = StillPicture{};
    still.scene = scene;
}

void FrameRenderer::SetSmallStep(float pixels) {
    Steps().pixels = std::max(0.0f, pixels);
    if (Steps().pixels == 0) {
        Steps().last.clear();
        Steps().walked.clear();
    }
}

void FrameRenderer::LetGo() { Still() = StillPicture{}; }

bool FrameRenderer::IsHoldingStill() { return Still().scene != nullptr; }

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
    // The camera's own alpha is dropped, so the target is cleared opaque.
    return {c.r, c.g, c.b, 1.0f};
}

}  // namespace sc
