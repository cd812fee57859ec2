/*
 * Shows one place on the map as locked, for sale or bought, and runs its purchase and its tap
 * animation. SetData stores a pointer to the place's record and picks the look; the bought look
 * also fills the progress bar, the rabbit and the dish of unlocked ingredients. A purchase marks
 * that record first and, 0.2 seconds later, tells the map controller and plays the change. The
 * tweens return to the resting positions and scales that Awake records, so Awake has to come
 * before them.
 */
#include "screens/map/location_view.h"

#include <algorithm>
#include <cmath>

#include "audio/haptic_and_sound_manager.h"
#include "characters/location_view_rabbit.h"
#include "characters/rabbit_skeleton_names.h"
#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "platform/core/mathf.h"
#include "platform/ui/layout_group.h"
#include "playfield/playfield_skeleton_names.h"
#include "progression/account.h"
#include "progression/location_progression.h"
#include "progression/quest_manager.h"
#include "screens/map/circular_text_bender.h"
#include "screens/map/map_controller.h"
#include "screens/map/point_of_view_reactor.h"
#include "screens/map/scroll_rect_controller.h"
#include "screens/top_bar/price_button.h"
#include "widgets/progress_bar.h"

namespace sc {

// Resting values are read once here, so an animation cut short halfway never becomes the base of
// the next one.
void LocationView::Awake() {
    if (circleRoot) _circleRootScale = circleRoot->localScale();
    if (labelRoot) _labelRootScale = labelRoot->localScale();
    if (progressBar) _progressBarPosition = progressBar->transform()->localPosition();
    if (rabbitRoot) {
        _rabbitRootPosition = rabbitRoot->localPosition();
        _rabbitRootScale = rabbitRoot->localScale();
    }
    if (particleRoot) _particleRootScale = particleRoot->localScale();
}

void LocationView::OnEnable() {
    // The callback holds a handle instead of a bare pointer, so a click that outlives the card
    // does nothing.
    if (button)
        _clickListener = button->onClick.AddListener([h = Handle<LocationView>(this)] {
            if (h) h->OnClick();
        });
    if (purchaseButton) purchaseButton->ButtonPressed.Add(this, [this] { OnPurchaseButtonClick(); });
    if (pointOfViewReactor) pointOfViewReactor->CenterReached.Add(this, [this] { RabbitSelectReaction(); });
}

// Mirrors OnEnable step by step; without it a card switched off and on again would answer each
// press twice.
void LocationView::OnDisable() {
    if (button) button->onClick.RemoveListener(_clickListener);
    if (purchaseButton) purchaseButton->ButtonPressed.Remove(this);
    if (pointOfViewReactor) pointOfViewReactor->CenterReached.Remove(this);
}

void LocationView::OnDestroy() { Tweens::Kill(Tag()); }

InterfaceSkeleton* LocationView::rabbitSkeleton() const {
    return rabbit ? rabbit->skeletonAnimation : nullptr;
}

// The plate bone's world position is turned into the space of the container's parent, which is
// what SetLocalPosition expects. The container keeps its own z, and y is raised by
// dishTopAboveSeat: with 45, a plate at y 100 puts the container at y 145. While the rabbit is
// hidden or not ready, the dish stays where it was.
void LocationView::LateUpdate() {
    InterfaceSkeleton* sk = rabbitSkeleton();
    if (!sk || !sk->IsValid() || !ingredientContainer || !sk->gameObject()->activeInHierarchy()) return;
    const Bone* seat = sk->skeleton()->FindBone(skeletons::rabbit::kBoneIngredientsRoot);
    Transform* parent = ingredientContainer->parent();
    if (!seat || !parent) return;
    Vector3 p = parent->InverseTransformPoint(sk->BoneWorldPosition(*seat));
    p.z = ingredientContainer->localPosition().z;
    p.y += dishTopAboveSeat;
    ingredientContainer->SetLocalPosition(p);
}

// Between four and ten, each further ingredient takes 25 off: 7 gives a fraction of 0.5 and a
// height of -45.
float LocationView::ContainerHeightFor(int n) {
    return Mathf::Lerp(30.0f, -120.0f, static_cast<float>(n - 4) / 6.0f);
}

void LocationView::SetTitle() {
    if (!titleText || !_data) return;
    // The font goes on before the measuring below, since the text's width depends on it.
    LocalizationManager::SetLocalizedFont(titleText);
    titleText->SetText(LocalizationManager::GetLocalizedValue(_data->titleKey));
    // The title is measured at size 45, then shrunk in proportion so that it is about 275 wide
    // (12375 / 45). One that measures 330 gets size 37.5; from 495 upwards the size stays at 25
    // and the title runs wider. Taking at least 1 as the width keeps an empty title from dividing
    // by zero.
    titleText->SetFontSize(45);
    const float measured = std::max(titleText->preferredWidth(), 1.0f);
    titleText->SetFontSize(std::clamp(12375.0f / measured, 25.0f, 45.0f));
    // The width is read again because the size may just have changed; a title 235 wide is bent by
    // 20.
    if (titleBender) titleBender->Bend(titleText->preferredWidth() * 20.0f / 235.0f);
}

void LocationView::SetData(MapController* mapController, int index, LocationData* data) {
    _mapController = mapController;
    _data = data;
    _dataIndex = index;
    // With no record the card keeps the look it had, and the methods that need _data check it for
    // null.
    if (!data) return;
    SetTitle();
    if (!data->isPurchased) {
        const bool locked = data->isLockedForPurchase;
        // The price says it can be bought; a padlock only where it cannot be yet.
        SetActive(lockedIcon, false);
        SetActive(progressBar, false);
        SetActive(skyImage, false);
        SetActive(rabbitRoot, false);
        SetActive(particles, false);
        SetActive(ingredientContainer, false);
        SetActive(lockedProgressIcon, false);
        SetActive(lockedProgressBar, false);
        SetActive(purchaseButton, !locked);
        SetActive(circleLockedIcon, locked);
        SetActive(labelRoot, true);
        SetActive(unlockHint, locked);
        // A locked place returns here, before the sky and the price are touched, so it keeps only
        // the title, the padlock, the ring and the hint.
        if (locked) {
            if (backCircle) backCircle->sprite = backCircleLocked;
            if (unlockHintText) {
                unlockHintText->SetText(LocalizationManager::GetLocalizedValue("unlock_hint"));
                LocalizationManager::SetLocalizedFont(unlockHintText);
            }
            return;
        }
        if (backCircle) backCircle->sprite = backCircleFull;
        // For sale: a glimpse of the place, softened until it is bought.
        SetActive(skyImage, true);
        if (skyImage) skyImage->color = Color{0.8f, 0.8f, 0.8f, 0.75f};
        if (purchaseButton) {
            purchaseButton->UpdatePriceText(data->price);
            UpdatePurchaseButton(false);
        }
        return;
    }
    SetPurchasedLook();
}

void LocationView::SetPurchasedLook() {
    if (!_data) return;
    SetActive(lockedIcon, false);
    SetActive(unlockHint, false);
    SetActive(purchaseButton, false);
    SetActive(circleLockedIcon, false);
    SetActive(labelRoot, true);
    if (backCircle) backCircle->sprite = backCircleFull;
    SetActive(progressBar, true);
    SetActive(skyImage, true);
    if (skyImage) skyImage->color = Color::white();
    SetActive(rabbitRoot, true);
    SetActive(particles, true);
    SetActive(ingredientContainer, true);
    // The bar is emptied first, so each call fills it from zero up to the current progress.
    if (progressBar) {
        progressBar->SetAmount(0);
        progressBar->UpdateAmount(_data->progress, true);
        // The percentage is rounded to the nearest whole number, with exact halves going to the
        // even one by default: 0.125 reads as 12%, 0.375 as 38%.
        if (progressBar->text)
            progressBar->text->SetText(
                std::to_string(static_cast<int>(std::nearbyint(_data->progress * 100.0f))) + "%");
    }
    SetRabbitLook();
    SetIngredientSkins();
    // This place still holds back the next one.
    const bool holdsBack = _data->id < 3 && _data->progress < 0.4f;
    // Only places with ids below 3 can carry the marker: place 2 shows it at 0.39 and loses it at
    // 0.4, while place 3 never has it.
    SetActive(lockedProgressIcon, holdsBack);
    SetActive(lockedProgressBar, holdsBack);
}

// Without an account or a record the level counts as 0, so the rabbit still gets a defined shape.
void LocationView::SetRabbitLook() {
    Account* account = Account::Instance();
    const int level = account && _data ? account->LevelAt(_data->id) : 0;
    _rabbitFatness = LocationProgression::MapRabbitFatness(level);
    if (rabbit) rabbit->SetFatness(_rabbitFatness);
}

std::vector<InterfaceSkeleton*> LocationView::Graphics() const {
    std::vector<InterfaceSkeleton*> out;
    if (!ingredientContainer) return out;
    for (Transform* c : ingredientContainer->children())
        if (auto* sk = c->gameObject()->GetComponent<InterfaceSkeleton>()) out.push_back(sk);
    // Sorting by name gives each graphic a fixed index even after SetIngredientSkins has moved
    // siblings about. The comparison is by text, so \"10\" would come before \"2\" unless the
    // numbers are padded.
    std::sort(out.begin(), out.end(), [](InterfaceSkeleton* a, InterfaceSkeleton* b) {
        return a->gameObject()->name < b->gameObject()->name;
    });
    return out;
}

void LocationView::SetIngredientSkins() {
    if (!_data || !ingredientContainer) return;
    Account* account = Account::Instance();
    const int level = account ? account->LevelAt(_data->id) : 0;
    // Counts unlock levels up to the first one above the current level, so the list has to be
    // ascending. With the fallback list, level 0 gives 4 ingredients and level 5 gives 7.
    int n = 0;
    const std::vector<int> unlock =
        account ? account->LevelToUnclockIngredient() : std::vector<int>{0, 0, 0, 0, 1, 3, 5, 7, 8, 9};
    while (n < static_cast<int>(unlock.size()) && unlock[static_cast<size_t>(n)] <= level) ++n;
    // The count and the height are set before the checks below, so they are up to date even when
    // graphics or names are lacking and the dish is left alone.
    _shownIngredients = n;
    ingredientContainer->SetSizeDelta({ingredientContainer->sizeDelta().x, ContainerHeightFor(n)});

    const std::vector<std::string> names = DataManager::GetIngredientNameList(_data->id);
    std::vector<InterfaceSkeleton*> g = Graphics();
    if (g.size() < 11 || names.empty()) return;
    // Putting on a skin also resets the slots, so any slotAlpha call for the same graphic has to
    // come after it.
    auto skin = [](InterfaceSkeleton* sk, const std::string& name) {
        if (!sk->IsValid()) return;
        sk->skeleton()->SetSkin(skeletons::IngredientSkin(name));
        sk->skeleton()->SetSlotsToSetupPose();
        sk->ApplyPose();
    };
    auto slotAlpha = [](InterfaceSkeleton* sk, const char* slot, float a) {
        if (!sk->IsValid()) return;
        if (Slot* s = sk->skeleton()->FindSlot(slot)) s->color.a = a;
    };
    for (int k = 0; k < 10; ++k) {
        InterfaceSkeleton* sk = g[static_cast<size_t>(k)];
        // A place with fewer names than unlocked steps shows only as many graphics as it has
        // names.
        const bool shown = k < n && k < static_cast<int>(names.size());
        sk->gameObject()->SetActive(shown);
        if (shown) skin(sk, names[static_cast<size_t>(k)]);
    }
    InterfaceSkeleton* top = g[10];
    top->gameObject()->SetActive(false);

    // Every graphic back in the column at its own place, drawn at its middle, before this
    // place's settings.
    for (int k = 0; k < 11; ++k) {
        // An earlier call may have left its own pivots, order and pinning, and the steps below
        // change only some graphics. Sibling index k brings back the name order, with the top
        // piece last.
        InterfaceSkeleton* sk = g[static_cast<size_t>(k)];
        RectTransform* rt = sk->rectTransform();
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSiblingIndex(k);
        rt->SetLocalScale({dishScale, dishScale, 1});
        SetInColumn(sk, true);
    }
    const int location = _data->id;
    for (const auto& [k, p] : DishPivots(location))
        g[static_cast<size_t>(k)]->rectTransform()->SetPivot({0.5f, p});
    // Out of the column, at a spot measured from the container's top-left corner.
    auto pin = [](InterfaceSkeleton* sk, Vector2 at) {
        // A pinned graphic leaves the column first, otherwise the layout at the end would place it
        // again.
        SetInColumn(sk, false);
        RectTransform* rt = sk->rectTransform();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetAnchoredPosition(at);
    };
    switch (location) {
        // With 4 shown, the order becomes 0, 2, 3, 1, and the hidden graphics follow.
        case 0:
            // The top bun closes the burger, whatever came before it.
            if (n > 1) g[1]->rectTransform()->SetSiblingIndex(n - 1);
            break;
        // The top piece is graphic 10 and already the last sibling, so it needs no move.
        case 1:
            // A second slice of bread on top of the sandwich.
            top->gameObject()->SetActive(true);
            skin(top, names[0]);
            top->rectTransform()->SetPivot({0.5f, 8});
            break;
        case 2:
            pin(g[0], {50, -45});
            break;
        case 3:
            // The shell's front lip goes over the filling: the base shows only its back, the top
            // piece only its front, at the same place.
            slotAlpha(g[0], skeletons::ingredient::kSlotRootAppearence2, 0);
            pin(g[0], {50, -27});
            top->gameObject()->SetActive(true);
            skin(top, names[0]);
            slotAlpha(top, skeletons::ingredient::kSlotRootAppearence, 0);
            pin(top, {50, -27});
            break;
        default:
            break;
    }
    // The column is laid out last, once order, pivots and pinning are settled.
    if (auto* column = ingredientContainer->gameObject()->GetComponent<VerticalLayoutGroup>())
        column->SetLayout();
}

void LocationView::SetInColumn(InterfaceSkeleton* sk, bool inColumn) {
    auto* element = sk->gameObject()->GetComponent<LayoutElement>();
    // A graphic without a layout element already takes part in the column, so one is added only to
    // take it out.
    if (!element && inColumn) return;
    if (!element) element = sk->gameObject()->AddComponent<LayoutElement>();
    element->ignoreLayout = !inColumn;
}

// The first number is an index into the name-sorted graphics. A graphic not listed keeps the
// middle pivot of 0.5: place 1 changes only 5 and 7.
std::vector<std::pair<int, float>> LocationView::DishPivots(int location) {
    // Pivot Y of a graphic in units of its rectangle's height: how far each
    // ingredient sits above or below its step in the column, so thin layers settle onto the
    // ones under them and thick ones stand proud.
    switch (location) {
        case 0:
            return {{1, 11}, {4, -2}, {5, -18.5f}, {6, -7}, {9, -7}};
        case 1:
            return {{5, -9}, {7, -4}};
        case 2:
            return {{2, -7}, {3, -7}, {4, -19}, {5, -15}, {6, -15}, {7, -24}, {8, -33}, {9, -32}};
        case 3:
            return {{3, -18}, {4, -15}, {5, -7}, {6, -4}, {8, -3}, {9, -6}};
        case 4:
            return {{1, -4}, {2, -3}, {3, 5}};
        default:
            return {};
    }
}

void LocationView::UpdatePurchaseButton(bool withAnim) {
    // Only a card that is for sale goes further; without an account the price counts as out of
    // reach.
    if (!purchaseButton || !_data || _data->isPurchased || _data->isLockedForPurchase) return;
    Account* account = Account::Instance();
    purchaseButton->UpdateInteractable(account && account->CheckBalance(_data->price), withAnim);
}

void LocationView::OnPurchaseButtonClick() {
    if (!_data || _data->isPurchased) return;
    Account* account = Account::Instance();
    if (!account) return;
    // Marked before anything else happens, so a second press during the 0.2 second delay stops at
    // the check above and is not charged again.
    _data->isPurchased = true;
    account->ChangeBalance(_data->price.GetCopyWithOppositeValue());
    QuestManager::UpdatePurchaseQuests(false, _data->price);
    HapticAndSoundManager::LocationViewUnlock();
    Handle<LocationView> self(this);
    // The card may be gone when the delay ends, so it is looked up through the handle. The buy
    // animation goes first, because it switches on the rabbit that the click animation then makes
    // cheer.
    Tweens::DelayedCall(0.2f, [self] {
        LocationView* v = self.Get();
        if (!v) return;
        if (v->_mapController) v->_mapController->OnLocationBuyButtonClick(v->_dataIndex);
        v->RunBuyAnimation();
        v->RunClickAnimation();
        if (v->scrollRectController)
            v->scrollRectController->ScrollToScreenCenter(v->transform()->localPosition().y);
    }).SetId(TweenTag(GetInstanceID(), "_BUY"));
}

void LocationView::RunBuyAnimation() {
    SetPurchasedLook();
    // Both roots grow from nothing to the scales kept by Awake. Their tweens carry the _BUY tag,
    // apart from the plain tag that RunClickAnimation kills right afterwards.
    if (particleRoot) {
        particleRoot->SetLocalScale({0, 0, 0});
        Tweens::Scale(particleRoot, _particleRootScale, 0.7f)
            .SetEase(Ease::OutBack)
            .SetId(TweenTag(GetInstanceID(), "_BUY"));
    }
    if (rabbitRoot) {
        rabbitRoot->SetLocalScale({0, 0, 0});
        Tweens::Scale(rabbitRoot, _rabbitRootScale, 0.7f)
            .SetEase(Ease::OutBack)
            .SetId(TweenTag(GetInstanceID(), "_BUY"));
    }
}

void LocationView::RabbitSelectReaction() {
    // The portrait keeps its own three-second rest between cheers.
    if (rabbit && rabbitRoot && rabbitRoot->gameObject()->activeInHierarchy()) rabbit->OnSelect();
}

void LocationView::RunClickAnimation() {
    RabbitSelectReaction();
    // A bounce still running is stopped first, so two sequences never pull at the same transforms.
    // Every target is worked out from the values kept by Awake, so quick repeated taps end at
    // rest.
    Tweens::Kill(Tag());
    Sequence s = Tweens::NewSequence();
    if (circleRoot) {
        s.Insert(0, Tweens::Scale(circleRoot, _circleRootScale * 0.95f, 0.15f).SetEase(Ease::OutSine));
        s.Insert(0.15f, Tweens::Scale(circleRoot, _circleRootScale, 0.25f).SetEase(Ease::OutBack));
    }
    if (labelRoot) {
        s.Insert(0, Tweens::ScaleX(labelRoot, _labelRootScale.x * 0.85f, 0.15f).SetEase(Ease::OutSine));
        s.Insert(0.15f, Tweens::ScaleX(labelRoot, _labelRootScale.x, 0.25f).SetEase(Ease::OutBack));
        s.Insert(0, Tweens::ScaleY(labelRoot, _labelRootScale.y * 1.1f, 0.15f).SetEase(Ease::OutSine));
        s.Insert(0.15f, Tweens::ScaleY(labelRoot, _labelRootScale.y, 0.25f).SetEase(Ease::OutBack));
    }
    // The bar and the rabbit start 0.1 seconds after the ring and the label, so they settle at 0.5
    // seconds instead of 0.4.
    if (progressBar) {
        Transform* t = progressBar->transform();
        s.Insert(0.1f, Tweens::LocalMoveY(t, _progressBarPosition.y - 8, 0.15f).SetEase(Ease::OutSine));
        s.Insert(0.25f, Tweens::LocalMoveY(t, _progressBarPosition.y, 0.25f).SetEase(Ease::OutBack));
    }
    if (rabbitRoot) {
        s.Insert(0.1f,
                 Tweens::LocalMoveY(rabbitRoot, _rabbitRootPosition.y + 15, 0.15f).SetEase(Ease::OutSine));
        s.Insert(0.25f, Tweens::LocalMoveY(rabbitRoot, _rabbitRootPosition.y, 0.25f).SetEase(Ease::OutBack));
    }
    s.SetId(Tag());
}

void LocationView::OnFocused() {
    if (scrollRectController) scrollRectController->ScrollToScreenCenter(transform()->localPosition().y);
}

void LocationView::OnClick() {
    // Choosing is for bought places only, but a tap on any card still scrolls it to the middle.
    if (_data && _data->isPurchased) {
        RunClickAnimation();
        if (_mapController) _mapController->OnLocationClick(_dataIndex);
        HapticAndSoundManager::LocationViewTransition();
    }
    if (scrollRectController) scrollRectController->ScrollToScreenCenter(transform()->localPosition().y);
}

}  // namespace sc
