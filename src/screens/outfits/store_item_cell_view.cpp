#include "screens/outfits/store_item_cell_view.h"

namespace sc {

void StoreItemCellView::SetData(const StoreItemData& item, const Sprite& iconSprite) {
    _item = item;
    if (icon) {
        icon->sprite = iconSprite;
        icon->SetNativeSize();
        icon->color = item.isPurchased ? Color::white() : Color{0, 0, 0, 0.45f};
    }
    if (titleText) titleText->SetText(item.title);
}

void StoreItemCellView::OnPressed() {
    if (onPressed) onPressed(_item);
}

}  // namespace sc
