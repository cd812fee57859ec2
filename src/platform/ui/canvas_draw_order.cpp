#include "platform/ui/canvas_draw_order.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/object_world.h"
#include "platform/render/draw_types.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace sc {

namespace {

struct Entry {
    Graphic* graphic;
    SortKey key;
};

// The frame renderer's keys, less what only drawing needs (opacity, clips, world renderers'
// own sorting): equal keys keep the walk's order, as they do when drawing.
struct OrderWalker {
    std::vector<Entry> entries;
    std::uint32_t seq = 0;
    // Every object that holds a canvas or lies above one, sorted. Only below a canvas are
    // graphics ordered; a part of the tree with none is passed over whole. What it would
    // have numbered only moves later numbers down, in the same order.
    std::vector<const GameObject*> towardCanvases;

    bool TowardACanvas(const GameObject* go) const {
        return std::binary_search(towardCanvases.begin(), towardCanvases.end(), go);
    }

    struct State {
        SortKey worldPrefix;
        SortKey canvasPrefix;
        bool inCanvas = false;
    };

    // The running number breaks ties: at equal layer and order, what is visited later gets the
    // larger number and so lies on top.
    SortKey Next(const SortKey& prefix, int layer, int order) {
        SortKey k = prefix;
        k.Push(layer, order, seq++);
        return k;
    }

    void Visit(GameObject* go, State st) {
        if (!go->activeSelf()) return;
        if (!st.inCanvas && !TowardACanvas(go)) return;
        if (auto* g = go->GetComponent<SortingGroup>(); g && g->enabled())
            st.worldPrefix = Next(st.worldPrefix, g->sortingLayer, g->sortingOrder);
        if (Canvas* c = Canvas::DrawnCanvasOf(go); c && c->StartsOwnUnit(st.inCanvas)) {
            st.canvasPrefix = Next(st.worldPrefix, c->sortingLayer, c->sortingOrder);
            st.inCanvas = true;
        }
        for (const auto& comp : go->components()) {
            auto* r = ComponentCast<Renderer>(comp.get());
            if (!r || !r->IsDrawn()) continue;
            const SortKey key = Next(st.canvasPrefix, 0, 0);
            if (r->IsCanvasGraphic() && st.inCanvas) entries.push_back({static_cast<Graphic*>(r), key});
        }
        // Nothing here changes the tree, so the children are walked in place.
        for (Transform* t : go->transform()->children()) Visit(t->gameObject(), st);
    }
};

}  // namespace

std::vector<Graphic*> CanvasDrawOrder::Graphics() {
    OrderWalker walker;
    for (const Canvas* c : Canvas::Existing())
        if (c->gameObject())
            for (const Transform* t = c->transform(); t; t = t->parent())
                walker.towardCanvases.push_back(t->gameObject());
    std::sort(walker.towardCanvases.begin(), walker.towardCanvases.end());
    const std::vector<GameObject*> roots = ObjectWorld::Roots();
    for (GameObject* go : roots)
        if (!go->IsDestroyRequested()) walker.Visit(go, {});
    std::stable_sort(walker.entries.begin(), walker.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<Graphic*> out;
    out.reserve(walker.entries.size());
    for (const Entry& e : walker.entries) out.push_back(e.graphic);
    return out;
}

}  // namespace sc
