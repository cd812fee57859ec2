#pragma once
// Turns a scroll view whose content holds one child per page into a paged view: pages sit
// edge to edge, a released drag glides to the nearest page, a short quick flick moves exactly
// one page, and listeners hear the chosen page and, while dragging, which way it is pulled.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace sc {

class ScrollSnapRect : public Behaviour,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10;
    Button* prevButton = nullptr;
    Button* nextButton = nullptr;
    // Markers are used only when both sprites are set; they stay as the scene drew them.
    Sprite unselectedPage;
    Sprite selectedPage;
    GameObject* pageSelectionIcons = nullptr;

    Event<int> PageChanged;
    Event<int> DraggingSideChanged;

    void GoToPage(int page) { LerpToPage(page); }
    void LerpToPage(int page);
    void NextScreen() { LerpToPage(_currentPage + 1); }
    void PreviousScreen() { LerpToPage(_currentPage - 1); }
    int GetNearestPage() const;

    int currentPage() const { return _currentPage; }
    int pageCount() const { return _pageCount; }
    bool isGliding() const { return _lerp; }
    bool isHorizontal() const { return _horizontal; }
    int previousPageSelectionIndex() const { return _previousPageSelectionIndex; }
    const std::vector<Vector2>& pagePositions() const { return _pagePositions; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetPagePositions();
    void SetPage(int page);
    void InitPageSelection();
    void SetPageSelection(int page) { _previousPageSelectionIndex = page; }
    int ClampPage(int page) const;

    int _fastSwipeThresholdMaxLimit = 0;
    ScrollRect* _scrollRectComponent = nullptr;
    RectTransform* _scrollRectRect = nullptr;
    RectTransform* _container = nullptr;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vector2 _lerpTo;
    std::vector<Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Vector2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = 0;
    std::vector<Image*> _pageSelectionImages;
    int _prevListener = 0, _nextListener = 0;
};

}  // namespace sc
