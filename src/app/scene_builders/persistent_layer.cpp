/*
 * Builds the interface layer that outlives scene changes: the popups, the transition overlay, the
 * location manager, an event system if there is none, and the developer panel, below one
 * "Managers" object. Each popup builder makes a full-size root, adds the popup component, lays out
 * a paper with its controller, then stores the widgets in their fields, which is how the running
 * screens reach them. BuildPopupLayer calls these builders in drawing order and hands the results
 * to one PopupManager. BuildPersistentLayer is the entry point; the global handle to the managers
 * object makes later calls stop before a second set is built.
 */
#include <memory>

#include "app/bootstrap/game_bootstrap.h"
#include "app/scene_builders/location_scenery.h"
#include "app/scene_builders/progression_kit.h"
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/ui_kit.h"
#include "audio/audio_managers.h"
#include "localization/language_panel.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "persistence/data_manager.h"
#include "platform/core/scene.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/ui/event_system.h"
#include "platform/video/video_surface.h"
#include "progression/account.h"
#include "screens/day/day_recorder.h"
#include "screens/day/result_paper_controller.h"
#include "screens/day/result_popup.h"
#include "screens/dev_panel/dev_panel_builder.h"
#include "screens/popups/accessibility_page_controller.h"
#include "screens/popups/fail_popup.h"
#include "screens/popups/message_popup.h"
#include "screens/popups/new_ingredient_popup.h"
#include "screens/popups/new_level_popup.h"
#include "screens/popups/pause_panel_controller.h"
#include "screens/popups/pause_popup.h"
#include "screens/popups/popup_background.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/popup_skeleton_names.h"
#include "screens/popups/quest_popup.h"
#include "screens/popups/rate_paper_controller.h"
#include "screens/popups/rate_popup.h"
#include "screens/popups/reward_popup.h"
#include "screens/popups/settings_paper_controller.h"
#include "screens/popups/settings_popup.h"
#include "screens/popups/small_paper_controller.h"
#include "screens/popups/trumpet_animation.h"
#include "screens/popups/tutorial_paper_controller.h"
#include "screens/popups/tutorial_popup.h"
#include "screens/shell/loading_skeleton_names.h"
#include "screens/shell/overlay_layer.h"
#include "screens/shell/screen_match_switcher.h"
#include "screens/shell/transition_controller.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/align_to_text.h"
#include "widgets/animated_button.h"
#include "widgets/back_button.h"
#include "widgets/choice_parts.h"
#include "widgets/counter_label.h"
#include "widgets/plain_button.h"
#include "widgets/simple_slider.h"
#include "widgets/slider_parts.h"
#include "widgets/text_button.h"

