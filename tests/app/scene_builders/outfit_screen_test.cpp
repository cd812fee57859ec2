// The outfit screen headless: buying from a pack, the last plate of a pack, the check boxes
// that choose what the rabbits carry, and the store that sells nothing.
#include <algorithm>

#include "app/scene_builders/game_start.h"
#include "app/scene_builders/screens_fixture.h"
#include "persistence/global_settings.h"
#include "persistence/outfit_pack_data.h"
#include "platform/particles/particle_system.h"
#include "platform/render/line_renderer.h"
#include "playfield/container_doubler.h"
#include "progression/outfit_store.h"
#include "progression/quest_manager.h"
#include "screens/home/home_screen_controller.h"
#include "screens/outfits/outfit_item.h"
#include "screens/outfits/outfit_pack_cell_view.h"
#include "screens/outfits/outfit_pack_controller.h"
#include "screens/outfits/outfit_screen_controller.h"
#include "screens/outfits/outfit_scroll_rect_controller.h"
#include "screens/outfits/store_item_cell_view.h"
#include "screens/outfits/store_item_controller.h"
#include "screens/popups/message_popup.h"
#include "screens/popups/popup_manager.h"
#include "screens/shell/transition_controller.h"
#include "screens/top_bar/currency_panel.h"
#include "screens/top_bar/price_button.h"
#include "widgets/check_box.h"
#include "widgets/scroll_snap_rect.h"
#include "widgets/tab_button.h"
#include "widgets/texture_offsetter.h"
#include "widgets/ui_sunshine_effect.h"

