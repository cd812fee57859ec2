#pragma once
// One pack row of the outfit screen: title, rarity, its plate slots, the check box that puts
// the pack's plates in the rabbits' hands and the price button that unlocks one random plate.
#include <array>
#include <vector>

#include "persistence/outfit_pack_data.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/text.h"
#include "progression/outfit_store.h"

namespace sc {

class OutfitPackController;
class OutfitScrollRectController;
class OutfitIcons;
class OutfitItem;
class PriceButton;
class CheckBox;

class OutfitPackCellView : public RecyclingListCellView {
public:
    using PackViewState = OutfitStore::PackViewState;

    // Row heights by state: TwoWithButton, Two, OneWithButton, One.
    std::array<float, 4> heights{760, 620, 470, 330};
    Text* title = nullptr;
    Text* rarityText = nullptr;
    RectTransform* border = nullptr;
    Image* back = nullptr;
    // Two children, the top and bottom slot rows, each with four slots.
    RectTransform* itemsRoot = nullptr;
    PriceButton* purchaseButton = nullptr;
    Image* rarityIcon = nullptr;
    std::array<Sprite, 3> raritySprites;
    std::array<Color, 3> rarityColors{Color::white(), Color::white(), Color::white()};
    GameObject* sunshineParticles = nullptr;
    CheckBox* checkBox = nullptr;
    float scrollToScreenCenterOffset = 0;

    void SetData(OutfitPackController* controller, OutfitScrollRectController* scrollController,
                 OutfitIcons* icons, OutfitPackData* pack, int index);
    void RefreshCellView() override;
    void UpdatePurchaseButton(bool withAnim);
    void UpdateCheckBox(bool withAnim);
    void SetState(PackViewState state);
    static PackViewState GetPackViewState(const OutfitPackData& pack) {
        return OutfitStore::GetPackViewState(pack);
    }
    float GetPackViewHeight(PackViewState state) const { return heights[static_cast<size_t>(state)]; }

    void OnPurchaseButtonPressed();
    void OnCheckBoxStateChanged(CheckBox* box);
    // Unlocks one plate and plays its animation; the plate's id, -1 when none was left.
    int OnPurchase();

    OutfitPackData* pack() const { return _pack; }
    int index() const { return _index; }
    const std::vector<OutfitItem*>& items() const { return _items; }
    PackViewState state() const { return _state; }
    // The row's centre in the list's content.
    float CenterY() const;
    // The keyboard or a controller moved the focus onto the row: the list brings it to the
    // middle, so the focus stays in sight and the rows beyond come into reach.
    void OnFocused();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
    void StopAnimations();
    void CollectItems();
    void SetBorderHeight(float h);
    void AnimateUnlock(int unlockedSlot);

    OutfitPackController* _controller = nullptr;
    OutfitScrollRectController* _scrollController = nullptr;
    OutfitIcons* _icons = nullptr;
    OutfitPackData* _pack = nullptr;
    int _index = -1;
    std::vector<OutfitItem*> _items;
    PackViewState _state = PackViewState::OneWithButton;
    Vector3 _borderPosition, _titlePosition;
    Color _backColor = Color::white();
    bool _awake = false;
};

}  // namespace sc
