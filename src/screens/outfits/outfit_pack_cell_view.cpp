/*
 * Shows one pack as a reusable list row and plays the unlocking of its plates. SetData clears what
 * the previous pack left behind, then fills in texts, items, height, button and check box. Later
 * changes arrive through RefreshCellView, or through a purchase, which goes to OutfitStore first
 * and then to AnimateUnlock. When a purchase completes the pack, the row's height is animated and
 * the controller reloads the list at the end. The row's position also drives the scroll
 * controller, which centres it and is held still while an unlock starts.
 */
#include "screens/outfits/outfit_pack_cell_view.h"

#include <algorithm>

#include "localization/localization_manager.h"
#include "progression/account.h"
#include "screens/outfits/outfit_icons.h"
#include "screens/outfits/outfit_item.h"
#include "screens/outfits/outfit_pack_controller.h"
#include "screens/outfits/outfit_scroll_rect_controller.h"
#include "screens/top_bar/price_button.h"
#include "widgets/check_box.h"

namespace sc {

namespace {
// Localization keys indexed by the pack's rarity, which SetData clamps to 0..2 first.
const char* const kRarityKeys[3] = {"common", "rare", "legendary"};
}

void OutfitPackCellView::Awake() {
    if (border) _borderPosition = border->localPosition();
    if (title) _titlePosition = title->transform()->localPosition();
    if (back) _backColor = back->color;
    CollectItems();
    _awake = true;
}

// Collects the slots row by row, so that item i shows outfit i of the pack: with three slots to a
// row, item 4 is the second slot of the second row.
void OutfitPackCellView::CollectItems() {
    _items.clear();
    if (!itemsRoot) return;
    for (Transform* rowT : itemsRoot->children())
        for (Transform* slot : rowT->children())
            if (auto* item = slot->gameObject()->GetComponent<OutfitItem>()) _items.push_back(item);
}

void OutfitPackCellView::OnEnable() {
    if (purchaseButton) purchaseButton->ButtonPressed.Add(this, [this] { OnPurchaseButtonPressed(); });
    if (checkBox) checkBox->OnStateChanged.Add(this, [this](CheckBox* box) { OnCheckBoxStateChanged(box); });
}

void OutfitPackCellView::OnDisable() {
    // Running animations stay: a row parked by the list while it re-measures comes back to the
    // same pack; SetData stops them when the row shows another one.
    if (purchaseButton) purchaseButton->ButtonPressed.Remove(this);
    if (checkBox) checkBox->OnStateChanged.Remove(this);
}

void OutfitPackCellView::OnDestroy() { StopAnimations(); }

void OutfitPackCellView::StopAnimations() {
    Tweens::Kill(Tag());
    // The title, item and sunshine sequences are marked with a target and not with an id, so each
    // has to be stopped by its target.
    if (title) Tweens::KillTarget(title->transform());
    for (OutfitItem* item : _items) {
        if (!item) continue;
        item->StopAnimations();
        if (item->root) Tweens::KillTarget(item->root);
    }
    if (sunshineParticles) Tweens::KillTarget(sunshineParticles->transform());
}

void OutfitPackCellView::OnFocused() {
    if (_scrollController) _scrollController->ScrollToScreenCenter(CenterY() + scrollToScreenCenterOffset);
}

// Counts the row's position as its top edge: at y -300 with height 200 the centre is -400.
float OutfitPackCellView::CenterY() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->localPosition().y - rt->rect().height * 0.5f : 0.0f;
}

void OutfitPackCellView::SetBorderHeight(float h) {
    if (border) border->SetSize({border->rect().width, h});
    // The back may be the border itself, which has its size already.
    if (back && back->rectTransform() != border)
        back->rectTransform()->SetSize(border ? border->rect().size() : Vector2{0, h});
}