namespace sc {
namespace {

class OutfitScreen : public ScreensFixture {
protected:
    OutfitPackController* Packs() { return Find<OutfitPackController>(); }
    OutfitPackCellView* Row(int i) { return Packs()->RowOf(i); }
    std::vector<OutfitPackData>& PackList() { return DataManager::Instance()->GetOutfitPackDataList(); }
    // The screen after its list has slid in.
    void OpenWithCoins(int coins, int gems = 0) {
        EnsureGameStarted();
        TheAccount().SetSoftCurrency(coins);
        TheAccount().SetHardCurrency(gems);
        Open("OutfitScreen");
        Wait(2);
    }
    // A task set of the two purchase kinds, to see them advance.
    static void PurchaseQuests() {
        QuestMetaData& set = DataManager::Instance()->GetQuestMetaData();
        set.questDataList = {QuestData(QuestManager::COINS_SPENT, 0, 5000, QuestData::NON_INITIALIZED_ID,
                                       QuestData::NON_INITIALIZED_ID),
                             QuestData(QuestManager::PLATES_BOUGHT, 0, 3, QuestData::NON_INITIALIZED_ID,
                                       QuestData::NON_INITIALIZED_ID)};
    }
};

TEST_F(OutfitScreen, BuyingAPackPaysAndShowsTheUnlockedPlate) {
    OpenWithCoins(2600);
    PurchaseQuests();
    OutfitPackCellView* row = Row(0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->pack()->title, "plates");
    EXPECT_EQ(row->pack()->unlockedCount, 1);  // plate 10 comes with the game
    ASSERT_TRUE(row->purchaseButton->GetIsInteractable());
    EXPECT_FALSE(Row(1)->purchaseButton->GetIsInteractable());  // 3000 coins
    EXPECT_EQ(row->items()[0]->showsLocked(), false);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(row->items()[static_cast<size_t>(i)]->showsLocked());

    cues.clear();
    Tap(row->purchaseButton);
    // The next frame: paid, one more plate, the quests and the cues.
    EXPECT_EQ(TheAccount().SoftCurrency(), 100);
    EXPECT_EQ(row->pack()->unlockedCount, 2);
    EXPECT_EQ(Count("PriceButton"), 1);
    EXPECT_EQ(Count("OutfitItemUnlock"), 1);
    const auto& tasks = DataManager::Instance()->GetQuestMetaData().questDataList;
    EXPECT_EQ(tasks[0].progress, 2500);
    EXPECT_EQ(tasks[1].progress, 1);
    EXPECT_EQ(DataManager::Instance()->GetAchievementDictionary().at(18).progress, 2);
    int unlocked = -1;
    for (int i = 1; i < 4; ++i)
        if (!row->pack()->outfits[static_cast<size_t>(i)]->isLocked) unlocked = i;
    ASSERT_GT(unlocked, 0);
    OutfitItem* item = row->items()[static_cast<size_t>(unlocked)];
    EXPECT_EQ(item->outfitId(), row->pack()->outfits[static_cast<size_t>(unlocked)]->id);
    // The balance reaches the price buttons at once; the slot drops its shadow as it wiggles.
    EXPECT_FALSE(row->purchaseButton->GetIsInteractable());
    EXPECT_FALSE(Find<OutfitScrollRectController>()->isScrollable());
    Wait(0.3);
    EXPECT_FALSE(item->showsLocked());
    EXPECT_GT(item->root->localScale().x, 1.0f);
    Wait(1);
    EXPECT_TRUE(Find<OutfitScrollRectController>()->isScrollable());
    Wait(3);
    EXPECT_NEAR(item->root->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(static_cast<double>(Find<OutfitScreenController>()->softCurrencyPanel->value()), 100.0, 0.5);
}

TEST_F(OutfitScreen, TheLastPlateTakesThePriceButtonAwayAndTheRowShrinks) {
    EnsureGameStarted();
    OutfitPackData& plates = PackList()[0];
    for (size_t i = 0; i < 3; ++i) plates.outfits[i]->isLocked = false;
    plates.unlockedCount = 3;
    OpenWithCoins(5000);
    OutfitPackCellView* row = Row(0);
    ASSERT_EQ(row->state(), OutfitStore::PackViewState::OneWithButton);
    const float before = Packs()->list->GetScrollPositionForDataIndex(1);
    Tap(row->purchaseButton);
    EXPECT_TRUE(OutfitStore::IsComplete(plates));
    EXPECT_EQ(row->state(), OutfitStore::PackViewState::One);
    Wait(0.8);
    const float midway = row->border->rect().height;
    EXPECT_LT(midway, row->heights[2] - 1);
    EXPECT_GT(midway, row->heights[3] + 1);
    Wait(1);
    EXPECT_FLOAT_EQ(row->border->rect().height, row->heights[3]);
    EXPECT_FALSE(row->purchaseButton->gameObject()->activeSelf());
    // The list measured the rows again: the next row moved up by the difference.
    EXPECT_FLOAT_EQ(Packs()->list->GetScrollPositionForDataIndex(1),
                    before - (row->heights[2] - row->heights[3]));
    // Pressing a complete pack's button (if it could be) charges nothing.
    const int coins = TheAccount().SoftCurrency();
    row->OnPurchaseButtonPressed();
    EXPECT_EQ(TheAccount().SoftCurrency(), coins);
}

TEST_F(OutfitScreen, CheckBoxesChooseThePlatesTheNextCustomersCarry) {
    EnsureGameStarted();
    // A second pack with one plate of its own.
    PackList()[1].outfits[2]->isLocked = false;
    PackList()[1].unlockedCount = 1;
    OpenWithCoins(0);
    CheckBox* global = Packs()->globalCheckBox;
    EXPECT_EQ(global->state, CheckBox::State::Checked);
    EXPECT_EQ(OutfitStore::GetCarriedPlateIds(PackList()), (std::vector<int>{10, 32}));

    // Unchecking every row by hand turns the global box to unchecked...
    for (int i = 0; i < 2; ++i) Tap(Row(i)->checkBox);
    EXPECT_EQ(global->state, CheckBox::State::SemiChecked);
    global->SetState(CheckBox::State::Unchecked, false);
    for (auto& p : PackList()) p.isBeingUsed = false;
    Packs()->UpdateGlobalCheckBox(false);
    EXPECT_EQ(global->state, CheckBox::State::Unchecked);
    // No plate chosen: the rabbits fall back to plate 10.
    EXPECT_EQ(OutfitStore::GetCarriedPlateIds(PackList()), (std::vector<int>{10}));
    // ...and checking one of them to semi-checked: only its plates are carried.
    Tap(Row(1)->checkBox);
    EXPECT_TRUE(PackList()[1].isBeingUsed);
    EXPECT_EQ(global->state, CheckBox::State::SemiChecked);
    EXPECT_EQ(OutfitStore::GetCarriedPlateIds(PackList()), (std::vector<int>{32}));

    // The global box puts every pack in use and the visible rows follow.
    Tap(global);  // semi-checked goes to unchecked first
    EXPECT_EQ(global->state, CheckBox::State::Unchecked);
    EXPECT_EQ(Row(1)->checkBox->state, CheckBox::State::Unchecked);
    Tap(global);
    EXPECT_EQ(global->state, CheckBox::State::Checked);
    for (const auto& p : PackList()) EXPECT_TRUE(p.isBeingUsed);
    EXPECT_EQ(Row(0)->checkBox->state, CheckBox::State::Checked);

    // The choice is saved with the change of screen.
    Tap(Row(0)->checkBox);
    Tap(Find<OutfitScreenController>()->backButton);
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    DataManager::Instance()->LoadOutfitPacks();
    EXPECT_FALSE(PackList()[0].isBeingUsed);
    EXPECT_EQ(OutfitStore::GetCarriedPlateIds(PackList()), (std::vector<int>{32}));
}

// Shaded (odd) rows see through the price button's back only: the number and the coin stay
// opaque, and the poses that key the back's colour keep the alpha.
TEST_F(OutfitScreen, OnShadedRowsOnlyThePriceButtonsBackIsSeeThrough) {
    OpenWithCoins(2600);
    auto backAlpha = [](PriceButton* b) {
        Slot* slot = b->skeletonGraphic()->skeleton()->FindSlot("button_back");
        return slot ? slot->color.a : -1.0f;
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PriceButton* button = Row(i)->purchaseButton;
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(backAlpha(button), i % 2 ? 0.6f : 1.0f);
        EXPECT_FLOAT_EQ(button->skeletonGraphic()->color.a, 1.0f);
        EXPECT_FLOAT_EQ(button->priceText->color.a, 1.0f);
        EXPECT_FLOAT_EQ(button->currencyIcon->color.a, 1.0f);
    }
    // Buying turns the other buttons to their disabled pose; the shaded back stays at 0.6.
    Tap(Row(0)->purchaseButton);
    Wait(1);
    EXPECT_FALSE(Row(1)->purchaseButton->GetIsInteractable());
    EXPECT_FLOAT_EQ(backAlpha(Row(1)->purchaseButton), 0.6f);
    EXPECT_FLOAT_EQ(backAlpha(Row(2)->purchaseButton), 1.0f);
}

// The unlocked plate gets the row's sunshine, which plays only at the quality that keeps the
// sunshine effect on.
TEST_F(OutfitScreen, TheUnlockSunshineFollowsTheGraphicsQuality) {
    struct Case {
        GlobalSettings::GraphicsQuality quality;
        bool plays;
    };
    for (const Case c : {Case{GlobalSettings::GraphicsQuality::High, true},
                         Case{GlobalSettings::GraphicsQuality::Medium, false},
                         Case{GlobalSettings::GraphicsQuality::Low, false}}) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        GlobalSettings::SetGraphicsQuality(c.quality);
        OpenWithCoins(2600);
        OutfitPackCellView* row = Row(0);
        ASSERT_NE(row->sunshineParticles, nullptr);
        auto* sun = row->sunshineParticles->GetComponent<UISunshineEffect>();
        ASSERT_NE(sun, nullptr);
        EXPECT_FALSE(row->sunshineParticles->activeSelf());
        Tap(row->purchaseButton);
        Wait(0.4);
        EXPECT_TRUE(row->sunshineParticles->activeInHierarchy());
        ASSERT_NE(sun->effect(), nullptr);
        EXPECT_EQ(sun->effect()->isPlaying(), c.plays);
        EXPECT_EQ(sun->effect()->particleCount(true) > 0, c.plays);
        // The pack as it came, for the next quality.
        OutfitPackData& plates = PackList()[0];
        for (size_t i = 0; i < plates.outfits.size(); ++i) plates.outfits[i]->isLocked = i != 0;
        plates.unlockedCount = 1;
    }
    GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::High);
}

// The ruled paper behind the pack rows is a doubler of the list's content: behind the rows,
// taller than the list by its extra size, and moving with the rows as the list scrolls.
TEST_F(OutfitScreen, TheRuledPaperBehindThePacksScrollsWithThem) {
    OpenWithCoins(0);
    auto* paper = Find<ContainerDoubler>();
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(paper->doubler, nullptr);
    EXPECT_EQ(paper->doubler->GetSiblingIndex(), 0);
    EXPECT_GE(paper->doubler->rect().height, paper->origin->rect().height + 1500 - 1);
    const float dy = paper->doubler->localPosition().y - paper->origin->localPosition().y;
    Find<OutfitScrollRectController>()->ScrollToScreenCenter(-1200);
    Wait(1);
    EXPECT_NEAR(paper->doubler->localPosition().y - paper->origin->localPosition().y, dy, 1e-3f);
}

TEST_F(OutfitScreen, TheStoreSellsNothingAndSaysSo) {
    OpenWithCoins(100, 10);
    auto* screen = Find<OutfitScreenController>();
    Tap(screen->tabButtons[1]);
    Frames(2);
    EXPECT_TRUE(screen->tabPages[1]->activeSelf());
    EXPECT_FALSE(screen->tabPages[0]->activeSelf());
    StoreItemController* store = Find<StoreItemController>();
    ASSERT_NE(store, nullptr);
    // Forty-five offers on five pages, every one in full colour with what it would cost; the
    // starter pack of each kind shows as owned instead.
    EXPECT_EQ(store->items().size(), 45u);
    EXPECT_EQ(store->PageCount(), 5);
    ASSERT_EQ(store->cells(0).size(), 9u);
    for (StoreItemCellView* cell : store->cells(0)) {
        SCOPED_TRACE(cell->item().id);
        EXPECT_EQ(cell->icon->color, Color::white());
        EXPECT_EQ(cell->item().isPurchased, cell->item().id == 0);
        EXPECT_EQ(cell->priceTag->activeSelf(), !cell->item().isPurchased);
        EXPECT_EQ(cell->ownedMark->activeSelf(), cell->item().isPurchased);
        if (!cell->item().isPurchased) {
            EXPECT_EQ(cell->priceText->text().rfind("US$ ", 0), 0u);
        }
    }
    EXPECT_EQ(store->cells(0)[0]->ownedMark->GetComponentInChildren<Text>()->text(), "Owned");
    Tap(store->cells(0)[4]);
    Wait(1.5);
    EXPECT_TRUE(PopupManager::Instance()->messagePopup->gameObject()->activeSelf());
    EXPECT_EQ(TheAccount().SoftCurrency(), 100);
    EXPECT_EQ(TheAccount().HardCurrency(), 10);
    // The open tab keeps its look while the focus is elsewhere.
    EXPECT_TRUE(screen->tabButtons[1]->isSelected);
    EXPECT_EQ(screen->tabButtons[1]->image()->sprite.artName, screen->tabButtons[1]->selectedSprite.artName);
    EXPECT_EQ(screen->tabButtons[1]->image()->color, screen->tabButtons[1]->selectedTint);
    EXPECT_NE(screen->tabButtons[1]->selectedTint, Color::white());
    EXPECT_EQ(screen->tabButtons[0]->image()->color, Color::white());
}

// Above the shelf a string of lights chases along: a line of bulbs whose picture drifts with
// the game's time (one bulb per 30 units of line).
TEST_F(OutfitScreen, TheStoreShelfHasAStringOfLightsThatChase) {
    OpenWithCoins(100, 10);
    auto* screen = Find<OutfitScreenController>();
    Tap(screen->tabButtons[1]);
    Frames(2);
    auto* chase = screen->tabPages[1]->GetComponentInChildren<TextureOffsetter>();
    ASSERT_NE(chase, nullptr);
    auto* bulbs = chase->GetComponent<LineRenderer>();
    ASSERT_NE(bulbs, nullptr);
    EXPECT_FALSE(bulbs->sprite.IsEmpty());
    EXPECT_NEAR(bulbs->textureScale.x, 700.0f / 30, 1e-3f);
    const float before = bulbs->textureOffset.x;
    Wait(0.5);
    EXPECT_NEAR(bulbs->textureOffset.x - before, 0.75f, 0.1f) << "one and a half bulbs a second";
}

// The offers' pictures bob while the object mover is on (Medium and High) and stay put at Low.
TEST_F(OutfitScreen, TheStoreOffersBobOnlyWhileTheObjectMoverIsOn) {
    for (const auto quality : {GlobalSettings::GraphicsQuality::High, GlobalSettings::GraphicsQuality::Low}) {
        SCOPED_TRACE(static_cast<int>(quality));
        GlobalSettings::SetGraphicsQuality(quality);
        OpenWithCoins(0);
        auto* screen = Find<OutfitScreenController>();
        screen->SelectTab(1);
        Frames(2);
        Transform* icon = Find<StoreItemController>()->cells(0)[0]->icon->transform();
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            low = std::min(low, icon->localPosition().y);
            high = std::max(high, icon->localPosition().y);
        }
        EXPECT_EQ(high - low > 4, quality == GlobalSettings::GraphicsQuality::High);
    }
    GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::High);
}

