// The "OutfitScreen" scene: balances and the way home at the top, tabs for the plate packs and
// the store, the pack list with its global check box, and the store's pages of offers.
#include <array>

#include "app/scene_builders/game_start.h"
#include "app/scene_builders/progression_kit.h"
#include "app/scene_builders/screen_builders.h"
#include "localization/localization_manager.h"
#include "persistence/global_settings.h"
#include "persistence/outfit_data.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "playfield/container_doubler.h"
#include "screens/map/point_of_view_reactor.h"
#include "screens/outfits/outfit_icons.h"
#include "screens/outfits/outfit_item.h"
#include "screens/outfits/outfit_pack_cell_view.h"
#include "screens/outfits/outfit_pack_controller.h"
#include "screens/outfits/outfit_screen_controller.h"
#include "screens/outfits/outfit_scroll_rect_controller.h"
#include "screens/outfits/store_item_cell_view.h"
#include "screens/outfits/store_item_controller.h"
#include "screens/popups/popup_manager.h"
#include "screens/shell/screen_match_switcher.h"
#include "screens/top_bar/currency_panel.h"
#include "screens/top_bar/price_button.h"
#include "widgets/animated_button.h"
#include "widgets/back_button.h"
#include "widgets/canvas_scale_compensator.h"
#include "widgets/check_box.h"
#include "widgets/display_text_style.h"
#include "widgets/focus_listener.h"
#include "widgets/object_mover.h"
#include "widgets/object_rotator.h"
#include "widgets/scroll_snap_rect.h"
#include "widgets/scroll_uv.h"
#include "widgets/tab_button.h"
#include "widgets/texture_offsetter.h"
#include "widgets/ui_sunshine_effect.h"
#include "widgets/uv_rest_setter.h"

