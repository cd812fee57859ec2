/*
 * Builds the store's offers and shows them on a paged view with two sets of cells that take turns.
 * One set is active on the current page while the spare is filled for the page being dragged in;
 * when the page changes, the two swap roles. Start has to build the offers and both sets before it
 * subscribes to the paged view, because the handlers fill those sets. The page recorded for each
 * set tells whether it needs filling again.
 */
#include "screens/outfits/store_item_controller.h"

#include "platform/ui/canvas.h"
#include "screens/outfits/store_item_cell_view.h"
#include "widgets/scroll_snap_rect.h"

namespace sc {

std::vector<StoreItemData> StoreItemController::BuildItemList() {
    // Five pages: coins, gems and chests in growing packs, each with the price it would have.
    // Sprites: 0 coins, 1 gems, 2 a chest. The first pack of each kind is a one-time starter
    // that every cook already has, so it shows as owned.
    static const char* const prices[15] = {"0.99",  "1.99",  "2.99",  "4.99",  "6.99",
                                           "9.99",  "12.99", "14.99", "19.99", "24.99",
                                           "29.99", "39.99", "49.99", "74.99", "99.99"};
    static const int coins[15] = {500,   1000,  2500,  5000,  7500,   10000,  15000, 20000,
                                  30000, 40000, 50000, 75000, 100000, 200000, 500000};
    static const int gems[15] = {5, 10, 25, 50, 75, 100, 150, 200, 300, 400, 500, 750, 1000, 2000, 5000};
    static const int chests[15] = {1, 2, 3, 5, 7, 10, 12, 15, 20, 25, 30, 40, 50, 75, 100};
    std::vector<StoreItemData> items;
    int id = 0;
    // The id counter runs on across the three calls, so coins get 0 to 14, gems 15 to 29 and
    // chests 30 to 44. Amounts and prices are paired by position, which is why every table needs
    // exactly 15 entries.
    auto add = [&](const int(&amounts)[15], int sprite, const char* prefix) {
        for (int i = 0; i < 15; ++i)
            items.emplace_back(prefix + std::to_string(amounts[i]), id++, sprite, i == 0,
                               std::string("US$ ") + prices[i]);
    };
    add(coins, 0, "");
    add(gems, 1, "");
    add(chests, 2, "x");
    return items;
}

int StoreItemController::PageCount() const {
    // Rounds up so that a partly filled page counts: 45 offers give 53 / 9 = 5 pages, and 46 would
    // give 54 / 9 = 6.
    return (static_cast<int>(_items.size()) + itemsPerPage - 1) / itemsPerPage;
}

void StoreItemController::Start() {
    _items = BuildItemList();
    for (int set = 0; set < 2; ++set) {
        GameObject* root = CreateUIObject("StoreCells" + std::to_string(set), transform());
        root->transformAs<RectTransform>()->SetSize({660, 660});
        _setRoots[static_cast<size_t>(set)] = root;
        for (int k = 0; k < itemsPerPage && cellPrefab; ++k) {
            GameObject* go = Instantiate(cellPrefab, root->transform());
            auto* cell = go ? go->GetComponent<StoreItemCellView>() : nullptr;
            if (!cell) continue;
            go->transformAs<RectTransform>()->SetAnchoredPosition(CellPosition(k));
            // The callback holds a handle instead of a bare this, so a tap after the controller is
            // gone does nothing.
            Handle<StoreItemController> self(this);
            cell->onPressed = [self](const StoreItemData& item) {
                if (self && self->onItemPressed) self->onItemPressed(item);
            };
            _cells[static_cast<size_t>(set)].push_back(cell);
        }
    }
    FillSet(0, 0);
    // The second page is prepared ahead of the first drag; with a single page, -1 keeps the spare
    // set hidden.
    FillSet(1, PageCount() > 1 ? 1 : -1);
    _activeSet = 0;
    if (scrollSnapRect) {
        scrollSnapRect->DraggingSideChanged.Add(this, [this](int side) { OnDraggingSideChanged(side); });
        scrollSnapRect->PageChanged.Add(this, [this](int page) { OnPageChanged(page); });
    }
}

void StoreItemController::OnDestroy() {
    if (scrollSnapRect && Object::IsAlive(scrollSnapRect->GetInstanceID())) {
        scrollSnapRect->DraggingSideChanged.Remove(this);
        scrollSnapRect->PageChanged.Remove(this);
    }
}

// Moves a cell set onto a page and fills its cells. A page outside the range, or one with no
// rectangle in the pages vector, hides the set instead, though the number is still recorded.
void StoreItemController::FillSet(int set, int page) {
    const size_t s = static_cast<size_t>(set);
    _pageOfSet[s] = page;
    GameObject* root = _setRoots[s];
    if (!root) return;
    const bool valid = page >= 0 && page < static_cast<int>(pages.size()) && page < PageCount();
    root->SetActive(valid);
    if (!valid) return;
    root->transform()->SetParent(pages[static_cast<size_t>(page)], false);
    root->transformAs<RectTransform>()->SetAnchoredPosition({0, 0});
    for (int k = 0; k < static_cast<int>(_cells[s].size()); ++k) {
        StoreItemCellView* cell = _cells[s][static_cast<size_t>(k)];
        const int index = page * itemsPerPage + k;
        // On a last page that is not full, the cells beyond the final offer are hidden.
        const bool shown = index < static_cast<int>(_items.size());
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        const StoreItemData& item = _items[static_cast<size_t>(index)];
        // A negative sprite id turns into a huge index here, so the bounds check below gives it an
        // empty sprite as well.
        const size_t sprite = static_cast<size_t>(item.spriteId);
        cell->SetData(item, sprite < icons.size() ? icons[sprite] : Sprite());
    }
}

// Only the spare set is touched, so the current page keeps its cells during the drag. From page 1
// with set 1 active, a drag to side 1 fills set 0 with page 2; the active set changes later, in
// OnPageChanged.
void StoreItemController::OnDraggingSideChanged(int side) {
    if (!scrollSnapRect) return;
    const int neighbour = scrollSnapRect->currentPage() + (side > 0 ? 1 : -1);
    if (neighbour < 0 || neighbour >= PageCount()) return;
    const int spare = 1 - _activeSet;
    if (_pageOfSet[static_cast<size_t>(spare)] != neighbour) FillSet(spare, neighbour);
}

void StoreItemController::OnPageChanged(int page) {
    // When a drag falls back to the page it started from, the active set already shows it and the
    // roles stay as they are.
    if (_pageOfSet[static_cast<size_t>(_activeSet)] == page) return;
    const int spare = 1 - _activeSet;
    // A page reached without a drag (a button) gets its cells now.
    if (_pageOfSet[static_cast<size_t>(spare)] != page) FillSet(spare, page);
    _activeSet = spare;
}

}  // namespace sc