TEST_F(OutfitScreen, TheStoreRecyclesItsTwoCellSetsAcrossPages) {
    OpenWithCoins(0);
    auto* screen = Find<OutfitScreenController>();
    screen->SelectTab(1);
    Frames(2);
    StoreItemController* store = Find<StoreItemController>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->PageOfSet(0), 0);
    EXPECT_EQ(store->PageOfSet(1), 1);
    EXPECT_EQ(store->cells(1)[0]->item().id, 9);
    // On page 1 the free set is prepared for the page the player drags towards.
    store->scrollSnapRect->GoToPage(1);
    EXPECT_EQ(store->activeSet(), 1);
    store->OnDraggingSideChanged(+1);
    EXPECT_EQ(store->PageOfSet(0), 2);
    EXPECT_EQ(store->cells(0)[0]->item().id, 18);
    store->OnDraggingSideChanged(-1);
    EXPECT_EQ(store->PageOfSet(0), 0);
    // A page reached without a drag gets its cells when it is shown.
    store->scrollSnapRect->GoToPage(2);
    EXPECT_EQ(store->PageOfSet(store->activeSet()), 2);
    EXPECT_EQ(store->cells(store->activeSet())[8]->item().id, 26);
}

TEST(CurrencyPanelText, ShiftsForShortAndLongNumbers) {
    Engine::ResetForTests();
    CurrencyPanel* panel = nullptr;
    {
        ObjectBuildScope scope;  // wakes once its text is in place
        GameObject* go = CreateUIObject("Panel", nullptr);
        panel = go->AddComponent<CurrencyPanel>();
        GameObject* textGo = CreateUIObject("Text", go->transform());
        textGo->transform()->SetLocalPosition({10, 20, 0});
        panel->text = textGo->AddComponent<Text>();
    }
    const Vector3 home{10, 20, 0};
    const struct {
        std::int64_t value;
        float dx, dy;
    } cases[] = {{15, -6.5f, 0}, {12000, 0, -4.4f}, {5, -6.5f, 0},
                 {500, 0, 0},    {19, -6.5f, 0},    {10000, 0, -4.4f}};
    for (const auto& c : cases) {
        panel->UpdateValue(c.value, false, 0);
        const Vector3 p = panel->text->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x - home.x, c.dx) << c.value;
        EXPECT_FLOAT_EQ(p.y - home.y, c.dy) << c.value;
        EXPECT_EQ(panel->previousValue(), c.value);
    }
    Engine::ResetForTests();
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

// Only the rows in sight exist: the list brings a keyboard-focused row to the middle, so the
// arrow keys reach every pack down to the last one.
TEST_F(OutfitScreen, TheArrowKeysReachEveryPackAsTheListFollowsTheFocus) {
    OpenWithCoins(0);
    ASSERT_NE(Row(0), nullptr);
    EventSystem::current()->SetSelectedGameObject(Row(0)->checkBox->gameObject());
    const int last = static_cast<int>(PackList().size()) - 1;
    int reached = 0;
    for (int press = 0; press < 2 * last && reached < last; ++press) {
        PressKey(Key::Down);
        Wait(1.2);
        GameObject* focused = EventSystem::current()->currentSelectedGameObject();
        auto* row = focused ? focused->GetComponentInParent<OutfitPackCellView>() : nullptr;
        ASSERT_NE(row, nullptr) << "the focus left the list";
        reached = std::max(reached, row->index());
        EXPECT_NEAR(ScreenPoint(focused->transform()).y, 480, 200) << "the focus is in sight";
    }
    EXPECT_EQ(reached, last);
}

}  // namespace
}  // namespace sc