namespace sc {

using namespace ui;

namespace {

// The pack controller and each row view get this same array, so the list's measurements and the
// row's own sizing agree. BuildPackRow sizes its template from entry 2, 510; changing that entry
// resizes the border too.
constexpr std::array<float, 4> kRowHeights{730, 600, 510, 380};
// Side of one square plate slot. Four across take 840 of the 900-wide line, and two lines with a
// gap of 10 give the items block its height of 430.
constexpr float kSlot = 210;

// Makes one plate place in a pack row. The slot's own rect belongs to the row's layout group, so
// the pictures hang from a separate Root child that can be moved or scaled without disturbing the
// layout.
OutfitItem* Slot(Transform* row) {
    GameObject* go = CreateUIObject("Slot", row);
    Rt(go)->SetSize({kSlot, kSlot});
    auto* item = go->AddComponent<OutfitItem>();
    GameObject* root = Box("Root", go->transform(), {0.5f, 0.5f}, {0, 0}, {kSlot, kSlot});
    item->root = root->transform();
    item->back = Picture("Back", root->transform(), "map/back_circle_full", {0, 0}, {190, 190});
    item->back->color = Color{1, 1, 1, 0.9f};
    item->icon = Picture("Icon", root->transform(), "", {0, 0}, {160, 160});
    item->icon->preserveAspect = true;
    Text* mark = Title(root->transform(), "", 96, {0, 4}, {120, 120});
    mark->SetText("?");
    // The cell keeps the mark's object rather than its text, so the whole question mark can be
    // switched on or off over the icon that shares its centre.
    item->questionMark = mark->gameObject();
    return item;
}

// The row's sunshine: slow rays and a few sparkles round the plate just unlocked. It plays
// only while the sunshine effect is on (High quality); below that the plate pops without it.
GameObject* Sunshine(Transform* parent, Transform* canvas) {
    GameObject* sun = Box("Sunshine", parent, {0.5f, 0.5f}, {0, 0}, {260, 260});
    // The particles are sized in world units: the compensator undoes the canvas's scaling.
    GameObject* raysGo = Box("Rays", sun->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    raysGo->AddComponent<CanvasScaleCompensator>()->canvas = canvas;
    auto* rays = raysGo->AddComponent<ParticleSystem>();
    // The rays sort at 25 and the sparkles below at 26, so sparkles stay in front of the rays.
    rays->sortingOrder = 25;
    ParticleSettings& r = rays->main();
    r.texture = "ui/sunshine";
    // At 2.5 rays a second, each living 1.4 seconds, about three or four overlap at a time, so one
    // is fading while others are still bright.
    r.rateOverTime = 2.5f;
    r.startLifetime = 1.4f;
    // No speed and a tiny emission radius keep the rays centred on the plate; their movement comes
    // from spinning and growing.
    r.startSpeed = 0;
    r.startSize = {2.8f, 3.2f};
    r.startRotation = {0, 360};
    // Both ends of the range are negative, so the rays all turn the same way: between 35 and 63
    // degrees over a life of 1.4 seconds.
    r.angularVelocity = {-45, -25};
    r.shape = ParticleShape::Circle;
    r.radius = 0.01f;
    r.startColor = {1, 0.95f, 0.62f, 0.55f};
    // A ray swells by 15 percent while its alpha falls to nothing, so it has already faded out
    // when it is removed.
    r.endSizeMultiplier = 1.15f;
    r.endAlphaMultiplier = 0;
    // Parented to the rays object rather than to the sun, so the sparkles inherit the compensated
    // scale and their world-unit sizes hold without a second compensator.
    GameObject* sparkGo = Box("Sparkles", raysGo->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* sparks = sparkGo->AddComponent<ParticleSystem>();
    sparks->sortingOrder = 26;
    ParticleSettings& k = sparks->main();
    k.texture = "ui/icon_experience";
    k.rateOverTime = 9;
    k.startLifetime = {0.5f, 0.9f};
    k.startSpeed = {0.8f, 1.6f};
    k.startSize = {0.22f, 0.4f};
    k.shape = ParticleShape::Circle;
    k.radius = 0.6f;
    // Drag slows the sparkles after they leave the ring of radius 0.6, so they hang near the plate
    // instead of flying off.
    k.drag = 1.5f;
    k.startColor = {1, 0.97f, 0.75f, 1};
    k.endSizeMultiplier = 0.3f;
    k.endAlphaMultiplier = 0;
    sun->AddComponent<UISunshineEffect>();
    // Built switched off; the row holds the returned object and has to activate it when a plate is
    // unlocked.
    sun->SetActive(false);
    return sun;
}

// Builds one complete row for the recycling list, with no parent of its own. The viewport is
// passed in because the row's reactors measure against it, and because the canvas is found through
// it, so it must already stand under a Canvas.
GameObject* BuildPackRow(RectTransform* viewport) {
    GameObject* go = CreateUIObject("PackRow", nullptr);
    Rt(go)->SetSize({1000, kRowHeights[2]});
    auto* row = go->AddComponent<OutfitPackCellView>();
    row->heights = kRowHeights;
    row->scrollToScreenCenterOffset = 0;

    GameObject* border = CreateUIObject("Border", go->transform());
    RectTransform* b = Rt(border);
    // Anchored and pivoted at the top, the border keeps its upper edge 10 units below the row's
    // top when its height changes. At the template height it is 490 tall, which leaves 10 units at
    // the bottom as well.
    b->SetAnchors({0.5f, 1}, {0.5f, 1});
    b->SetPivot({0.5f, 1});
    b->SetSize({980, kRowHeights[2] - 20});
    b->SetAnchoredPosition({0, -10});
    row->border = b;
    auto* scaleReactor = border->AddComponent<PointOfViewOutfitPackReactor>();
    scaleReactor->viewport = viewport;
    scaleReactor->influence = 0.12f;
    scaleReactor->scale = 0.75f;

    GameObject* backGo = CreateUIObject("Back", border->transform());
    // Filling the border lets the backing follow its size without any code of its own when the row
    // changes height.
    Rt(backGo)->FillParent();
    row->back = Picture(backGo, "ui/slider_track", Image::Type::Sliced, 24);
    row->back->color = Color{1.0f, 0.93f, 0.80f, 0.75f};

    GameObject* header = Box("Header", border->transform(), {0.5f, 1}, {0, -70}, {980, 130});
    row->rarityIcon = Picture("Rarity", header->transform(), "ui/rarity_common", {-420, 0}, {96, 96});
    row->rarityIcon->preserveAspect = true;
    row->title = Title(header->transform(), "", 60, {-100, 18}, {520, 76}, kInk);
    row->title->SetEffects(TextEffects{});
    row->title->alignment = TextAnchor::MiddleLeft;
    row->rarityText = Body(header->transform(), "", 36, kInk, {-100, -36}, {520, 50}, TextAnchor::MiddleLeft);
    row->checkBox = Check(header->transform(), {400, 0}, 96);
    // These sprites and the colours below are parallel lists, in the order common, rare,
    // legendary. A new rarity needs an entry at the same place in both.
    row->raritySprites = {Sprite::FromArt("ui/rarity_common"), Sprite::FromArt("ui/rarity_rare"),
                          Sprite::FromArt("ui/rarity_legendary")};
    row->rarityColors = {Color{0.42f, 0.34f, 0.26f, 1}, Color{0.22f, 0.45f, 0.75f, 1},
                         Color{0.78f, 0.45f, 0.10f, 1}};

    GameObject* items = CreateUIObject("ItemsRoot", border->transform());
    RectTransform* ir = Rt(items);
    ir->SetAnchors({0.5f, 1}, {0.5f, 1});
    ir->SetPivot({0.5f, 1});
    ir->SetSize({900, 2 * kSlot + 10});
    ir->SetAnchoredPosition({0, -135});
    row->itemsRoot = ir;
    for (int r = 0; r < 2; ++r) {
        GameObject* line = CreateUIObject(r == 0 ? "TopRow" : "BottomRow", items->transform());
        RectTransform* lr = Rt(line);
        lr->SetAnchors({0.5f, 1}, {0.5f, 1});
        lr->SetPivot({0.5f, 1});
        lr->SetSize({900, kSlot});
        // Offsets run downwards from the top of the block: the first line sits at 0, the second at
        // -(210 + 10) = -220.
        lr->SetAnchoredPosition({0, -(kSlot + 10) * static_cast<float>(r)});
        auto* layout = line->AddComponent<HorizontalLayoutGroup>();
        layout->childAlignment = 0.5f;
        auto* spacing = line->AddComponent<PointOfViewOutfitPackGroupReactor>();
        spacing->viewport = viewport;
        spacing->layoutGroup = layout;
        // Negative spacing makes the slots overlap: at -30 four of them span 4 * 210 - 3 * 30 =
        // 750 units instead of 840.
        spacing->reactedSpacing = -30;
        spacing->influence = 0.5f;
        // The layout group places the slots, so none gets a position here. Two lines of four give
        // a row eight places, which limits how many plates a pack can show without changing this
        // loop.
        for (int k = 0; k < 4; ++k) Slot(line->transform());
    }
    // The canvas is looked up from the viewport because the row itself has no parent yet, so a
    // search starting from the row would find none.
    row->sunshineParticles =
        Sunshine(border->transform(), viewport->GetComponentInParent<Canvas>()->transform());

    PriceButton* price = Price(border->transform(), {0, 85}, 340);
    // Moving the anchors to the border's bottom edge changes what the position is measured from,
    // so it is set again afterwards. The button then stays 85 units above that edge whatever
    // height the row takes.
    Rt(price->gameObject())->SetAnchors({0.5f, 0}, {0.5f, 0});
    Rt(price->gameObject())->SetAnchoredPosition({0, 85});
    row->purchaseButton = price;
    // The casts give both controls one common type, which the braced list needs. Focus arriving on
    // either control is reported to the row; the callback keeps a plain pointer to the row, which
    // holds these controls beneath it.
    for (Component* focusable : {static_cast<Component*>(row->checkBox), static_cast<Component*>(price)})
        focusable->gameObject()->AddComponent<FocusListener>()->onFocus = [row] { row->OnFocused(); };
    return go;
}

// The plate packs: the global check box over the list of rows.
OutfitPackController* BuildPackPage(Transform* page, OutfitIcons* icons) {
    GameObject* header = Box("Header", page, {0.5f, 1}, {0, -70}, {1000, 120});
    Text* inUse =
        Body(header->transform(), "", 44, Color::white(), {130, 0}, {420, 80}, TextAnchor::MiddleRight);
    inUse->wrap = false;  // one line, smaller where the word is long, never split
    inUse->bestFit = true;
    DisplayTextStyle::Apply(inUse);
    Localize(inUse, "in_use");
    CheckBox* global = Check(header->transform(), {400, 0}, 96);

    GameObject* view = CreateUIObject("PackList", page);
    RectTransform* v = Rt(view);
    v->SetAnchors({0, 0}, {1, 1});
    v->SetPivot({0.5f, 1});
    // With stretched anchors these are differences from the page's size: 40 units less on each
    // side and 150 less in height. Hung 140 below the page's top, the list ends 10 units above its
    // bottom.
    v->SetSizeDelta({-80, -150});  // as wide as the rows, inside the paper's wavy edge
    v->SetAnchoredPosition({0, -140});
    Image* hit = Picture(view, "");
    hit->color = Color{1, 1, 1, 0};
    hit->raycastTarget = true;  // drags between the rows scroll the list
    // Clips the rows to the list's rectangle, so they don't slide over the header above.
    view->AddComponent<RectMask2D>();
    GameObject* content = CreateUIObject("Content", view->transform());
    // The controller sits first, so a drag stops its glide before the scroll view takes it.
    auto* scroll = view->AddComponent<OutfitScrollRectController>();
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = Rt(content);
    sr->horizontal = false;
    sr->vertical = true;
    sr->scrollSensitivity = 60;
    scroll->scrollRect = sr;
    // The list's own rect serves as the reference here, whereas the map screen passes the whole
    // canvas.
    scroll->canvasRect = v;
    auto* list = view->AddComponent<RecyclingList>();
    list->paddingTop = 10;
    list->paddingBottom = 60;
    scroll->list = list;

    auto* controller = view->AddComponent<OutfitPackController>();
    controller->list = list;
    controller->scrollController = scroll;
    controller->icons = icons;
    controller->globalCheckBox = global;
    controller->rowHeights = kRowHeights;
    // The list makes its rows through this function, each one tied to this viewport. The captured
    // pointer belongs to the object the controller sits on.
    controller->rowPrefab = [v] { return BuildPackRow(v); };
    // Ruled paper behind the rows that scrolls with them, reaching past the list's ends so the
    // slide-in and the bounces never show a gap. It measures the list when it starts, so it
    // comes after the controller that fills the list.
    auto* ruled = view->AddComponent<ContainerDoubler>();
    ruled->origin = Rt(content);
    ruled->paperSprite = Sprite::FromArt("ui/paper_tile");
    ruled->extraSize = {0, 1500};
    return controller;
}

// One offer: a paper card with the pack's picture (bobbing while the object mover is on), its
// amount and the price it would cost, or the "owned" mark of a starter pack.
StoreItemCellView* BuildStoreCell() {
    // Created without a parent; the store controller receives this builder as its cell template
    // and places the cells on the pages.
    GameObject* go = CreateUIObject("StoreCell", nullptr);
    Rt(go)->SetSize({200, 200});
    Image* back = Picture(go, "ui/slider_track", Image::Type::Sliced, 24);
    back->color = Color{1.0f, 0.96f, 0.88f, 1};
    back->raycastTarget = true;
    auto* cell = go->AddComponent<StoreItemCellView>();
    GameObject* iconGo = Box("Icon", go->transform(), {0.5f, 0.5f}, {0, 34}, {104, 104});
    cell->icon = Picture(iconGo, "");
    cell->icon->preserveAspect = true;
    auto* bob = iconGo->AddComponent<ObjectMover>();
    bob->deltaY = 5;
    bob->durationY = 1.1f;
    cell->titleText = Title(go->transform(), "", 36, {0, -26}, {190, 46}, kInk);
    cell->titleText->SetEffects(TextEffects{});
    GameObject* tag = Box("PriceTag", go->transform(), {0.5f, 0.5f}, {0, -70}, {176, 52});
    Picture(tag, "ui/slider_track", Image::Type::Sliced, 24)->color = Color{0.55f, 0.33f, 0.20f, 1};
    cell->priceTag = tag;
    cell->priceText = Title(tag->transform(), "", 30, {0, 1}, {160, 44});
    cell->priceText->wrap = false;
    cell->priceText->bestFit = true;
    // Takes exactly the same place and size as the price tag, so the cell must show one and hide
    // the other.
    GameObject* owned = Box("Owned", go->transform(), {0.5f, 0.5f}, {0, -70}, {176, 52});
    Image* tick = Picture("Mark", owned->transform(), "ui/checkbox_checked", {-62, 2}, {46, 42});
    tick->transform()->SetLocalRotation(10);
    tick->gameObject()->AddComponent<ObjectRotator>()->duration = 0.9f;
    Text* ownedText = Body(owned->transform(), "", 30, kInk, {22, 0}, {124, 46});
    ownedText->wrap = false;
    ownedText->bestFit = true;
    Localize(ownedText, "store_owned");
    cell->ownedMark = owned;
    auto* button = go->AddComponent<Button>();
    button->transition = Selectable::Transition::None;
    button->targetGraphic = back;
    // The listener holds a handle and tests it before the call, so a press that arrives once the
    // cell is gone does nothing.
    Handle<StoreItemCellView> h(cell);
    button->onClick.AddListener([h] {
        if (h) h->OnPressed();
    });
    return cell;
}

void BuildStorePage(Transform* page) {
    Text* title = Title(page, "store_closed", 64, {0, -80}, {980, 90}, Color::white(), {0.5f, 1});
    (void)title;
    Text* text = Body(page, "", 40, Color::white(), {0, -200}, {940, 150});
    // The text is re-anchored to the top of the page, like the title above it, and its position is
    // then set again because it is measured from the new anchors.
    Rt(text->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rt(text->gameObject())->SetAnchoredPosition({0, -200});
    DisplayTextStyle::Apply(text);
    text->wrap = true;
    Localize(text, "store_closed_text");

    // Faint coins drifting behind the whole page, and a ruled page under the shelves kept at
    // one texel per unit whatever the shape of the screen.
    GameObject* drift = Stretch("DriftingCoins", page);
    // Siblings draw in order, and the title and text already exist, so the coins have to be moved
    // to the front of the list to end up behind them.
    drift->transform()->SetAsFirstSibling();
    auto* coins = drift->AddComponent<RawImage>();
    coins->texture = Sprite::FromArt("ui/icon_coin");
    coins->color = Color{1, 1, 1, 0.035f};
    auto* drifting = drift->AddComponent<ScrollUV>();
    drifting->scrollX = 0.03f;
    drifting->scrollY = 0.015f;
    drifting->scale = 1.4f;
    GameObject* shelf = Box("Shelf", page, {0.5f, 0.5f}, {0, -40}, {760, 760});
    Picture(Stretch("Paper", shelf->transform()), "ui/paper_large", Image::Type::Sliced, 80)->color =
        Color{1, 1, 1, 0.9f};
    GameObject* rules = Stretch("Rules", shelf->transform());
    Rt(rules)->FillParent(30, 30, 30, 30);
    rules->AddComponent<RawImage>()->texture = Sprite::FromArt("ui/paper_tile");
    rules->AddComponent<UVRestSetter>();
    // A string of lights along the shelf's top edge, the bulbs chasing along it like a shop sign.
    GameObject* lights = GameObject::Create("Lights", shelf->transform());
    auto* bulbs = lights->AddComponent<LineRenderer>();
    // Local positions keep the string attached to the shelf when the shelf moves. At a height of
    // 392 it runs 12 units above the top edge of the 760-unit shelf.
    bulbs->useWorldSpace = false;
    bulbs->SetPositions({{-350, 392, 0}, {350, 392, 0}});
    bulbs->startWidth = bulbs->endWidth = 30;
    bulbs->sprite = Sprite::FromArt("ui/page_dot_selected");
    auto* chase = lights->AddComponent<TextureOffsetter>();
    chase->speed = {1.5f, 0, 0};
    // The string is 700 long and 30 wide, so repeating the sprite 700 / 30 times, about 23.3,
    // gives each bulb a square cell and keeps it round.
    chase->scale = {700.0f / 30, 1, 1};
    // Long screens give the grid more room below the explanation; 16:9 ones keep it close.
    auto* place = shelf->AddComponent<UIPositioner>();
    place->posY_16x9 = -40;
    Rt(shelf)->SetAnchoredPosition({0, -90});

    GameObject* view = Box("StorePages", shelf->transform(), {0.5f, 0.5f}, {0, 0}, {720, 720});
    // Fully transparent, but still a raycast target, so swipes that start between the cells reach
    // the pages.
    Picture(view, "")->color = Color{1, 1, 1, 0};
    view->GetComponent<Image>()->raycastTarget = true;
    GameObject* content = nullptr;
    // PagedView sets content to the object that carries the pages, so this call must come before
    // the loop that parents pages to it.
    ScrollSnapRect* snap = PagedView(view, content);
    // Arrows beside the grid, for a mouse as well as a swipe.
    for (int side = 0; side < 2; ++side) {
        // Centred 440 units out and 110 wide, an arrow begins at 385, just clear of the shelf's
        // edge at 380.
        GameObject* arrow = Box(side ? "Next" : "Previous", shelf->transform(), {0.5f, 0.5f},
                                {side ? 440.0f : -440.0f, 0}, {110, 110});
        Image* img = Picture(arrow, "ui/button_round_back");
        img->raycastTarget = true;
        Picture("Icon", arrow->transform(), side ? "ui/icon_arrow_right" : "ui/icon_arrow_left", {0, 4},
                {80, 80});
        auto* b = arrow->AddComponent<Button>();
        b->targetGraphic = img;
        (side ? snap->nextButton : snap->prevButton) = b;
    }
    auto* store = view->AddComponent<StoreItemController>();
    store->scrollSnapRect = snap;
    store->icons = {Sprite::FromArt("ui/icon_coin"), Sprite::FromArt("ui/icon_gem"),
                    Sprite::FromArt("ui/chest_closed")};
    // Nine offers fit on a page, and adding 8 before dividing rounds up: 9 offers give 17 / 9 = 1
    // page, 10 give 18 / 9 = 2, and an empty list gives none.
    const int pages = (static_cast<int>(StoreItemController::BuildItemList().size()) + 8) / 9;
    for (int i = 0; i < pages; ++i) {
        GameObject* p = CreateUIObject("Page" + std::to_string(i), content->transform());
        Rt(p)->SetSize({720, 720});
        store->pages.push_back(Rt(p));
    }
    store->cellPrefab = [] { return BuildStoreCell()->gameObject(); };
    // Pressing an offer buys nothing, whichever offer it is: it opens the message that the store
    // is closed. Without a popup manager the press is ignored.
    store->onItemPressed = [](const StoreItemData&) {
        if (PopupManager::Instance())
            PopupManager::Instance()->ShowMessagePopup(
                "store_closed", LocalizationManager::GetLocalizedValue("store_closed_text"), "okay", 0);
    };
    Text* hint = Title(page, "store_offer_hint", 38, {0, -470}, {900, 60});
    (void)hint;
}

}  // namespace

// Assembles the scene from back to front, since later siblings draw over earlier ones: rays, top
// bar, tabs, then the pages. The screen controller is created early and gets its references as the
// parts appear.
void BuildOutfitScreen() {
    EnsureGameStarted();
    Camera* camera = MainCamera(Color{0.96f, 0.62f, 0.30f, 1});
    Canvas* canvas = ScreenCanvas("OutfitCanvas", camera);
    Transform* root = canvas->transform();
    GameObject* rays = Stretch("Rays", root);
    Picture(rays, "ui/popup_background_royal")->color = Color{1, 1, 1, 0.35f};

    auto* screen = canvas->gameObject()->AddComponent<OutfitScreenController>();
    screen->mainCamera = camera;
    auto* icons = canvas->gameObject()->AddComponent<OutfitIcons>();
    // Icons are stored in the dictionary's iteration order, not under their ids, so an id works as
    // an index just as long as the ids run 0, 1, 2 in that same order.
    for (const auto& [id, plate] : OutfitData::DATA_DICTIONARY())
        icons->plates.push_back(Sprite::FromArt("plates/icons/" + plate.spriteName));
    icons->lockedPlate = Sprite::FromArt("plates/icons/lockedPlate");

    const TopBar bar = BackAndBalances(root);
    screen->backButton = bar.backButton;
    screen->softCurrencyPanel = bar.softCurrencyPanel;
    screen->hardCurrencyPanel = bar.hardCurrencyPanel;

    GameObject* tabs = Box("Tabs", root, {0.5f, 1}, {0, -360}, {1000, 130});
    tabs->AddComponent<TopPanelOffsetForScreen>();
    const char* tabKeys[] = {"outfit", "store"};
    for (int i = 0; i < 2; ++i) {
        // Tab centres fall at -170 and 170; at 320 wide that leaves a gap of 20 between them.
        GameObject* tab = Box(std::string("Tab") + tabKeys[i], tabs->transform(), {0.5f, 0.5f},
                              {-170.0f + 340 * i, 0}, {320, 120});
        Image* img = Picture(tab, "ui/tab");
        img->raycastTarget = true;
        auto* tb = tab->AddComponent<TabButton>();
        tb->selectedSprite = Sprite::FromArt("ui/tab_selected");
        // The open tab stays warm after a tap elsewhere takes the focus away from it.
        tb->selectedTint = Color{1.0f, 0.86f, 0.5f, 1};
        Title(tab->transform(), tabKeys[i], 50, {0, 8}, {300, 90});
        // Tabs are added as outfit, then store; the page list at the end must keep this order so
        // that each tab opens its own page.
        screen->tabButtons.push_back(tb);
    }

    // The pages' top inset is 440 less the panel offset, so an offset of 40 would start them 400
    // units below the top and keep them against the tabs.
    GameObject* pages = CreateUIObject("Pages", root);
    // Under the tabs, which move up with the top panels on screens without a notch.
    Rt(pages)->FillParent(0, 30, 0,
                          440.0f - static_cast<float>(GlobalSettings::TOP_PANEL_OFFSET_FOR_SCREEN()));
    GameObject* packPage = Stretch("PlatesPage", pages->transform());
    GameObject* paper = Stretch("Paper", packPage->transform());
    Rt(paper)->FillParent(20, 0, 20, 0);
    Image* paperImg = Picture(paper, "ui/paper_large", Image::Type::Sliced, 80);
    paperImg->color = Color{1, 1, 1, 0.95f};
    screen->packControllers.push_back(BuildPackPage(packPage->transform(), icons));
    GameObject* storePage = Stretch("StorePage", pages->transform());
    BuildStorePage(storePage->transform());
    // Same order as the tab keys. Both pages are still active at this point, so choosing the
    // visible one is left to the screen controller.
    screen->tabPages = {packPage, storePage};
}

}  // namespace sc
