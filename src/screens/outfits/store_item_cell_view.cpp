#include "screens/outfits/store_item_cell_view.h"

namespace sc {

void StoreItemCellView::SetData(const StoreItemData& item, const Sprite& iconSprite) {
    _item = item;
    if (icon) {
        icon->sprite = iconSprite;
        // Every offer in full colour: this store shows what it has, it does not grey it out.
        icon->color = Color::white();
    }
    if (titleText) titleText->SetText(item.title);
    if (priceTag) priceTag->SetActive(!item.isPurchased);
    if (priceText) priceText->SetText(item.price);
    if (ownedMark) ownedMark->SetActive(item.isPurchased);
}

void StoreItemCellView::OnPressed() {
    if (onPressed) onPressed(_item);
}

}  // namespace sc
