/*
 * Assembles composite controls out of the small kit's boxes, pictures and titles: a progress bar,
 * a balance, a price button, a check box, and a top bar that joins a back button with two
 * balances. The builders create the objects first, then add the component that drives them and
 * hand it the images and labels it works on. The pointer returned is that component, sitting on an
 * object already placed under the parent. Labels start empty or at zero, so the caller supplies
 * the real figures.
 */
#include "app/scene_builders/progression_kit.h"

#include "platform/ui/selectable.h"
#include "screens/shell/screen_match_switcher.h"
#include "screens/top_bar/currency_panel.h"
#include "screens/top_bar/price_button.h"
#include "widgets/animated_button.h"
#include "widgets/back_button.h"
#include "widgets/check_box.h"
#include "widgets/progress_bar.h"
#include "widgets/widget_skeleton_names.h"

namespace sc::ui {

// The fill is inset 40 units in width and takes 60% of the height: a 640 x 66 bar gets a fill of
// 600 x 39.6. Texts are left empty for the owner, who reaches the label through `text`.
ProgressBar* Bar(Transform* parent, Vector2 pos, Vector2 size, float fontSize) {
    GameObject* barGo = Box("Bar", parent, {0.5f, 0.5f}, pos, size);
    Picture(barGo, "ui/progress_bar_frame", Image::Type::Sliced, 40);
    const Vector2 inner{size.x - 40, size.y * 0.6f};
    GameObject* fill = Box("Fill", barGo->transform(), {0.5f, 0.5f}, {0, 0}, inner);
    Image* fillImg = Picture(fill, "ui/progress_bar_fill");
    fillImg->type = Image::Type::Filled;
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    // Starts centred on the fill's left end, -300 for a fill 600 wide, which is where an empty bar
    // ends.
    GameObject* edge =
        Box("Edge", barGo->transform(), {0.5f, 0.5f}, {-inner.x * 0.5f, 0}, {inner.y, inner.y * 1.15f});
    Image* edgeImg = Picture(edge, "ui/progress_bar_edge");
    auto* bar = barGo->AddComponent<ProgressBar>();
    bar->filler = fillImg;
    bar->edge = edgeImg;
    bar->minAmount = 0.05f;
    ProgressBarColorScheme running, done;
    running.fillerColor = Color{0.98f, 0.66f, 0.22f, 1};
    done.fillerColor = Color{0.45f, 0.80f, 0.30f, 1};
    // A white cap hid the white figures it passed under ("1 / 2" read "1 |2").
    running.edgeColor = Color{1.0f, 0.80f, 0.45f, 1};
    done.edgeColor = Color{0.62f, 0.88f, 0.48f, 1};
    bar->colorSchemes = {running, done};
    // An index into the list assigned just above, so the list has to be filled first.
    bar->SetColorScheme(0);
    bar->text = Title(barGo->transform(), "", fontSize, {0, 2}, {size.x - 60, size.y});
    return bar;
}

// The plank is centred at 200 and 680 wide, so it runs from -140 to 540, the right end of the 1080
// box. The two 300-wide balances at 40 and 360 cover -110 to 510, which leaves 30 units of plank
// on either side. Move or widen one and the others need the same care.
TopBar BackAndBalances(Transform* root) {
    GameObject* top = Box("Top", root, {0.5f, 1}, {0, -210}, {1080, 220});
    top->AddComponent<TopPanelOffsetForScreen>();
    TopBar bar;
    bar.backButton = RoundButton("arrow_left", top->transform(), {0, 0.5f}, {120, 0}, 160);
    bar.backButton->gameObject()->AddComponent<BackButton>();
    // The balances sit on a plank of their own, not afloat over whatever scrolls under them.
    Image* plank = Picture("BalancesBack", top->transform(), "ui/slider_track", {200, 0}, {680, 128});
    plank->sprite = plank->sprite.WithBorder(30, 30, 30, 30);
    plank->type = Image::Type::Sliced;
    plank->color = Color{0.55f, 0.36f, 0.22f, 0.92f};
    bar.softCurrencyPanel = BalancePanel(top->transform(), "ui/icon_coin", {0.5f, 0.5f}, {40, 0});
    bar.hardCurrencyPanel = BalancePanel(top->transform(), "ui/icon_gem", {0.5f, 0.5f}, {360, 0});
    return bar;
}

// Returns the component on the inner "Balance" object; to move the whole pill, move its parent,
// which also carries the rounded back.
CurrencyPanel* BalancePanel(Transform* parent, const std::string& icon, Vector2 anchor, Vector2 pos) {
    GameObject* back = Box("Panel", parent, anchor, pos, {300, 100});
    Image* backImg = Picture("Back", back->transform(), "", {18, 0}, {260, 84});
    backImg->sprite = Sprite::FromArt("ui/slider_track").WithBorder(24, 24, 24, 24);
    backImg->type = Image::Type::Sliced;
    const float fontSize = 58, width = 300;
    GameObject* go = Box("Balance", back->transform(), {0.5f, 0.5f}, {0, 0}, {width, fontSize * 1.5f});
    auto* panel = go->AddComponent<CurrencyPanel>();
    Image* img = Picture("Icon", go->transform(), icon, {-width * 0.5f + fontSize * 0.75f, 0},
                         {fontSize * 1.4f, fontSize * 1.4f});
    panel->icon = img->transform();
    // The number keeps a margin at the pill's far end; seven digits and more shrink to fit it.
    const float left = -width * 0.5f + fontSize * 1.5f, right = width * 0.5f - fontSize * 0.6f;
    panel->text =
        Title(go->transform(), "", fontSize, {(left + right) / 2, 0}, {right - left, fontSize * 1.4f});
    panel->text->alignment = TextAnchor::MiddleCenter;
    panel->text->minFitScale = 0.4f;
    panel->SetValue(0);
    return panel;
}

// Laid out at 360 x 150 and scaled as a whole, so sizes inside stay in those units: width 330
// gives a scale of about 0.917 and a height of 137.5.
PriceButton* Price(Transform* parent, Vector2 pos, float width) {
    GameObject* go = Box("PriceButton", parent, {0.5f, 0.5f}, pos, {360, 150});
    const float s = width / 360.0f;
    go->transform()->SetLocalScale({s, s, 1});
    ButtonSkeleton(go, skeletons::price_button::kFile);
    auto* button = go->AddComponent<PriceButton>();
    button->priceText = Title(go->transform(), "", 64, {0, 10}, {230, 110});
    button->priceText->alignment = TextAnchor::MiddleRight;
    // Hangs from the right edge of the price's box, and at scale 0.7 it is 84 units wide.
    GameObject* iconGo = Box("CurrencyIcon", button->priceText->transform(), {1, 0.5f}, {54, 0}, {120, 120});
    iconGo->transform()->SetLocalScale({0.7f, 0.7f, 1});
    button->currencyIcon = Picture(iconGo, "ui/icon_coin");
    button->softCurrencySprite = Sprite::FromArt("ui/icon_coin");
    button->hardCurrencySprite = Sprite::FromArt("ui/icon_gem");
    return button;
}

CheckBox* Check(Transform* parent, Vector2 pos, float size) {
    GameObject* box = Box("CheckBox", parent, {0.5f, 0.5f}, pos, {size, size});
    Image* back = Picture(box, "ui/checkbox_box");
    // Picture() turns raycasts off, so the box has to ask for taps itself.
    back->raycastTarget = true;
    GameObject* mark =
        Box("Mark", box->transform(), {0.5f, 0.5f}, {size * 0.08f, size * 0.06f}, {size * 1.2f, size * 1.1f});
    Image* markImg = Picture(mark, "");
    auto* cb = box->AddComponent<CheckBox>();
    cb->targetGraphic = back;
    cb->mark = markImg;
    cb->checkedMark = Sprite::FromArt("ui/checkbox_checked");
    cb->semiCheckedMark = Sprite::FromArt("ui/checkbox_semi_checked");
    // The mark has no sprite yet, so it stays hidden at first.
    markImg->visible = false;
    return cb;
}

GameObject* Stretch(const std::string& name, Transform* parent) {
    GameObject* go = CreateUIObject(name, parent);
    Rt(go)->FillParent();
    return go;
}

}  // namespace sc::ui