namespace sc {

using namespace ui;

namespace {

// Both canvases share one sorting layer, so these numbers alone decide which is in front: the
// transition at 200 covers an open popup at 100. A new persistent canvas needs its place chosen
// against both.
constexpr int kPopupCanvasOrder = 100;
constexpr int kTransitionCanvasOrder = 200;

// Common base of the two persistent canvases. The caller supplies only the order; the overlay
// sorting layer and the screen match component are the same for both, so a change here affects
// popups and transition alike.
Canvas* LayerCanvas(const std::string& name, Transform* parent, int order) {
    Canvas* canvas = Canvas::Create(name, nullptr, parent);
    canvas->sortingLayer = OverlayLayer();
    canvas->sortingOrder = order;
    canvas->gameObject()->AddComponent<ScreenMatchSwitcher>();
    return canvas;
}

// Creates the pieces of the screen change and then gives them to a TransitionController on the
// same canvas. Siblings draw in creation order, so the dark back lies under Main, and inside Main
// the ring comes first, then the ingredient, the plate and the caption on top.
void BuildTransitionOverlay(Transform* parent) {
    Canvas* canvas = LayerCanvas("TransitionCanvas", parent, kTransitionCanvasOrder);
    Transform* root = canvas->transform();
    GameObject* backGo = CreateUIObject("Back", root);
    Rt(backGo)->FillParent(-400, -400, -400, -400);
    Image* back = Picture(backGo, "");
    // Alpha starts at zero, here and in the wipe colour below, so these images are invisible until
    // their alpha is raised.
    back->color = Color{0.10f, 0.06f, 0.04f, 0};
    back->raycastTarget = true;  // no taps reach the old screen while it changes

    GameObject* main = CreateUIObject("Main", root);
    Rt(main)->FillParent();
    // The wipe: a ring whose hole opens and closes, and four panels beyond its edges.
    const Color wipe{0.17f, 0.11f, 0.08f, 0};
    // The ring is 400 units wide, so its edges lie 200 from the centre. The panel positions below
    // are derived from that; resizing the ring means recomputing them.
    Image* circle = Picture("Circle", main->transform(), "ui/transition_wipe", {0, 0}, {400, 400});
    circle->color = wipe;
    std::vector<Image*> panels;
    const struct {
        const char* name;
        Vector2 pivot, pos, size;
    } kPanels[] = {{"Top", {0.5f, 0}, {0, 199}, {6000, 4000}},
                   {"Bottom", {0.5f, 1}, {0, -199}, {6000, 4000}},
                   {"Left", {1, 0.5f}, {-199, 0}, {3000, 402}},
                   {"Right", {0, 0.5f}, {199, 0}, {3000, 402}}};
    // Panels are children of the ring and so follow its scale and position. Each pivot sits on the
    // panel's inner edge, so the position places that edge: Top starts at 199 and runs to 4199,
    // one unit inside the ring's edge at 200, which leaves no seam. Left and Right are 402 high,
    // reaching 201 up and down, and so overlap Top and Bottom by two units.
    for (const auto& p : kPanels) {
        GameObject* go = Box(p.name, circle->transform(), {0.5f, 0.5f}, {0, 0}, p.size);
        Rt(go)->SetPivot(p.pivot);
        Rt(go)->SetAnchoredPosition(p.pos);
        Image* img = Picture(go, "");
        img->color = wipe;
        panels.push_back(img);
    }
    GameObject* ingredientGo = Box("Ingredient", main->transform(), {0.5f, 0.5f}, {0, 60}, {300, 300});
    auto* skeleton = ingredientGo->AddComponent<InterfaceSkeleton>();
    skeleton->skeletonName = skeletons::loading_ingredient::kFile;
    // The picture is decoration; with this off, it takes no taps itself and leaves them to the
    // back image.
    skeleton->raycastTarget = false;
    Image* plate =
        Picture("CaptionPlate", main->transform(), "ui/loading_caption_plate", {0, -190}, {640, 160});
    Text* caption = Title(main->transform(), "loading", 64, {0, -186}, {560, 120});

    auto* t = canvas->gameObject()->AddComponent<TransitionController>();
    t->loadingText = caption;
    t->_backImage = back;
    t->_circleImage = circle;
    t->_mainImage = main;
    t->_panelImages = panels;
    t->skeleton = skeleton;
    t->loadingTextPlate = plate;
}

// Makes a dimming sheet that starts hidden. The negative margins push it 400 units past the parent
// on each side, so the canvas edges stay covered. The alpha sets how much of the screen behind
// shows through: the simple one uses 0.75, the royal one is opaque at 1.
PopupBackground* Background(const char* name, Transform* parent, const std::string& art, float alpha) {
    GameObject* go = CreateUIObject(name, parent);
    Rt(go)->FillParent(-400, -400, -400, -400);
    Image* img = Picture(go, art);
    img->color = Color{1, 1, 1, alpha};
    img->raycastTarget = true;  // modal: the screen behind takes no taps
    auto* bg = go->AddComponent<PopupBackground>();
    bg->_image = img;
    go->SetActive(false);
    return bg;
}

// The root fills the canvas, so positions inside a popup are measured from the screen's centre.
// The popup builders switch this object off as a whole to hide everything under it.
GameObject* PopupRoot(const std::string& name, Transform* parent) {
    GameObject* go = CreateUIObject(name, parent);
    Rt(go)->FillParent();
    return go;
}

// Shared by the message, reward, new level, new ingredient and fail popups. Title and button
// follow the paper's edges, the title 110 below the top and the button 40 above the bottom: height
// 700 gives 240 and -310, height 760 gives 270 and -340. Content placed between them by the
// callers uses fixed positions, so check it when changing a height. The title starts empty, to be
// filled through the controller.
SmallPaperController* SmallPaper(Transform* popup, float height = 700) {
    GameObject* paper = Paper("SmallPaper", popup, skeletons::paper::kSmallFile, {860, height});
    auto* c = paper->AddComponent<SmallPaperController>();
    c->titleText = Title(paper->transform(), "", 80, {0, height * 0.5f - 110}, {760, 110});
    c->button = CaptionButton("collect", paper->transform(), {0, -height * 0.5f + 40}, 400);
    return c;
}

// Unlike the other popup builders here, this one returns its popup still active; BuildPopupLayer
// switches it off. A new caller has to do the same, or the message shows from the start.
MessagePopup* BuildMessagePopup(Transform* parent) {
    GameObject* go = PopupRoot("MessagePopup", parent);
    auto* p = go->AddComponent<MessagePopup>();
    p->smallPaperController = SmallPaper(go->transform());
    // The paper has no separate close button, so the back action is attached to its one button.
    p->smallPaperController->button->gameObject()->AddComponent<BackButton>();
    p->message = Body(p->smallPaperController->transform(), "", 48, kInk, {0, 10}, {700, 330});
    return p;
}

// One layout for two popup types. P must be a component with topLabelsController,
// smallPaperController, softCurrency and hardCurrency fields; a type without one of them fails to
// compile. The amounts are set later, and the "+" prefix marks them as gains and not as balances.
template <class P>
P* BuildRewardLike(Transform* parent, const char* name) {
    GameObject* go = PopupRoot(name, parent);
    auto* p = go->AddComponent<P>();
    p->topLabelsController = BuildTopLabels(go->transform(), true);
    p->smallPaperController = SmallPaper(go->transform());
    Transform* paper = p->smallPaperController->transform();
    p->softCurrency = Counter(paper, "ui/icon_coin", {0, 70}, 420, 70);
    p->hardCurrency = Counter(paper, "ui/icon_gem", {0, -60}, 420, 70);
    p->softCurrency->prefixString = p->hardCurrency->prefixString = "+";
    go->SetActive(false);
    return p;
}

// Builds the end-of-day sheet. The controller receives the counters as two lists, results and
// rewards, and identifies them only by index, so the push order below is part of the contract with
// it.
ResultPopup* BuildResultPopup(Transform* parent) {
    GameObject* go = PopupRoot("ResultPopup", parent);
    auto* p = go->AddComponent<ResultPopup>();
    p->topLabelsController = BuildTopLabels(go->transform(), true);
    GameObject* paper = Paper("ResultPaper", go->transform(), skeletons::paper::kLargeFile, {960, 1400});
    // Moves the sheet 60 units down. Everything on it is a child, so the positions below stay
    // relative to the paper's own centre.
    paper->transform()->SetLocalPosition({0, -60, 0});
    auto* c = paper->AddComponent<ResultPaperController>();
    Title(paper->transform(), "results", 90, {0, 560}, {800, 120});
    // The rows keep between the paper's ruled lines (at +350, 0 and -350): the taps and the run
    // they made above the middle line, the customers below it, the reward under the last line.
    // The results' order stays that of the paper's values (best combo first).
    const char* rows[][2] = {{"best_combo", "ui/icon_combo"},        {"right_taps", "buttons/success_mark"},
                             {"wrong_taps", "buttons/fail_mark"},    {"happy_customers", "ui/face_happy"},
                             {"normal_customers", "ui/face_normal"}, {"sad_customers", "ui/face_sad"}};
    // Paired with rows by index, so both arrays must keep the same length. List order and screen
    // order differ: best_combo is entry 0 but stands at 88, third from the top, below right_taps
    // at 262 and wrong_taps at 175. To move a row on the paper, change its height here and leave
    // the order of rows alone.
    const float rowY[] = {88, 262, 175, -88, -175, -262};
    // Dark ink on the cream paper reads better than the white display dress.
    auto inked = [](CounterLabel* counter) {
        TextEffects fx;
        fx.displayFace = true;
        counter->text->color = kInk;
        counter->text->SetEffects(fx);
    };
    // Boxes are centred on their positions. The label at -128, 444 wide, spans -350 to 94, and the
    // counter at 250, 300 wide, begins at 100, which leaves six units between them. Widening
    // either one makes them collide.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const float y = rowY[i];
        // Up to the counter's icon, on one line: long translations get a smaller font.
        Text* label = Body(paper->transform(), "", 46, kInk, {-128, y}, {444, 80}, TextAnchor::MiddleLeft);
        // Wrapping is off so that a long translation shrinks to fit the width, where it would
        // otherwise break into a second line and run into the neighbouring row.
        label->wrap = false;
        label->bestFit = true;
        Localize(label, rows[i][0]);
        CounterLabel* counter = Counter(paper->transform(), rows[i][1], {250, y}, 300, 56);
        inked(counter);
        c->results.push_back(counter);
        // The size is 1 only right after the first push, so this branch runs once, for the best
        // combo. The icon's image is kept for the controller, or null when the counter was made
        // without an icon.
        if (c->results.size() == 1) {
            c->usualComboSprite =
                counter->icon ? counter->icon->gameObject()->GetComponent<Image>() : nullptr;
            // A multiplier, as the combo badge shows it during the day: "x12", not a count of taps.
            counter->prefixString = "x";
        }
    }
    const char* rewards[][2] = {{"reward_experience", "ui/icon_experience"},
                                {"reward_coins", "ui/icon_coin"},
                                {"reward_gems", "ui/icon_gem"}};
    // Three columns centred at -280, 0 and 280. Each is 260 wide, so 20 units stay free between
    // neighbours. The list order is experience, coins, gems.
    for (int i = 0; i < 3; ++i) {
        CounterLabel* counter =
            Counter(paper->transform(), rewards[i][1], {-280.0f + 280 * i, -440}, 260, 58);
        inked(counter);
        counter->prefixString = "+";
        c->rewards.push_back(counter);
    }
    c->okButton = CaptionButton("collect", paper->transform(), {0, -600}, 420);
    // Under the title, above the first ruled line: out of the counts' way; hidden until the day's
    // replay was written.
    c->watchButton = CaptionButton("watch_again", paper->transform(), {0, 440}, 340);
    c->watchButton->gameObject()->SetActive(false);
    p->resultPaperController = c;
    go->SetActive(false);
    return p;
}

// Uses the taller 760 paper to fit the picture and the name below it. The icon spans 170 down to
// -90 and the name starts at -110, so the two do not touch. Both start empty because they depend
// on the ingredient being shown.
NewIngredientPopup* BuildNewIngredientPopup(Transform* parent) {
    GameObject* go = PopupRoot("NewIngredientPopup", parent);
    auto* p = go->AddComponent<NewIngredientPopup>();
    p->smallPaperController = SmallPaper(go->transform(), 760);
    Transform* paper = p->smallPaperController->transform();
    p->ingredientIcon = Picture("Icon", paper, "", {0, 40}, {260, 260});
    // Ingredient art need not be square; this fits it inside the 260 box without stretching.
    p->ingredientIcon->preserveAspect = true;
    p->ingredientTitle = Body(paper, "", 56, kInk, {0, -150}, {700, 80});
    go->SetActive(false);
    return p;
}

// Besides the layout, this loads the pictures for each location in advance, so the popup can pick
// them by location index when it is shown.
FailPopup* BuildFailPopup(Transform* parent) {
    GameObject* go = PopupRoot("FailPopup", parent);
    auto* p = go->AddComponent<FailPopup>();
    // The place's picture, then why the fight was lost and what comes next, then what it paid.
    // Between the paper's ruled lines (+175, 0, -175): the place and why, then what it paid.
    p->smallPaperController = SmallPaper(go->transform(), 700);
    Transform* paper = p->smallPaperController->transform();
    p->locationImage = Picture("Location", paper, "", {-305, 92}, {130, 130});
    p->locationImage->preserveAspect = true;
    // Created after the location picture and overlapping its lower right corner: the location
    // covers -370 to -240 across, this one starts at -295. Creating it earlier would put it
    // behind.
    p->ingredientImage = Picture("Ingredient", paper, "", {-255, 52}, {80, 80});
    p->ingredientImage->preserveAspect = true;
    p->message = Body(paper, "", 36, kInk, {80, 88}, {620, 156});
    p->message->bestFit = true;
    p->softCurrency = Counter(paper, "ui/icon_coin", {-130, -88}, 280, 56);
    p->hardCurrency = Counter(paper, "ui/icon_gem", {170, -88}, 220, 56);
    for (CounterLabel* counter : {p->softCurrency, p->hardCurrency}) {
        counter->prefixString = "+";
        TextEffects fx;
        fx.displayFace = true;
        counter->text->color = kInk;
        counter->text->SetEffects(fx);
    }
    // Both lists get exactly one entry per location, so index i means location i in each. The
    // first ingredient's picture represents the location. A location with no ingredient names
    // still pushes an entry; skipping it would shift the ingredient pictures of the locations
    // after it.
    for (int i = 0; i < Account::LOCATION_COUNT; ++i) {
        p->locationSprites.push_back(Sprite::FromArt("map/map_sky_" + std::to_string(i)));
        const auto names = DataManager::GetIngredientNameList(i);
        p->ingredientSprites.push_back(
            Sprite::FromArt("ingredients/" + (names.empty() ? std::string() : names[0])));
    }
    go->SetActive(false);
    return p;
}

// The back action goes on the resume button, so going back from the pause continues the day and
// does not leave it.
PausePopup* BuildPausePopup(Transform* parent) {
    GameObject* go = PopupRoot("PausePopup", parent);
    auto* p = go->AddComponent<PausePopup>();
    GameObject* paper = Paper("PausePanel", go->transform(), skeletons::paper::kSmallFile, {860, 700});
    auto* c = paper->AddComponent<PausePanelController>();
    Title(paper->transform(), "pause", 84, {0, 240}, {760, 110});
    c->resumeButton = CaptionButton("resume", paper->transform(), {0, 40}, 440);
    c->exitButton = CaptionButton("exit", paper->transform(), {0, -150}, 440);
    c->resumeButton->gameObject()->AddComponent<BackButton>();
    p->pausePanelController = c;
    go->SetActive(false);
    return p;
}

// The settings' rows: the title on the left, the control from kControlLeft on. Their texts are
// ink on the paper, beside the control, never under its knob.
constexpr float kTitleX = -300, kControlLeft = -150, kControlRight = 410;

// The title box is 280 wide and centred at -300, so it ends at -160, ten units before the controls
// begin at -150. The text starts empty and is filled through the slider's titleText, except for
// the accessibility link, which is localized directly.
Text* SettingTitle(Transform* page, float y) {
    return Body(page, "", 46, kInk, {kTitleX, y}, {280, 70}, TextAnchor::MiddleLeft);
}

// A volume: a slider with its percentage beside it.
SimpleSlider* SettingSlider(Transform* page, float y) {
    // What is left of the row after the value box and a gap of 20: 410 + 150 - 130 - 20 = 410. The
    // track then spans -150 to 260 and the percentage 280 to 410, ending flush with the right
    // edge.
    constexpr float kValueWidth = 130, width = kControlRight - kControlLeft - kValueWidth - 20;
    GameObject* go = Box("Slider", page, {0.5f, 0.5f}, {kControlLeft + width / 2, y}, {width, 54});
    auto* s = go->AddComponent<SimpleSlider>();
    s->type = SimpleSlider::Type::Percent;
    SliderParts::Look look;
    look.trackTakesTaps = true;
    SliderParts::Build(s, look);
    s->titleText = SettingTitle(page, y);
    s->statusText = Body(page, "", 40, kInk, {kControlRight - kValueWidth / 2, y}, {kValueWidth, 60},
                         TextAnchor::MiddleRight);
    return s;
}

// On or off: a switch with its state beside it.
SimpleSlider* SettingSwitch(Transform* page, float y) {
    constexpr float width = 170;
    GameObject* go = Box("Switch", page, {0.5f, 0.5f}, {kControlLeft + width / 2, y}, {width, 64});
    auto* s = go->AddComponent<SimpleSlider>();
    s->titleText = SettingTitle(page, y);
    ChoiceParts::BuildSwitch(s,
                             Body(page, "", 40, kInk, {0, 0}, {kControlRight - kControlLeft - width - 30, 60},
                                  TextAnchor::MiddleLeft));
    return s;
}

// One of a few: a segment per state.
SimpleSlider* SettingChoice(Transform* page, float y, const std::vector<std::string>& states) {
    constexpr float width = 440;
    GameObject* go = Box("Choice", page, {0.5f, 0.5f}, {kControlLeft + width / 2, y}, {width, 76});
    auto* s = go->AddComponent<SimpleSlider>();
    s->titleText = SettingTitle(page, y);
    ChoiceParts::BuildSegments(s, states, 34);
    // The chosen state's name is kept as the status like every setting's (the lit segment shows
    // it, so it is not drawn).
    s->statusText = Body(go->transform(), "", 36, kInk, {0, 0}, {width, 60});
    s->statusText->gameObject()->SetActive(false);
    return s;
}

// Builds four layers inside one paper: the general page, the close button, the accessibility page
// and the credits sheet. They are created in that order, and later ones draw over earlier ones, so
// moving a block can bury a page under the button it should cover.
SettingsPopup* BuildSettingsPopup(Transform* parent) {
    GameObject* go = PopupRoot("SettingsPopup", parent);
    auto* p = go->AddComponent<SettingsPopup>();
    GameObject* paper = Paper("SettingsPaper", go->transform(), skeletons::paper::kLargeFile, {960, 1400});
    Transform* paperTransform = paper->transform();
    auto* c = paper->AddComponent<SettingsPaperController>();
    c->titleText = Title(paperTransform, "", 90, {0, 560}, {800, 120});
    // The general page: every row of it lives in one object, so another page can stand beside it.
    GameObject* general = Stretch("GeneralPage", paperTransform);
    Transform* pt = general->transform();
    // Rows stand 160 units apart, from 410 down to -70, with the language row at -240. A new row
    // needs the ones below it shifted, since nothing lays them out automatically.
    c->musicSlider = SettingSlider(pt, 410);
    c->soundsSlider = SettingSlider(pt, 250);
    c->hapticsSlider = SettingSwitch(pt, 90);
    c->graphicsSlider = SettingChoice(pt, -70, {"low", "medium", "high"});

    GameObject* langGo = Box("LanguagePanel", pt, {0.5f, 0.5f}, {0, -240}, {800, 130});
    auto* lang = langGo->AddComponent<LanguagePanel>();
    Text* langTitle =
        Body(langGo->transform(), "", 46, kInk, {kTitleX, 0}, {280, 70}, TextAnchor::MiddleLeft);
    Text* langName = Title(langGo->transform(), "", 52, {120, 0}, {360, 80}, kInk);
    // Title applies its own display styling; default effects replace it so the language name reads
    // as plain ink, like the other rows.
    langName->SetEffects(TextEffects{});
    lang->titleText = LabelHandle(*langTitle);
    lang->languageText = LabelHandle(*langName);
    AnimatedButton* left = RoundButton("arrow_left", langGo->transform(), {0.5f, 0.5f}, {-100, 0}, 110);
    AnimatedButton* right = RoundButton("arrow_right", langGo->transform(), {0.5f, 0.5f}, {340, 0}, 110);
    // The arrows pass a step, -1 for the previous language and +1 for the next. The captured panel
    // sits on the buttons' parent object, so it lives as long as they do.
    left->ButtonPressed.Add(lang, [lang] { lang->OnLanguageButtonPressed(-1); });
    right->ButtonPressed.Add(lang, [lang] { lang->OnLanguageButtonPressed(+1); });
    c->languagePanel = lang;

    // The last row leads to the Accessibility page: a link the width of the rows, under the
    // ruled line, above the two buttons.
    GameObject* accessibilityGo =
        Box("accessibilityButton", pt, {0.5f, 0.5f}, {(kTitleX - 140 + kControlRight) / 2, -430},
            {kControlRight - (kTitleX - 140), 84});
    // The link's box runs from the titles' left edge, -300 - 140 = -440, to the controls' right
    // edge at 410: 850 wide, centred at -15.
    auto* accessibility = accessibilityGo->AddComponent<TextButton>();
    accessibility->text = SettingTitle(pt, 0);
    Localize(accessibility->text, "accessibility");
    ChoiceParts::BuildLink(accessibility, accessibility->text);

    c->achievementsButton = CaptionButton("", pt, {-220, -570}, 380);
    // The cast is unchecked and relies on CaptionButton creating a TextButton. If that helper ever
    // returns another kind of button, this line and the one for the credits must change with it.
    c->achievementsText = static_cast<TextButton*>(c->achievementsButton)->text;
    c->creditsButton = CaptionButton("", pt, {220, -570}, 380);
    c->creditsText = static_cast<TextButton*>(c->creditsButton)->text;
    // A child of the paper and not of the general page, so hiding that page does not hide the way
    // out.
    c->closeButton = RoundButton("close", paperTransform, {0.5f, 0.5f}, {400, 620}, 150);
    c->closeButton->gameObject()->AddComponent<BackButton>();
    // A page of its own beside the general one, over all of it and the paper's close button.
    AccessibilityPageController* accessibilityPage = BuildAccessibilityPage(paperTransform);
    accessibility->ButtonPressed.Add(accessibilityPage, [accessibilityPage] { accessibilityPage->Show(); });

    // Created last so that it covers the whole paper, close button included. It stays inactive
    // until the credits are opened.
    GameObject* credits = Box("Credits", paperTransform, {0.5f, 0.5f}, {0, 0}, {900, 1300});
    Picture(credits, "ui/paper_large");
    // A group on the sheet lets its background, text and cross fade together through a single
    // alpha.
    c->creditsRoot = credits->AddComponent<CanvasGroup>();
    c->creditsBody = Body(credits->transform(), "", 46, kInk, {0, 0}, {760, 1000});
    auto* tapToClose = credits->AddComponent<Button>();
    // The sheet itself is the button here, so the usual press tint would colour the entire page.
    tapToClose->transition = Selectable::Transition::None;
    // A button is only hit through a graphic that takes raycasts; without this, taps on the sheet
    // would not reach the listener below.
    credits->GetComponent<Image>()->raycastTarget = true;
    tapToClose->onClick.AddListener([c] { c->OnCreditsPressed(); });
    credits->AddComponent<BackButton>();
    // Its own way out in the corner, beside tapping the sheet: a plain button whose glow
    // breathes and turns while the plain-button idle animation is on. It stands exactly over the
    // paper's own close button, so one cross shows, not one peeking out behind the other.
    GameObject* close = Box("Close", credits->transform(), {1, 1}, {400 - 450, 620 - 650}, {150, 150});
    auto* closeButton = close->AddComponent<PlainButton>();
    // Created before the icon so it stays behind it. At 230 against 150 it shows 40 units beyond
    // the icon on each side.
    closeButton->back = Picture("Glow", close->transform(), "ui/sunshine", {0, 0}, {230, 230});
    closeButton->back->color = Color{1, 0.6f, 0.25f, 0.9f};  // warm, to read on the cream paper
    closeButton->icon = Picture("Icon", close->transform(), "ui/button_round_close", {0, 0}, {150, 150});
    closeButton->icon->raycastTarget = true;
    closeButton->targetGraphic = closeButton->icon;
    closeButton->transition = Selectable::Transition::None;
    closeButton->onClick.AddListener([c] { c->OnCreditsPressed(); });
    credits->SetActive(false);
    p->settingsPaperController = c;
    go->SetActive(false);
    return p;
}

// The star is a child of the rate button, so it moves with the button, while AlignToText places it
// relative to the word, whose length changes with the language.
RatePopup* BuildRatePopup(Transform* parent) {
    GameObject* go = PopupRoot("RatePopup", parent);
    auto* p = go->AddComponent<RatePopup>();
    GameObject* paper = Paper("RatePaper", go->transform(), skeletons::paper::kSmallFile, {860, 760});
    Transform* pt = paper->transform();
    auto* c = paper->AddComponent<RatePaperController>();
    c->titleText = Title(pt, "", 60, {0, 260}, {680, 110});
    c->descriptionText = Body(pt, "", 40, kInk, {0, 30}, {720, 330});
    c->descriptionText->bestFit = true;
    c->rateButton = CaptionButton("rate", pt, {0, -250}, 420);
    c->closeButton = RoundButton("close", pt, {0.5f, 0.5f}, {360, 330}, 130);
    c->closeButton->gameObject()->AddComponent<BackButton>();
    GameObject* heart = Box("Star", c->rateButton->transform(), {0.5f, 0.5f}, {0, 6}, {70, 70});
    Picture(heart, "ui/icon_experience");
    // The word and its star together are centred on the button: the word a little left, in a
    // box that leaves the star room, the star 20 units past its end.
    RectTransform* word = c->rateButton->text->rectTransform();
    // Centred at -40 and 300 wide, the word's box spans -190 to 110. A word that fills it puts the
    // star from 130 to 200, still inside the button's right edge at 210.
    word->SetSize({300, 120});
    word->SetAnchoredPosition({-40, 6});
    auto* align = heart->AddComponent<AlignToText>();
    align->text = c->rateButton->text;
    // The gap of 20 plus 35, half the star's width, because the offset is to the star's centre. A
    // different star size changes the second number.
    align->offset = 20 + 35;
    c->alignToText = align;
    p->ratePaperController = c;
    go->SetActive(false);
    return p;
}

// One sheet serves all tutorial pages: title, video, text and page number start empty and are
// filled through the controller, with the arrows below to turn the pages.
TutorialPopup* BuildTutorialPopup(Transform* parent) {
    GameObject* go = PopupRoot("TutorialPopup", parent);
    auto* p = go->AddComponent<TutorialPopup>();
    GameObject* paper = Paper("TutorialPaper", go->transform(), skeletons::paper::kTutorialFile, {960, 1500});
    Transform* pt = paper->transform();
    auto* c = paper->AddComponent<TutorialPaperController>();
    c->titleText = Title(pt, "", 76, {0, 600}, {800, 110}, kInk);
    c->titleText->SetEffects(TextEffects{});
    GameObject* video = Box("Video", pt, {0.5f, 0.5f}, {0, 160}, {720, 720});
    auto* raw = video->AddComponent<RawImage>();
    raw->raycastTarget = false;
    auto* surface = video->AddComponent<VideoSurface>();
    // The surface plays into the raw image on the same object, so the image must be assigned
    // before a clip is started.
    surface->targetImage = raw;
    c->tutorialVideoPlayer = surface;
    // A cream sheet, opaque and exactly as large as the video, drawn over it as its child. While
    // it is visible it hides whatever the video image holds, such as an empty or old frame.
    c->videoForegroundFiller = Picture("Filler", video->transform(), "", {0, 0}, {720, 720});
    c->videoForegroundFiller->color = Color{0.96f, 0.90f, 0.78f, 1};
    c->tutorialText = Body(pt, "", 44, kInk, {0, -370}, {780, 260});
    c->pageText = Title(pt, "", 50, {0, -560}, {300, 70});
    c->arrowLeft = RoundButton("arrow_left", pt, {0.5f, 0.5f}, {-300, -560}, 130);
    c->arrowRight = RoundButton("arrow_right", pt, {0.5f, 0.5f}, {300, -560}, 130);
    c->closeButton = RoundButton("close", pt, {0.5f, 0.5f}, {400, 680}, 150);
    c->closeButton->gameObject()->AddComponent<BackButton>();
    // Fills in the names tutorial_0.mp4 to tutorial_7.mp4, with the list index equal to the number
    // in the name. Adding a clip means raising the bound as well as supplying the file.
    for (int i = 0; i < 8; ++i) c->videoClips.push_back("tutorial_" + std::to_string(i) + ".mp4");
    p->tutorialPaperController = c;
    go->SetActive(false);
    return p;
}

// Creates six skeletons, left side first and top to bottom on each side, so list entries 0 to 2
// are on the left and 3 to 5 on the right.
TrumpetAnimation* BuildTrumpets(Transform* parent) {
    GameObject* go = PopupRoot("Trumpets", parent);
    auto* t = go->AddComponent<TrumpetAnimation>();
    // A fan on each side of the paper's top, rows apart so no trumpet covers another, the
    // highest below the account's counters; the bells tilt up, level and down.
    const float ys[] = {650, 510, 370};
    const float xs[] = {400, 440, 420};
    const float tilts[] = {20, 4, -12};
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 3; ++i) {
            // The right side mirrors the left: the sign of both the offset and the tilt flips. The
            // top pair stands at -400 and 400 with tilts of 20 and -20.
            const float x = side == 0 ? -xs[i] : xs[i];
            GameObject* tg = Box("Trumpet", go->transform(), {0.5f, 0.5f}, {x, ys[i]}, {320, 170});
            tg->transform()->SetLocalRotation(side == 0 ? tilts[i] : -tilts[i]);
            auto* sk = tg->AddComponent<InterfaceSkeleton>();
            sk->skeletonName = skeletons::trumpet::kFile;
            sk->raycastTarget = false;
            t->trumpets.push_back(sk);
        }
    go->SetActive(false);
    return t;
}