void OutfitPackCellView::SetData(OutfitPackController* controller,
                                 OutfitScrollRectController* scrollController, OutfitIcons* icons,
                                 OutfitPackData* pack, int index) {
    // The list may fill a row before its Awake has run; the resting positions, back colour and
    // items are needed below.
    if (!_awake) Awake();
    StopAnimations();
    _controller = controller;
    _scrollController = scrollController;
    _icons = icons;
    _pack = pack;
    _index = index;
    // Stopped animations leave the title, border and items wherever they were, so they are put
    // back to rest before the new pack is shown.
    if (title) title->transform()->SetLocalPosition(_titlePosition);
    if (border) border->SetLocalPosition(_borderPosition);
    for (OutfitItem* item : _items)
        if (item && item->root) item->root->SetLocalScale({1, 1, 1});
    if (sunshineParticles) sunshineParticles->SetActive(false);
    // A row without a pack stays reset, and the other methods return early while _pack is null.
    if (!pack) return;

    if (title) LocalizationManager::SetLocalizedText(title, pack->title);
    const bool odd = index % 2 == 1;
    // Rows 1, 3, 5 keep the back's own alpha; rows 0, 2, 4 have a clear back.
    if (back) back->color = _backColor.WithAlpha(odd ? _backColor.a : 0.0f);
    // Only the button's back is see-through on the shaded rows.
    if (purchaseButton) purchaseButton->SetBackAlpha(odd ? 0.6f : 1.0f);
    for (size_t i = 0; i < _items.size(); ++i) {
        OutfitItem* item = _items[i];
        if (!item) continue;
        // Slots beyond the pack's outfits are hidden: a pack of four leaves items from index 4 on
        // switched off.
        const bool shown = i < pack->outfits.size();
        item->gameObject()->SetActive(shown);
        if (shown) {
            const OutfitData* outfit = pack->outfits[i];
            item->SetData(outfit, icons ? icons->GetIcon(outfit->spriteName) : Sprite());
        }
    }

    const int rarity = std::clamp(pack->rarity, 0, 2);
    if (rarityIcon) rarityIcon->sprite = raritySprites[static_cast<size_t>(rarity)];
    if (rarityText) {
        LocalizationManager::SetLocalizedText(rarityText, kRarityKeys[rarity]);
        rarityText->color = rarityColors[static_cast<size_t>(rarity)];
    }

    SetState(GetPackViewState(*pack));
    if (purchaseButton) purchaseButton->UpdatePriceText(pack->price);
    // No animation here: a row that has just been given a pack must appear in its final state.
    UpdatePurchaseButton(false);
    UpdateCheckBox(false);
}

// Sets height, button and second item row together from one state, so they cannot disagree. The
// first item row is left alone, as each state shows it.
void OutfitPackCellView::SetState(PackViewState state) {
    _state = state;
    SetBorderHeight(GetPackViewHeight(state));
    const bool withButton = state == PackViewState::TwoWithButton || state == PackViewState::OneWithButton;
    if (purchaseButton) purchaseButton->gameObject()->SetActive(withButton);
    const bool two = state == PackViewState::TwoWithButton || state == PackViewState::Two;
    if (itemsRoot && itemsRoot->children().size() > 1) itemsRoot->children()[1]->gameObject()->SetActive(two);
}

void OutfitPackCellView::UpdatePurchaseButton(bool withAnim) {
    if (!purchaseButton || !_pack) return;
    const bool visible = !OutfitStore::IsComplete(*_pack);
    purchaseButton->UpdateVisible(visible, withAnim);
    Account* account = Account::Instance();
    // A complete pack has nothing left to sell, so its button is disabled whatever the balance.
    const bool affordable = visible && account && account->CheckBalance(_pack->price);
    purchaseButton->UpdateInteractable(affordable, withAnim);
}

void OutfitPackCellView::UpdateCheckBox(bool withAnim) {
    if (!checkBox || !_pack) return;
    checkBox->SetState(_pack->isBeingUsed ? CheckBox::State::Checked : CheckBox::State::Unchecked, withAnim);
}

void OutfitPackCellView::RefreshCellView() {
    if (!_pack) return;
    // A row whose height is still animating keeps its border until the list re-measures.
    if (!Tweens::IsTweening(TweenTag(GetInstanceID(), "_HEIGHT"))) SetState(GetPackViewState(*_pack));
    UpdatePurchaseButton(true);
    UpdateCheckBox(true);
}

void OutfitPackCellView::OnCheckBoxStateChanged(CheckBox* box) {
    if (!_pack || !box) return;
    // The store is changed first, because the global check box is worked out from the packs'
    // state.
    OutfitStore::SetPackInUse(*_pack, box->state == CheckBox::State::Checked);
    if (_controller) _controller->UpdateGlobalCheckBox(true);
}

// Buys through the store, turns the returned plate id into a slot and animates it. With outfits 7,
// 8 and 9, plate 8 is slot 1; an id not in the pack leaves -1, which marks no slot as the unlocked
// one.
void OutfitPackCellView::OnPurchaseButtonPressed() {
    if (!_pack) return;
    if (!OutfitStore::IsComplete(*_pack)) {
        const int plate = OutfitStore::Purchase(*_pack);
        int slot = -1;
        for (size_t i = 0; i < _pack->outfits.size(); ++i)
            if (_pack->outfits[i]->id == plate) slot = static_cast<int>(i);
        AnimateUnlock(slot);
    }
    Handle<OutfitPackCellView> self(this);
    // The centre is read when the call fires, not when the button is pressed, so it uses the row's
    // position at that time. The handle covers a row destroyed in between.
    Tweens::DelayedCall(0.2f, [self] {
        if (self && self->_scrollController)
            self->_scrollController->ScrollToScreenCenter(self->CenterY() + self->scrollToScreenCenterOffset);
    }).SetId(Tag());
}

