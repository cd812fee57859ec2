// The quest popup and the achievement list on the persistent popup canvas.
#include <cmath>

#include "app/scene_builders/progression_kit.h"
#include "app/scene_builders/screen_builders.h"
#include "platform/services/game_services.h"
#include "platform/ui/canvas_group.h"
#include "screens/popups/achievement_cell_view.h"
#include "screens/popups/achievement_list_panel.h"
#include "screens/popups/popup_skeleton_names.h"
#include "screens/popups/quest_cell_view.h"
#include "screens/popups/quest_controller.h"
#include "screens/popups/quest_popup.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/animated_button.h"
#include "widgets/back_button.h"
#include "widgets/counter_label.h"
#include "widgets/focus_listener.h"
#include "widgets/key_focusable.h"
#include "widgets/progress_bar.h"
#include "widgets/pulse_scaler.h"
#include "widgets/text_button.h"

namespace sc {

using namespace ui;

namespace {

// Stacks the title over the bar inside a 196-high cell: the title's box spans -8 to 92 and the bar
// -89 to -23, so a taller title box or bar would make them meet.
QuestCellView* QuestCell(Transform* paper, float y) {
    GameObject* go = Box("QuestCell", paper, {0.5f, 0.5f}, {0, y}, {820, 196});
    Image* back = Picture(go, "ui/slider_track", Image::Type::Sliced, 24);
    back->color = Color{0.93f, 0.84f, 0.68f, 0.55f};
    auto* cell = go->AddComponent<QuestCellView>();
    cell->titleText = Body(go->transform(), "", 38, kInk, {0, 42}, {780, 100});
    cell->titleText->SetRichText(true);
    cell->progressBar = Bar(go->transform(), {0, -56}, {640, 66}, 34);
    // The bar's own label doubles as the cell's progress text; there is no second Text to keep in
    // step.
    cell->progressText = cell->progressBar->text;
    return cell;
}

// The picture of an achievement.
std::string AchievementIcon(int id) {
    // Ids 1 to 5 and 6 to 10 run through the same five pictures: 3 and 8 both give map_sky_2,
    // since (3 - 1) % 5 and (8 - 1) % 5 are both 2.
    if (id >= 1 && id <= 10) return "map/map_sky_" + std::to_string((id - 1) % 5);
    switch (id) {
        case 11:
            return "ui/face_happy";
        case 12:
            return "ui/face_happy";
        case 13:
            return "ui/face_sad";
        case 14:
            return "ui/face_sad";
        case 15:
            return "ui/icon_coin";
        case 16:
            return "ui/icon_gem";
        case 17:
            return "ui/face_normal";
        case 18:
            return "ui/rarity_common";
        case 19:
            return "ui/rarity_rare";
        case 20:
            return "ui/rarity_legendary";
        // Id 21, the last row of the list, lands here, as does an id outside the range.
        default:
            return "ui/icon_time";
    }
}

// The distance from one row to the next, not the height of a row: the row's box is 16 units
// shorter, which makes the gap. The content's height is worked out from it too.
constexpr float kAchievementRowHeight = 200;

// Ids count from 1, and the id alone settles the row's place, picture, badge and shade. The row is
// not added to the panel's list here; the caller does that with the returned cell.
AchievementCellView* AchievementRow(AchievementListPanel* panel, Transform* content, int id) {
    GameObject* go = Box("Achievement" + std::to_string(id), content, {0.5f, 1}, {0, 0},
                         {840, kAchievementRowHeight - 16});
    // The half puts the row's centre in the middle of its slot: id 1 sits at -100 and id 21 at
    // -4100, within a content 4200 high.
    Rt(go)->SetAnchoredPosition({0, -kAchievementRowHeight * (static_cast<float>(id) - 0.5f)});
    auto* cell = go->AddComponent<AchievementCellView>();
    cell->back = Picture(go, "ui/slider_track", Image::Type::Sliced, 24);
    // Odd rows are tinted more strongly than even ones, so neighbours stay apart to the eye.
    cell->back->color = Color{0.93f, 0.84f, 0.68f, id % 2 ? 0.55f : 0.3f};
    cell->icon = Picture("Icon", go->transform(), AchievementIcon(id), {-345, 0}, {130, 130});
    cell->icon->preserveAspect = true;
    // The place achievements carry the mark of their kind: a map for finding a place, a star for
    // mastering it (the two share the place's picture).
    if (id >= 1 && id <= 10) {
        // A child of the icon, so it keeps to the picture's upper left corner if the icon moves.
        GameObject* badge = Box("Badge", cell->icon->transform(), {0.5f, 0.5f}, {-44, 44}, {64, 64});
        cell->badge = Picture(badge, id <= 5 ? "ui/icon_map" : "ui/icon_experience");
        cell->badge->preserveAspect = true;
    }
    GameObject* tick = Box("Unlocked", cell->icon->transform(), {0.5f, 0.5f}, {46, -40}, {84, 77});
    cell->unlockedMark = Picture(tick, "ui/checkbox_checked");
    cell->nameText = Title(go->transform(), "", 44, {70, 52}, {660, 60}, kInk);
    // Title() has already applied the display style; clearing the effects afterwards leaves plain
    // ink lettering.
    cell->nameText->SetEffects(TextEffects{});
    cell->nameText->alignment = TextAnchor::MiddleLeft;
    cell->descriptionText = Body(go->transform(), "", 32, kInk, {70, 2}, {660, 46}, TextAnchor::MiddleLeft);
    // One line between the name and the bar: a longer translation gets a smaller font instead.
    cell->descriptionText->wrap = false;
    cell->descriptionText->bestFit = true;
    cell->descriptionText->minFitScale = 0.6f;
    cell->progressBar = Bar(go->transform(), {40, -52}, {600, 58}, 30);
    cell->progressText = cell->progressBar->text;
    // The arrow keys walk the rows, and the list keeps the focused one in sight.
    go->AddComponent<KeyFocusable>()->targetGraphic = cell->back;
    // The callback holds plain pointers to the panel and the cell. The row lives under the panel's
    // own object, so the three belong to one tree.
    go->AddComponent<FocusListener>()->onFocus = [panel, cell] { panel->BringIntoView(cell); };
    return cell;
}

}  // namespace

// Builds the whole tree, all 21 rows included, and leaves it inactive. The dim comes before the
// paper so that it lies behind it.
AchievementListPanel* BuildAchievementListPanel(Transform* parent) {
    GameObject* go = CreateUIObject("AchievementList", parent);
    Rt(go)->FillParent();
    auto* panel = go->AddComponent<AchievementListPanel>();
    GameObject* dim = CreateUIObject("Dim", go->transform());
    Rt(dim)->FillParent(-400, -400, -400, -400);
    panel->background = Picture(dim, "ui/popup_background_simple");
    panel->background->color = Color{1, 1, 1, 0.75f};
    panel->background->raycastTarget = true;  // the settings behind take no taps

    GameObject* paper = Paper("AchievementPaper", go->transform(), skeletons::paper::kLargeFile, {960, 1400});
    panel->paper = Rt(paper);
    Transform* pt = paper->transform();
    Title(pt, "achievements", 84, {0, 565}, {760, 120});
    // On a paper 960 x 1400 this puts the button in the upper right corner: half of 150 added to
    // 400 and 620 reaches 475 and 695, just inside the edges at 480 and 700.
    panel->closeButton = RoundButton("close", pt, {0.5f, 0.5f}, {400, 620}, 150);
    panel->closeButton->gameObject()->AddComponent<BackButton>();

    GameObject* view = Box("List", pt, {0.5f, 0.5f}, {0, -60}, {880, 1160});
    // An invisible image, there to give the list a surface that raycasts can hit between the rows.
    Picture(view, "")->color = Color{1, 1, 1, 0};
    view->GetComponent<Image>()->raycastTarget = true;  // drags anywhere in the list scroll it
    // Clips the rows to the view, which is 1160 high and so shows a little under six of them at
    // once.
    view->AddComponent<RectMask2D>();
    GameObject* content = CreateUIObject("Content", view->transform());
    // Anchored along the view's top edge with the pivot at the top: the width follows the view,
    // and the height extends downwards from the first row.
    Rt(content)->SetAnchors({0, 1}, {1, 1});
    Rt(content)->SetPivot({0.5f, 1});
    // The 21 has to match the loop that makes the rows below; with more rows than that, the last
    // ones would lie beyond the content's end.
    Rt(content)->SetSizeDelta({0, kAchievementRowHeight * 21});
    Rt(content)->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = Rt(content);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->scrollSensitivity = 60;
    panel->scrollRect = scroll;
    // Made in id order, so the cell of an id is at index id - 1.
    for (int id = 1; id <= 21; ++id) panel->cells.push_back(AchievementRow(panel, content->transform(), id));

    // The panel sleeps until first shown, so the view keeps it by handle.
    LocalGameServices::SetListView([h = Handle<AchievementListPanel>(panel)] {
        if (h) h->Show();
    });
    go->SetActive(false);
    return panel;
}

// QuestPopup sits on the root and QuestController on the paper; the popup gets the controller at
// the end, once its fields are filled. The popup also has top labels of its own, built with the
// particle bursts.
QuestPopup* BuildQuestPopup(Transform* parent) {
    GameObject* go = CreateUIObject("QuestPopup", parent);
    Rt(go)->FillParent();
    auto* popup = go->AddComponent<QuestPopup>();
    popup->topLabelsController = BuildTopLabels(go->transform(), true);

    GameObject* paper = Paper("QuestPaper", go->transform(), skeletons::paper::kLargeFile, {960, 1400});
    paper->transform()->SetLocalPosition({0, -60, 0});
    popup->paper = Rt(paper);
    Transform* pt = paper->transform();
    Title(pt, "quests", 90, {0, 565}, {760, 120});
    auto* c = paper->AddComponent<QuestController>();
    // The cells are centred at 375, 165 and -45. They are 196 high and 210 apart, so 14 units show
    // between them, and the last ends at -143, above the reward group.
    for (int i = 0; i < 3; ++i) c->questCellViews.push_back(QuestCell(pt, 375.0f - 210 * i));

    // The chest, its reward and the panel that waits for the next set, moving as one.
    GameObject* group = Box("RewardGroup", pt, {0.5f, 0.5f}, {0, -330}, {600, 320});
    c->rewardGroup = group->transform();
    GameObject* glow = Box("RewardParticles", group->transform(), {0.5f, 0.5f}, {0, 20}, {460, 460});
    for (int i = 0; i < 6; ++i) {
        // A sixth of a turn in radians, so the six stars close the ring. It is an ellipse, wider
        // than tall: star 0 is at (190, 0), star 1 at about (95, 130).
        const float a = static_cast<float>(i) * 1.0472f;
        GameObject* star = Box("Star", glow->transform(), {0.5f, 0.5f},
                               {std::cos(a) * 190.0f, std::sin(a) * 150.0f}, {70, 70});
        Picture(star, "ui/icon_experience");
        auto* pulse = star->AddComponent<PulseScaler>();
        pulse->from = 0.6f;
        pulse->to = 1.1f;
        // Gives 0.6, 0.75 and 0.9 seconds in turn, so neighbouring stars pulse out of step while
        // opposite ones share a pace.
        pulse->duration = 0.6f + 0.15f * static_cast<float>(i % 3);
    }
    c->rewardParticles = glow;
    // Behind the chest until they come out of it.
    c->softCurrencyCounter = Counter(group->transform(), "ui/icon_coin", {-165, -170}, 280, 60);
    c->hardCurrencyCounter = Counter(group->transform(), "ui/icon_gem", {165, -170}, 280, 60);
    c->softCurrencyCounter->prefixString = c->hardCurrencyCounter->prefixString = "+";
    // Created after the two counters so that it covers them; made earlier, it would be drawn
    // beneath.
    GameObject* chestGo = Box("Chest", group->transform(), {0.5f, 0.5f}, {0, 10}, {290, 272});
    c->chest = Picture(chestGo, "ui/chest_closed");
    c->closedChest = Sprite::FromArt("ui/chest_closed");
    c->openedChest = Sprite::FromArt("ui/chest_open");

    // Takes the same place as the chest and hangs from the same group, so it moves along with it.
    GameObject* reset = Box("ResetTextRoot", group->transform(), {0.5f, 0.5f}, {0, 0}, {600, 260});
    Picture("Clock", reset->transform(), "ui/icon_time", {0, 80}, {110, 120});
    Title(reset->transform(), "next_quests", 52, {0, -10}, {580, 80}, kInk)->SetEffects(TextEffects{});
    c->resetText = Title(reset->transform(), "", 64, {0, -85}, {420, 90});
    c->resetTextRoot = reset;

    // Shares its spot at -575 with the claim button below. Both are left active here, inside a
    // popup that is itself asleep.
    GameObject* counter = Box("TimeCounter", pt, {0.5f, 0.5f}, {0, -575}, {520, 100});
    Picture("Clock", counter->transform(), "ui/icon_time", {-170, 0}, {80, 88});
    c->timeCounterText = Title(counter->transform(), "", 58, {50, 0}, {340, 90});
    c->timeCounter = counter;

    c->claimButton = CaptionButton("collect", pt, {0, -575}, 420);
    c->closeButton = RoundButton("close", pt, {0.5f, 0.5f}, {400, 620}, 150);
    c->closeButton->gameObject()->AddComponent<BackButton>();
    popup->questController = c;
    go->SetActive(false);
    return popup;
}

}  // namespace sc