// Creation order here is drawing order. The backgrounds come first so that they lie behind any
// popup, and the message is built after the other popups so it can appear over them. Reordering
// these calls changes what covers what, even though the assignments to the manager further down
// can stand in any order.
void BuildPopupLayer(Transform* parent) {
    Canvas* canvas = LayerCanvas("PopupCanvas", parent, kPopupCanvasOrder);
    Transform* root = canvas->transform();
    PopupBackground* simple = Background("SimpleBackground", root, "ui/popup_background_simple", 0.75f);
    PopupBackground* royal = Background("RoyalBackground", root, "ui/popup_background_royal", 1.0f);
    ResultPopup* result = BuildResultPopup(root);
    RewardPopup* reward = BuildRewardLike<RewardPopup>(root, "RewardPopup");
    NewLevelPopup* newLevel = BuildRewardLike<NewLevelPopup>(root, "NewLevelPopup");
    // Over the new level's paper, whose top corners the lowest trumpets reach.
    TrumpetAnimation* trumpets = BuildTrumpets(root);
    NewIngredientPopup* newIngredient = BuildNewIngredientPopup(root);
    FailPopup* fail = BuildFailPopup(root);
    PausePopup* pause = BuildPausePopup(root);
    SettingsPopup* settings = BuildSettingsPopup(root);
    RatePopup* rate = BuildRatePopup(root);
    TutorialPopup* tutorial = BuildTutorialPopup(root);
    QuestPopup* quest = BuildQuestPopup(root);
    MessagePopup* message = BuildMessagePopup(root);
    message->gameObject()->SetActive(false);

    // Added only once the popups exist. The manager finds them through these fields, so a new
    // popup has to be assigned here as well as built above.
    auto* m = canvas->gameObject()->AddComponent<PopupManager>();
    m->simpleBackground = simple;
    m->royalBackground = royal;
    m->newIngredientPopup = newIngredient;
    m->newLevelPopup = newLevel;
    m->messagePopup = message;
    m->questPopup = quest;
    m->resultPopup = result;
    m->rewardPopup = reward;
    m->failPopup = fail;
    m->settingsPopup = settings;
    m->tutorialPopup = tutorial;
    m->pausePopup = pause;
    m->ratePopup = rate;
    m->trumpetAnimation = trumpets;
    // These two come after the popups on the same canvas, so the achievement list and the captions
    // draw above them.
    BuildAchievementListPanel(root);
    BuildCaptions(root);
}

}  // namespace

