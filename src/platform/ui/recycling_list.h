#pragma once
// A long vertical list on a scroll view that keeps only the visible rows alive. It asks its
// data source for the number of cells, each cell's height and, for each row coming into
// view, a cell view; rows leaving the view go back to a pool by their cellIdentifier and are
// handed out again through GetCellView(prefab).
//
//   class Packs : public sc::Behaviour, public sc::IRecyclingListDataSource {
//       int GetNumberOfCells(sc::RecyclingList&) override { return n; }
//       float GetCellViewSize(sc::RecyclingList&, int dataIndex) override { return 180; }
//       sc::RecyclingListCellView* GetCellView(sc::RecyclingList& list, int dataIndex, int) override {
//           auto* v = list.GetCellView(rowPrefab);   // a recycled row or a new one
//           ...fill it for dataIndex...
//           return v;
//       }
//   };
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class RecyclingList;
class ScrollRect;

class RecyclingListCellView : public Behaviour {
public:
    std::string cellIdentifier;  // pools are per identifier
    int dataIndex = -1;
    int cellIndex = -1;
    // Called on visible cells by RefreshActiveCellViews.
    virtual void RefreshCellView() {}
    RectTransform* rectTransform() const { return gameObject()->transformAs<RectTransform>(); }
};

class IRecyclingListDataSource {
public:
    virtual ~IRecyclingListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    virtual RecyclingListCellView* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

class RecyclingList : public Behaviour {
public:
    IRecyclingListDataSource* dataSource = nullptr;
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0;
    // Rows kept alive beyond each edge of the view, in canvas units.
    float lookAheadBefore = 0, lookAheadAfter = 0;

    // Re-asks the data source for everything and shows the list at a normalized position
    // (0 the top, 1 the bottom).
    void ReloadData(float scrollPositionFactor = 0);
    // A recycled view made by this prefab (same cellIdentifier), or a new one.
    RecyclingListCellView* GetCellView(const Prefab& prefab, const std::string& cellIdentifier = "");
    void RefreshActiveCellViews();
    // Scrolls so that a cell's top meets the view's top.
    void JumpToDataIndex(int dataIndex);

    int NumberOfCells() const { return static_cast<int>(_sizes.size()); }
    // Distance from the content's top to the view's top.
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float ScrollSize() const;  // how far the content can scroll
    // Content-space top of a cell (distance from the content's top).
    float GetScrollPositionForDataIndex(int dataIndex) const;
    int StartDataIndex() const { return _start; }
    int EndDataIndex() const { return _end; }
    const std::vector<RecyclingListCellView*>& ActiveCellViews() const { return _active; }
    int PooledCount() const { return static_cast<int>(_pool.size()); }
    ScrollRect* scrollRect() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Refresh();
    void Recycle(RecyclingListCellView* v);
    float ViewHeight() const;
    std::vector<float> _sizes, _offsets;  // offsets: tops of the cells in content space
    std::vector<RecyclingListCellView*> _active;
    std::vector<RecyclingListCellView*> _pool;
    int _start = 0, _end = -1;
    float _lastPosition = -1;
    int _listener = 0;
};

}  // namespace sc
