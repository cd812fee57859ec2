#pragma once
// The store grid on the paged view: pages of 3 x 3 offers drawn by two recycled cell sets, the
// spare one refilled and moved to the page the player drags towards. This build sells nothing
// for real money, so a tap on an offer only says so.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "screens/outfits/store_item_data.h"

namespace sc {

class ScrollSnapRect;
class StoreItemCellView;

class StoreItemController : public Behaviour {
public:
    static constexpr int itemsPerPage = 9;

    ScrollSnapRect* scrollSnapRect = nullptr;
    // One empty rectangle per page inside the paged view's content.
    std::vector<RectTransform*> pages;
    std::vector<Sprite> icons;
    // Builds one cell.
    Prefab cellPrefab;
    // What a tap on an offer does (the screen shows a message).
    std::function<void(const StoreItemData&)> onItemPressed;

    // The offers: coins, gems and chests that would cost real money.
    static std::vector<StoreItemData> BuildItemList();
    static Vector2 CellPosition(int k) {
        return {220.0f * static_cast<float>(k % 3) - 220.0f, 220.0f - 220.0f * static_cast<float>(k / 3)};
    }
    int PageCount() const;

    const std::vector<StoreItemData>& items() const { return _items; }
    int activeSet() const { return _activeSet; }
    // The page each cell set shows now (-1 for none).
    int PageOfSet(int set) const { return _pageOfSet[static_cast<size_t>(set)]; }
    const std::vector<StoreItemCellView*>& cells(int set) const { return _cells[static_cast<size_t>(set)]; }

    void OnDraggingSideChanged(int side);
    void OnPageChanged(int page);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void FillSet(int set, int page);

    std::vector<StoreItemData> _items;
    std::array<std::vector<StoreItemCellView*>, 2> _cells;
    std::array<GameObject*, 2> _setRoots{nullptr, nullptr};
    std::array<int, 2> _pageOfSet{-1, -1};
    int _activeSet = 0;
};

}  // namespace sc
