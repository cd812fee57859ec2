/*
 * Lays out the children of enabled groups in a row or column, inside the padding and with spacing
 * between them. Groups register in a shared list while enabled, and UpdateAll runs through it from
 * the deepest group up. SetLayout works in two passes: it first measures the children to learn how
 * much room is left over, then sizes and positions them from the top-left corner. Main below means
 * the axis the children follow, cross the other one.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/frame_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace sc {

namespace {
std::vector<LayoutGroup*>& Groups() { return EnabledList<LayoutGroup>::All(); }
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}
}  // namespace

void LayoutGroup::OnEnable() {
    EnabledList<LayoutGroup>::Add(this);
    FrameRenderer::AddBeforeWalk(&Canvas::UpdateAll);  // lays out the groups too
}
void LayoutGroup::OnDisable() { EnabledList<LayoutGroup>::Remove(this); }

void LayoutGroup::UpdateAll() {
    // A copy, so sorting leaves the registration order of the shared list alone; the stable sort
    // keeps that order among groups of equal depth.
    auto groups = Groups();
    std::stable_sort(groups.begin(), groups.end(), [](LayoutGroup* a, LayoutGroup* b) {
        return Depth(a->transform()) > Depth(b->transform());
    });
    for (LayoutGroup* g : groups) g->SetLayout();
}

// Later sources win: the current rectangle, then the text's preferred size, then an enabled
// LayoutElement, where a negative value leaves that axis as it was.
Vector2 LayoutGroup::PreferredSize(RectTransform* rt) {
    Vector2 s = rt->rect().size();
    if (auto* t = rt->gameObject()->GetComponent<Text>()) s = {t->preferredWidth(), t->preferredHeight()};
    if (auto* le = rt->gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

void LayoutGroup::SetLayout() {
    auto* self = gameObject()->transformAs<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> kids;
    for (Transform* c : self->children()) {
        auto* rt = dynamic_cast<RectTransform*>(c);
        if (!rt || !rt->gameObject()->activeSelf()) continue;
        // A disabled LayoutElement does not take its child out of the layout.
        if (auto* le = rt->gameObject()->GetComponent<LayoutElement>();
            le && le->enabled() && le->ignoreLayout)
            continue;
        kids.push_back(rt);
    }
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const Rect r = self->rect();
    const bool v = vertical();
    const float innerMain = v ? r.height - paddingTop - paddingBottom : r.width - paddingLeft - paddingRight;
    const float innerCross = v ? r.width - paddingLeft - paddingRight : r.height - paddingTop - paddingBottom;
    const bool controlMain = v ? childControlHeight : childControlWidth;
    const bool controlCross = v ? childControlWidth : childControlHeight;
    const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = v ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vector2> sizes;
    float total = 0;
    for (RectTransform* k : kids) {
        Vector2 s = controlMain || controlCross ? PreferredSize(k) : k->rect().size();
        // When only one axis is controlled, the other gets its current size back, so SetSizeDelta
        // below does not alter it.
        if (!controlMain) (v ? s.y : s.x) = v ? k->rect().height : k->rect().width;
        if (!controlCross) (v ? s.x : s.y) = v ? k->rect().width : k->rect().height;
        sizes.push_back(s);
        total += v ? s.y : s.x;
    }
    // The cast matters: with no children the unsigned size minus 1 would wrap around.
    total += spacing * std::max(0, static_cast<int>(kids.size()) - 1);
    // Shares out spare room only: 300 inside, three children of 80 and spacing 10 total 260, so
    // each gains 40 / 3. Children that overflow are not shrunk.
    float extra =
        expandMain && controlMain && !kids.empty() ? std::max(0.0f, innerMain - total) / kids.size() : 0;
    float pos = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* k = kids[i];
        Vector2 s = sizes[i];
        if (v)
            s.y += extra;
        else
            s.x += extra;
        if (expandCross && controlCross) (v ? s.x : s.y) = innerCross;
        // Children are placed by their top-left corner.
        k->SetAnchors({0, 1}, {0, 1});
        // Both anchors sit on one point, so the size delta is the full size.
        if (controlMain || controlCross) k->SetSizeDelta(s);
        Vector2 piv = k->pivot();
        float main = v ? s.y : s.x, cross = v ? s.x : s.y;
        // childAlignment acts as a fraction: 0 is left or top, 0.5 the middle, 1 the far side.
        float crossOffset = (innerCross - cross) * childAlignment;
        float x, y;
        // The anchored position locates the pivot, with y negative going down: top padding 10,
        // height 40 and pivot 0.5 put the first child at -30.
        if (v) {
            x = paddingLeft + crossOffset + piv.x * cross;
            y = -(paddingTop + pos) - (1 - piv.y) * main;
        } else {
            x = paddingLeft + pos + piv.x * main;
            y = -(paddingTop + crossOffset) - (1 - piv.y) * cross;
        }
        k->SetAnchoredPosition({x, y});
        pos += main + spacing;
    }
}

}  // namespace sc