namespace {
// File-level state shared by the two functions below: it is set once the managers object is
// created and tells a repeated call that the layer already stands.
Handle<GameObject> g_managers;
}

// Gives other code the root of the persistent layer. The handle is empty until
// BuildPersistentLayer has run.
GameObject* PersistentManagersObject() { return g_managers.Get(); }

// Can be called more than once: the recorder is installed on each call, since it comes before the
// check, while the objects are built only if the handle is empty.
void BuildPersistentLayer() {
    // Every day played from here on is recorded.
    DayRecorder::Install();
    if (g_managers) return;
    // Stays alive until the function returns, so the objects created below are all built within
    // it. Keep it ahead of the first creation.
    ObjectBuildScope scope;
    GameObject* managers = GameObject::Create("Managers");
    // Stored before the children are built, so code that runs during the build can already reach
    // the object through PersistentManagersObject.
    g_managers = managers;
    // Scene loads destroy ordinary objects. Marking the root is enough, because its children are
    // kept along with it.
    GameObject::DontDestroyOnLoad(managers);
    BuildPopupLayer(managers->transform());
    BuildTransitionOverlay(managers->transform());
    AddLocationManager(managers);
    // Pointer, keyboard and controller input for every screen.
    if (!EventSystem::current()) EventSystem::Create()->transform()->SetParent(managers->transform(), false);
    // The developer panel over every screen: F1, or four quick taps in the top-left corner.
    AddDevPanel(managers);
}

}  // namespace sc
