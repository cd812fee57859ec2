/*
 * Lays the pages out once in `Start` and stores, for each page, the container position that shows
 * it. From then on every page change is a move of the container towards an entry of
 * `_pagePositions`: `SetPage` jumps there, while `LerpToPage` sets a target that `Update`
 * approaches frame by frame. The drag handlers stop a glide, measure the motion and pick the page
 * for the next one. `_currentPage` names the chosen page, which can be ahead of what is on screen
 * during a glide.
 */
#include "widgets/scroll_snap_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace sc {

void ScrollSnapRect::Start() {
    _scrollRectComponent = GetComponent<ScrollRect>();
    _scrollRectRect = gameObject()->transformAs<RectTransform>();
    _container = _scrollRectComponent ? _scrollRectComponent->content : nullptr;
    _pageCount = _container ? _container->childCount() : 0;

    const bool h = _scrollRectComponent && _scrollRectComponent->horizontal;
    const bool v = _scrollRectComponent && _scrollRectComponent->vertical;
    // Only a view that scrolls vertically and not horizontally is paged vertically; both, neither
    // or a missing scroll view fall back to horizontal.
    if (v && !h) {
        _horizontal = false;
    } else {
        if (h == v)
            Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    // The order matters: the positions need the page count and direction found above, and
    // `SetPage` reads the positions.
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    _previousPageSelectionIndex = startingPage;

    Handle<ScrollSnapRect> self(this);
    if (nextButton)
        _nextListener = nextButton->onClick.AddListener([self] {
            // The page is read at the click, not when the listener is added, so each click counts
            // from the page chosen last.
            if (ScrollSnapRect* s = self.Get()) s->LerpToPage(s->_currentPage + 1);
        });
    if (prevButton)
        _prevListener = prevButton->onClick.AddListener([self] {
            if (ScrollSnapRect* s = self.Get()) s->LerpToPage(s->_currentPage - 1);
        });
}

void ScrollSnapRect::OnDestroy() {
    if (nextButton && _nextListener && Object::IsAlive(nextButton->GetInstanceID()))
        nextButton->onClick.RemoveListener(_nextListener);
    if (prevButton && _prevListener && Object::IsAlive(prevButton->GetInstanceID()))
        prevButton->onClick.RemoveListener(_prevListener);
}

void ScrollSnapRect::SetPagePositions() {
    _pagePositions.clear();
    if (!_container || !_scrollRectRect) return;
    const Vector2 size = _scrollRectRect->rect().size();
    // Whole units, halves towards zero, as the page arithmetic expects.
    int w = 0, h = 0, offsetX = 0, offsetY = 0, containerWidth = 0, containerHeight = 0;
    if (_horizontal) {
        w = static_cast<int>(size.x);
        offsetX = w / 2;
        containerWidth = w * _pageCount;
        _fastSwipeThresholdMaxLimit = w;
    } else {
        h = static_cast<int>(size.y);
        offsetY = h / 2;
        containerHeight = h * _pageCount;
        _fastSwipeThresholdMaxLimit = h;
    }
    // Centre anchors make the positions below offsets from the middle of the parent.
    _container->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    _container->SetSizeDelta({static_cast<float>(containerWidth), static_cast<float>(containerHeight)});
    _container->SetAnchoredPosition(
        {static_cast<float>(containerWidth / 2), static_cast<float>(containerHeight / 2)});
    for (int i = 0; i < _pageCount; ++i) {
        auto* child = dynamic_cast<RectTransform*>(_container->GetChild(i));
        // Three pages 300 wide give a container of 900 and children at -300, 0 and 300. Vertical
        // pages run from the top down, so their y falls from 300 to -300.
        Vector2 p = _horizontal ? Vector2{static_cast<float>(offsetX - containerWidth / 2 + i * w), 0}
                                : Vector2{0, static_cast<float>(containerHeight / 2 - offsetY - i * h)};
        if (child) {
            child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            child->SetAnchoredPosition(p);
        }
        // To centre a child the container must move the opposite way, hence the minus. An entry is
        // added even when the child is no `RectTransform`, which keeps indices equal to page
        // numbers.
        _pagePositions.push_back(-p);
    }
}

// With no pages the inner `max` keeps the upper bound at 0, because `std::clamp` needs bounds in
// order; the result is then page 0.
int ScrollSnapRect::ClampPage(int page) const { return std::clamp(page, 0, std::max(0, _pageCount - 1)); }

void ScrollSnapRect::SetPage(int page) {
    page = ClampPage(page);
    if (_container && page < static_cast<int>(_pagePositions.size()))
        _container->SetAnchoredPosition(_pagePositions[static_cast<size_t>(page)]);
    _currentPage = page;
    // Runs from `Start`, so listeners added before then hear the starting page too.
    PageChanged.Invoke(page);
}

void ScrollSnapRect::LerpToPage(int page) {
    page = ClampPage(page);
    if (page < static_cast<int>(_pagePositions.size())) {
        _lerpTo = _pagePositions[static_cast<size_t>(page)];
        _lerp = true;
        // The view's own inertia would pull against the glide.
        if (_scrollRectComponent) _scrollRectComponent->StopMovement();
    }
    // The page counts as chosen when the glide starts, not when it ends. Listeners are also called
    // when clamping leaves the page unchanged, such as a step past the last one.
    _currentPage = page;
    PageChanged.Invoke(page);
}

void ScrollSnapRect::Update() {
    if (!_lerp || !_container) return;
    // Each frame covers a share of the distance left: a rate of 10 at 60 frames per second gives a
    // sixth. The cap at 1 keeps a long frame from overshooting.
    const float t = std::min(decelerationRate * Time::deltaTime(), 1.0f);
    _container->SetAnchoredPosition(Vector2::Lerp(_container->anchoredPosition(), _lerpTo, t));
    // Such steps shrink without quite arriving, so the last half unit is closed in one jump (0.25
    // is 0.5 squared).
    if ((_container->anchoredPosition() - _lerpTo).sqrMagnitude() < 0.25f) {
        _container->SetAnchoredPosition(_lerpTo);
        _lerp = false;
        if (_scrollRectComponent) _scrollRectComponent->StopMovement();
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

int ScrollSnapRect::GetNearestPage() const {
    if (_pagePositions.empty() || !_container) return _currentPage;
    const Vector2 at = _container->anchoredPosition();
    int best = 0;
    float bestD = (_pagePositions[0] - at).sqrMagnitude();
    for (size_t i = 1; i < _pagePositions.size(); ++i) {
        const float d = (_pagePositions[i] - at).sqrMagnitude();
        // The strict comparison gives a tie to the lower page.
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = !unselectedPage.IsEmpty() && !selectedPage.IsEmpty();
    if (!_showPageSelection) return;
    // Icons are matched to pages by index, so the counts must agree.
    if (!pageSelectionIcons || pageSelectionIcons->transform()->childCount() != _pageCount) {
        Log::Warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (int i = 0; i < _pageCount; ++i) {
        Image* img = pageSelectionIcons->transform()->GetChild(i)->gameObject()->GetComponent<Image>();
        if (!img)
            Log::Warning("Page selection icon at position " + std::to_string(i) +
                         " is missing Image component");
        // A missing image is stored as null to keep the later icons at their page's index.
        _pageSelectionImages.push_back(img);
    }
}

void ScrollSnapRect::OnBeginDrag(PointerEventData&) {
    // Without this the glide would keep pulling the container away from the finger.
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect::OnDrag(PointerEventData&) {
    if (!_container) return;
    // The first drag event only records the start, so the time and distance of a flick are
    // measured from here.
    if (!_dragging) {
        _dragging = true;
        _timeStamp = Time::unscaledTime();
        _startPosition = _container->anchoredPosition();
        return;
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
    DraggingSideChanged.Invoke(_startPosition.x - _container->anchoredPosition().x > 0 ? 1 : -1);
}

void ScrollSnapRect::OnEndDrag(PointerEventData&) {
    if (!_container) return;
    const Vector2 at = _container->anchoredPosition();
    // Positive means forward in both directions: the container moves left, or up, to reach the
    // next page.
    const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    const float ad = std::fabs(d);
    // On pages 300 wide with the default limits, 120 units within 0.2 seconds turn the page. The
    // same 120 done slowly falls back to the nearest page, the old one. `_dragging` keeps out a
    // start left over from an earlier drag.
    const bool flick = _dragging && Time::unscaledTime() - _timeStamp < fastSwipeThresholdTime &&
                       ad > static_cast<float>(fastSwipeThresholdDistance) &&
                       ad < static_cast<float>(_fastSwipeThresholdMaxLimit);
    if (flick)
        LerpToPage(d > 0 ? _currentPage + 1 : _currentPage - 1);
    else
        LerpToPage(GetNearestPage());
    _dragging = false;
}

}  // namespace sc
