/*
 * Supplies the rows of a recycling list of outfit packs and keeps a global check box in step with
 * them. Start takes a pointer to the pack list owned by DataManager and hands itself to the list,
 * which then asks back for the row count, heights and views. The packs are the shared state: rows
 * and check box are both worked out from them, so a change to a pack has to be followed by a
 * refresh, or by a reload when row heights change.
 */
#include "screens/outfits/outfit_pack_controller.h"

#include <algorithm>

#include "persistence/data_manager.h"
#include "platform/ui/scroll_rect.h"
#include "screens/outfits/outfit_pack_cell_view.h"
#include "widgets/check_box.h"

namespace sc {

namespace {
// Converts by number, so both enums must list their states in the same order.
CheckBox::State ToCheckBoxState(OutfitStore::CheckBoxState s) { return static_cast<CheckBox::State>(s); }
}  // namespace

void OutfitPackController::Start() {
    DataManager* data = DataManager::Instance();
    _packs = data ? &data->GetOutfitPackDataList() : nullptr;
    if (list) {
        list->dataSource = this;
        list->ReloadData();
    }
    UpdateGlobalCheckBox(false);
}

void OutfitPackController::OnEnable() {
    if (globalCheckBox)
        globalCheckBox->OnStateChanged.Add(this,
                                           [this](CheckBox* box) { OnGlobalCheckBoxStateChanged(box); });
}

void OutfitPackController::OnDisable() {
    if (globalCheckBox) globalCheckBox->OnStateChanged.Remove(this);
}

int OutfitPackController::GetNumberOfCells(RecyclingList&) {
    return _packs ? static_cast<int>(_packs->size()) : 0;
}

float OutfitPackController::GetCellViewSize(RecyclingList&, int dataIndex) {
    if (!_packs || dataIndex < 0 || dataIndex >= static_cast<int>(_packs->size())) return 0;
    // The state's number is the index into the heights, so a pack in state 1 gets 620 with the
    // default values.
    return rowHeights[static_cast<size_t>(
        OutfitStore::GetPackViewState((*_packs)[static_cast<size_t>(dataIndex)]))];
}

RecyclingListCellView* OutfitPackController::GetCellView(RecyclingList& l, int dataIndex, int) {
    if (!_packs || !rowPrefab) return nullptr;
    auto* view = dynamic_cast<OutfitPackCellView*>(l.GetCellView(rowPrefab, "pack"));
    if (!view) return nullptr;
    // Rows hold the address of the vector's element and are recognised by it below, so the vector
    // must not be resized while rows are bound.
    OutfitPackData* pack = &(*_packs)[static_cast<size_t>(dataIndex)];
    if (view->pack() == pack && view->index() == dataIndex)
        view->RefreshCellView();  // the same pack again: its running unlock goes on
    else
        view->SetData(this, scrollController, icons, pack, dataIndex);
    return view;
}

void OutfitPackController::UpdateGlobalCheckBox(bool withAnim) {
    if (!globalCheckBox || !_packs) return;
    globalCheckBox->SetState(ToCheckBoxState(OutfitStore::GetGlobalCheckBoxState(*_packs)), withAnim);
}

void OutfitPackController::OnGlobalCheckBoxStateChanged(CheckBox* box) {
    if (!box || !_packs) return;
    OutfitStore::SetAllPacksInUse(*_packs, box->state == CheckBox::State::Checked);
    RefreshActiveCells();
}

void OutfitPackController::RefreshActiveCells() {
    if (list) list->RefreshActiveCellViews();
}

void OutfitPackController::ReloadKeepingPosition() {
    if (!list) return;
    // ReloadData places the list by a fraction of its new length; working it out here keeps the
    // rows on screen bound to the same packs, so their unlock animations go on.
    const float position = list->ScrollPosition();
    ScrollRect* sr = list->scrollRect();
    const float contentHeight = sr && sr->content ? sr->content->rect().height : 0.0f;
    // The content height less the scroll range leaves the height of the visible window, which the
    // reload does not change.
    const float viewHeight = contentHeight - list->ScrollSize();
    float total = list->paddingTop + list->paddingBottom;
    const int n = GetNumberOfCells(*list);
    // Spacing goes between rows, not after the last one. Rows of 760 and 470 with spacing 20 and
    // no padding make 1250; in a window of 1000 that leaves 250 to scroll, so position 125 becomes
    // the fraction 0.5.
    for (int i = 0; i < n; ++i) total += GetCellViewSize(*list, i) + (i + 1 < n ? list->spacing : 0.0f);
    const float scrollSize = std::max(0.0f, total - viewHeight);
    list->ReloadData(scrollSize > 0 ? position / scrollSize : 0.0f);
}

OutfitPackCellView* OutfitPackController::RowOf(int dataIndex) const {
    if (!list) return nullptr;
    for (RecyclingListCellView* v : list->ActiveCellViews())
        if (v->dataIndex == dataIndex) return dynamic_cast<OutfitPackCellView*>(v);
    return nullptr;
}

}  // namespace sc