// Goes through the store's own OnPurchase, animates only when a plate came back, and returns that
// plate's id to the caller. Unlike the button's path it does not scroll to the row.
int OutfitPackCellView::OnPurchase() {
    if (!_pack) return -1;
    const int plate = OutfitStore::OnPurchase(*_pack);
    int slot = -1;
    for (size_t i = 0; i < _pack->outfits.size(); ++i)
        if (_pack->outfits[i]->id == plate) slot = static_cast<int>(i);
    if (plate >= 0) AnimateUnlock(slot);
    return plate;
}

// Expects _pack to be set and already changed by the store, since the button and the completeness
// check read the new state.
void OutfitPackCellView::AnimateUnlock(int unlockedSlot) {
    UpdatePurchaseButton(true);
    Handle<OutfitPackCellView> self(this);
    if (OutfitStore::IsComplete(*_pack)) {
        // Set directly, because SetState would jump to the new height that the tween below is
        // meant to reach gradually.
        _state = GetPackViewState(*_pack);
        const float from = border ? border->rect().height : 0.0f;
        const float to = GetPackViewHeight(_state);
        // Shared by the getter and setter, which outlive this function; it holds the height
        // reached so far.
        auto h = std::make_shared<float>(from);
        Tweens::To([h] { return *h; },
                   [self, h](float v) {
                       *h = v;
                       if (self) self->SetBorderHeight(v);
                   },
                   to, 0.6f)
            .SetEase(Ease::InOutSine)
            .SetDelay(0.6f)
            .SetId(TweenTag(GetInstanceID(), "_HEIGHT"))
            .OnComplete([self] {
                // Reloading waits for the final height, so the list does not replace the row's
                // layout in mid-animation.
                if (self && self->_controller) self->_controller->ReloadKeepingPosition();
            });
    }

    for (size_t i = 0; i < _items.size(); ++i) {
        OutfitItem* item = _items[i];
        if (!item || !item->root || !item->gameObject()->activeSelf()) continue;
        // Old animations are stopped before RunUnlockAnimation below; the other way round this
        // would cancel the reveal just scheduled.
        item->StopAnimations();
        Tweens::KillTarget(item->root);
        Sequence s = Tweens::NewSequence();
        if (static_cast<int>(i) == unlockedSlot) {
            // The new plate swells to 1.35 from 0.2 s while the others shrink to 0.6 at once,
            // which makes it stand out.
            s.Insert(0.2f, Tweens::Scale(item->root, 1.35f, 2.0f).SetEase(Ease::OutElastic, 1.35f));
            item->RunUnlockAnimation();
            if (sunshineParticles) {
                Transform* sun = sunshineParticles->transform();
                Tweens::KillTarget(sun);
                // The one sunshine object moves to whichever item was unlocked. As first child it
                // is drawn behind the plate, and its position and scale are set after the move
                // because they are relative to the new parent.
                sun->SetParent(item->root, false);
                sun->SetAsFirstSibling();
                sun->SetLocalPosition({0, 0, 0});
                sun->SetLocalScale({0, 0, 0});
                sunshineParticles->SetActive(true);
                Sequence sunSeq = Tweens::NewSequence();
                // Grows from 0.2 to 0.5 s, holds, then shrinks away from 0.7 to 1.7 s.
                sunSeq.Insert(0.2f, Tweens::Scale(sun, 1.0f, 0.3f).SetEase(Ease::OutBack))
                    .Insert(0.7f, Tweens::Scale(sun, 0.0f, 1.0f).SetEase(Ease::InSine))
                    .SetTarget(static_cast<const Object*>(sun));
            }
        } else {
            s.Insert(0, Tweens::Scale(item->root, 0.6f, 0.3f).SetEase(Ease::OutSine));
        }
        // From 1.0 s on, the unlocked plate and its neighbours alike settle back to full size.
        s.Insert(1.0f, Tweens::Scale(item->root, 1.0f, 3.0f).SetEase(Ease::OutElastic, 0.1f));
        s.SetTarget(static_cast<const Object*>(item->root));
    }

    if (title) {
        Transform* t = title->transform();
        Tweens::KillTarget(t);
        // Reset first, so that an unlock during an earlier hop still starts from the resting
        // place. The hop rises 15 from 0.33 to 0.53 s and is back down at 0.63 s.
        t->SetLocalPosition(_titlePosition);
        Sequence s = Tweens::NewSequence();
        s.AppendInterval(0.33f)
            .Append(Tweens::LocalMoveY(t, _titlePosition.y + 15, 0.2f).SetEase(Ease::OutSine))
            .Append(Tweens::LocalMoveY(t, _titlePosition.y, 0.1f).SetEase(Ease::InSine))
            .SetTarget(static_cast<const Object*>(t));
    }

    if (_scrollController) {
        Handle<OutfitScrollRectController> scroll(_scrollController);
        // The list is held still for the first second of the unlock.
        _scrollController->SetScrollable(false);
        Tweens::DelayedCall(1.0f, [scroll] {
            if (scroll) scroll->SetScrollable(true);
        }).SetId(TweenTag(_scrollController->GetInstanceID(), "_INPUT"));
    }
}

}  // namespace sc
