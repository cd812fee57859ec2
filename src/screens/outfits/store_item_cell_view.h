#pragma once
// One cell of the store grid: the offer's picture and amount, with the price it would cost, or
// an "owned" mark for a one-time offer the player already has.
#include <functional>

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "screens/outfits/store_item_data.h"

namespace sc {

class StoreItemCellView : public Behaviour {
public:
    Image* icon = nullptr;
    Text* titleText = nullptr;
    // The price tag and its text; the mark that replaces it on owned offers.
    GameObject* priceTag = nullptr;
    Text* priceText = nullptr;
    GameObject* ownedMark = nullptr;
    // Asked when the cell is tapped.
    std::function<void(const StoreItemData&)> onPressed;

    void SetData(const StoreItemData& item, const Sprite& iconSprite);
    void OnPressed();
    const StoreItemData& item() const { return _item; }

private:
    StoreItemData _item;
};

}  // namespace sc
