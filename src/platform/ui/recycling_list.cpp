/*
 * Shows a long vertical list through a few row views. ReloadData asks the data source for every
 * height, turns the heights into running tops, sizes the content and sets the scroll position.
 * Refresh then finds the rows that overlap the view, keeps the active ones among them, pools the
 * others and asks the data source for what is missing. It works from the stored sizes, so changed
 * data needs another ReloadData.
 */
#include "platform/ui/recycling_list.h"

#include <algorithm>

#include "platform/ui/scroll_rect.h"

namespace sc {

ScrollRect* RecyclingList::scrollRect() const { return GetComponent<ScrollRect>(); }

void RecyclingList::Awake() {
    if (ScrollRect* sr = scrollRect())
        _listener = sr->onValueChanged.AddListener([this](Vector2) { Refresh(); });
}

void RecyclingList::LateUpdate() {
    // Catches moves that raise no event, such as a position set directly on the content.
    if (ScrollPosition() != _lastPosition) Refresh();
}

float RecyclingList::ViewHeight() const {
    ScrollRect* sr = scrollRect();
    RectTransform* v = sr ? sr->viewRect() : nullptr;
    return v ? v->rect().height : 0;
}

float RecyclingList::ScrollPosition() const {
    ScrollRect* sr = scrollRect();
    // ReloadData anchors the content to the top edge with its pivot there, so its anchored y grows
    // as it moves up and equals the distance scrolled.
    return sr && sr->content ? sr->content->anchoredPosition().y : 0;
}

float RecyclingList::ScrollSize() const {
    ScrollRect* sr = scrollRect();
    if (!sr || !sr->content) return 0;
    return std::max(0.0f, sr->content->rect().height - ViewHeight());
}

void RecyclingList::SetScrollPosition(float position) {
    ScrollRect* sr = scrollRect();
    if (!sr || !sr->content) return;
    position = std::clamp(position, 0.0f, ScrollSize());
    Vector2 p = sr->content->anchoredPosition();
    sr->StopMovement();
    // Goes straight to the transform, which raises no onValueChanged, so Refresh is called by
    // hand.
    sr->content->SetAnchoredPosition({p.x, position});
    Refresh();
}

float RecyclingList::GetScrollPositionForDataIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(_offsets.size())) return 0;
    return _offsets[i];
}

// The target is clamped: with 1000 of content in a view of 300, a row whose top is at 900 scrolls
// only to 700. An index out of range goes to the top.
void RecyclingList::JumpToDataIndex(int i) { SetScrollPosition(GetScrollPositionForDataIndex(i)); }

// Leaves _active alone; the caller must drop the view from there.
void RecyclingList::Recycle(RecyclingListCellView* v) {
    v->gameObject()->SetActive(false);
    v->dataIndex = -1;
    v->cellIndex = -1;
    _pool.push_back(v);
}

// Pooled views are matched by identifier alone, whatever the prefab, so prefabs that differ need
// identifiers that differ.
RecyclingListCellView* RecyclingList::GetCellView(const Prefab& prefab, const std::string& id) {
    for (auto it = _pool.begin(); it != _pool.end(); ++it) {
        if ((*it)->cellIdentifier != id) continue;
        RecyclingListCellView* v = *it;
        _pool.erase(it);
        v->gameObject()->SetActive(true);
        return v;
    }
    ScrollRect* sr = scrollRect();
    GameObject* go = Instantiate(prefab, sr && sr->content ? sr->content : transform());
    auto* v = go ? go->GetComponent<RecyclingListCellView>() : nullptr;
    if (!v && go) v = go->AddComponent<RecyclingListCellView>();
    if (v) v->cellIdentifier = id;
    return v;
}

void RecyclingList::ReloadData(float factor) {
    for (RecyclingListCellView* v : _active) Recycle(v);
    _active.clear();
    _sizes.clear();
    _offsets.clear();
    const int n = dataSource ? std::max(0, dataSource->GetNumberOfCells(*this)) : 0;
    float y = paddingTop;
    for (int i = 0; i < n; ++i) {
        float s = std::max(0.0f, dataSource->GetCellViewSize(*this, i));
        // With paddingTop 10, spacing 5 and heights 100 and 50, the tops are 10 and 115 and the
        // content is 165 high plus paddingBottom.
        _offsets.push_back(y);
        _sizes.push_back(s);
        y += s + (i + 1 < n ? spacing : 0);
    }
    y += paddingBottom;
    ScrollRect* sr = scrollRect();
    if (sr && sr->content) {
        RectTransform* c = sr->content;
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, y});
        sr->StopMovement();
    }
    // The range stays empty until SetScrollPosition reaches Refresh. That call comes last because
    // ScrollSize reads the content height set above.
    _start = 0;
    _end = -1;
    _lastPosition = -1;
    SetScrollPosition(std::clamp(factor, 0.0f, 1.0f) * ScrollSize());
}

void RecyclingList::RefreshActiveCellViews() {
    for (RecyclingListCellView* v : _active) v->RefreshCellView();
}

void RecyclingList::Refresh() {
    ScrollRect* sr = scrollRect();
    if (!dataSource || !sr || !sr->content) return;
    const float top = ScrollPosition() - lookAheadBefore;
    const float bottom = ScrollPosition() + ViewHeight() + lookAheadAfter;
    _lastPosition = ScrollPosition();
    const int n = NumberOfCells();
    int start = 0, end = -1;
    if (n > 0) {
        // First cell whose bottom is below the view's top, last whose top is above its bottom.
        auto first = std::lower_bound(_offsets.begin(), _offsets.end(), top);
        // The search finds the first top at or below the view's top; the row before it may still
        // reach into view, hence the step back. With rows of 100 and a view top of 150 it finds
        // row 2 and starts from row 1.
        start = std::max(0, static_cast<int>(first - _offsets.begin()) - 1);
        while (start < n && _offsets[start] + _sizes[start] <= top) ++start;
        end = start;
        while (end + 1 < n && _offsets[end + 1] < bottom) ++end;
        // All rows end above the view, so this pair forms an empty range.
        if (start >= n) start = n - 1, end = n - 2;
    }
    // Kept rows are not asked for again. The others are pooled before the loop below, so it can
    // reuse them in the same pass.
    std::vector<RecyclingListCellView*> keep;
    for (RecyclingListCellView* v : _active) {
        if (v->dataIndex >= start && v->dataIndex <= end)
            keep.push_back(v);
        else
            Recycle(v);
    }
    _active.clear();
    for (int i = start; i <= end; ++i) {
        RecyclingListCellView* v = nullptr;
        for (RecyclingListCellView* k : keep)
            if (k->dataIndex == i) v = k;
        if (!v) {
            v = dataSource->GetCellView(*this, i, i - start);
            // A null view leaves a gap, and the row is asked for again at the next Refresh.
            if (!v) continue;
            v->dataIndex = i;
        }
        v->cellIndex = i - start;
        if (RectTransform* rt = v->rectTransform()) {
            if (rt->parent() != sr->content) rt->SetParent(sr->content, false);
            rt->SetAnchors({0, 1}, {1, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetSizeDelta({0, _sizes[i]});
            rt->SetAnchoredPosition({0, -_offsets[i]});
        }
        _active.push_back(v);
    }
    _start = start;
    _end = end;
}

}  // namespace sc
