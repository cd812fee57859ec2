#pragma once
// A list of plate packs: the data source of the recycling list that shows their rows, and the
// global check box that puts every pack in use or none.
#include <array>
#include <vector>

#include "persistence/outfit_pack_data.h"
#include "platform/core/game_object.h"
#include "platform/ui/recycling_list.h"
#include "progression/outfit_store.h"

namespace sc {

class CheckBox;
class OutfitIcons;
class OutfitScrollRectController;
class OutfitPackCellView;

class OutfitPackController : public Behaviour, public IRecyclingListDataSource {
public:
    RecyclingList* list = nullptr;
    OutfitScrollRectController* scrollController = nullptr;
    OutfitIcons* icons = nullptr;
    CheckBox* globalCheckBox = nullptr;
    // Builds a row; its heights are the ones the list measures with.
    Prefab rowPrefab;
    std::array<float, 4> rowHeights{760, 620, 470, 330};

    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCellView* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    void OnGlobalCheckBoxStateChanged(CheckBox* box);
    void UpdateGlobalCheckBox(bool withAnim);
    void RefreshActiveCells();
    // Measures the rows again, keeping the list where it is.
    void ReloadKeepingPosition();

    std::vector<OutfitPackData>* packs() const { return _packs; }
    // The visible row of a pack, if any.
    OutfitPackCellView* RowOf(int dataIndex) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<OutfitPackData>* _packs = nullptr;
};

}  // namespace sc
