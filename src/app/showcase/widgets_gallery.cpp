/*
 * Builds one demo scene entirely in code: a camera, a particle glow, a canvas on top of it, and a
 * sheet of paper filled section by section with live widgets. Text loading comes first, then the
 * canvas with its tour component, then the sections, which wire their widgets together by plain
 * pointers. The counter section hands its widgets to the tour directly, while the tapped button
 * and the hand are looked up by object name once the sections exist. From its start the tour
 * drives those widgets with timers, and it leaves the tapping to the user once the pointer has
 * moved.
 */
#include "app/showcase/widgets_gallery.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_builders/ui_kit.h"
#include "localization/localization_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "widgets/check_box.h"
#include "widgets/collectable_particles.h"
#include "widgets/counter_label.h"
#include "widgets/display_text_style.h"
#include "widgets/fast_slider.h"
#include "widgets/fps_display.h"
#include "widgets/hand.h"
#include "widgets/nested_scroll_view.h"
#include "widgets/object_mover.h"
#include "widgets/plain_button.h"
#include "widgets/progress_bar.h"
#include "widgets/pulse_scaler.h"
#include "widgets/screenshot_handler.h"
#include "widgets/scroll_snap_rect.h"
#include "widgets/simple_slider.h"
#include "widgets/slider_parts.h"
#include "widgets/tab_buttons_controller.h"
#include "widgets/temp_label.h"
#include "widgets/text_button.h"
#include "widgets/ui_sunshine_effect.h"
#include "widgets/widget_skeleton_names.h"

namespace sc {

namespace {

using ui::kInk;
using ui::kPaper;
using ui::Rt;

// Sizes and places a new child object, then writes the text on it. The Text is returned because
// callers go on to turn off wrapping, restyle it or hand it to a widget.
Text* Label(Transform* parent, const std::string& s, float size, Color c, Vector2 pos, Vector2 box,
            TextAnchor a = TextAnchor::MiddleCenter) {
    GameObject* go = CreateUIObject("Label", parent);
    Rt(go)->SetSize(box);
    Rt(go)->SetAnchoredPosition(pos);
    return ui::Write(go, s, size, c, a);
}

// A label in the display style. Wrapping is off, so a string wider than its box stays on one line
// instead of breaking.
Text* Title(Transform* parent, const std::string& s, float size, Vector2 pos, Vector2 box,
            Color c = Color::white()) {
    Text* t = Label(parent, s, size, c, pos, box);
    t->wrap = false;
    DisplayTextStyle::Apply(t);
    return t;
}

// A section heading on the paper.
void Heading(Transform* parent, const std::string& s, Vector2 pos) {
    Text* t = Label(parent, s, 38, kInk, pos, {900, 50}, TextAnchor::MiddleLeft);
    t->wrap = false;
}

// Keeps the gallery moving when nobody touches it: the counter rolls, the badge pops, the
// bar fills, coins fly to the purse and the hand taps the button.
class GalleryTour : public Behaviour {
public:
    // The scene builder sets these after adding the component. A null widget is skipped by the
    // code that drives it, so a partly filled tour still runs. The bar must be set before Start,
    // because FillBar gives up at once without it and nothing calls it again.
    CounterLabel* counter = nullptr;
    TempLabel* badge = nullptr;
    ProgressBar* bar = nullptr;
    CollectableParticles* coins = nullptr;
    Hand* hand = nullptr;
    InterfaceSkeleton* handSkeleton = nullptr;
    AnimatedButton* tapped = nullptr;
    RectTransform* canvas = nullptr;

protected:
    // Each widget gets its own named timer with a different first delay and period, so the effects
    // overlap instead of all firing on the same beat.
    void Start() override {
        Timers::Repeat(this, "counter", 0.3f, 3.0f, [this] {
            if (counter) counter->UpdateValue(counter->value() + 250, 0, 2.0f);
        });
        Timers::Repeat(this, "badge", 0.6f, 2.5f, [this] {
            if (!badge) return;
            ++_combo;
            // The count is raised before use, so the first badge reads x1, and the flag is true on
            // each fourth one: x4, x8, x12.
            badge->OnComboRateUpdated("x" + std::to_string(_combo), _combo % 4 == 0);
        });
        Timers::Repeat(this, "coins", 1.0f, 4.5f, [this] {
            // A burst still in flight is left to finish; this beat is skipped and the next one
            // tries again.
            if (coins && !coins->isPlaying()) coins->Play(25, nullptr);
        });
        Timers::Repeat(this, "tap", 1.2f, 2.2f, [this] {
            // The flag is never cleared, so one pointer movement ends the automatic taps for the
            // rest of this tour. The timer keeps running but does nothing.
            if (_pointerMoved || !tapped) return;
            if (handSkeleton && handSkeleton->state()) {
                // The click animation is optional: without a skeleton the button is still pressed.
                // At 1.5 times speed, the 0.15 s wait before the press covers about 0.225 s of the
                // clip, so the finger is already on its way down when the button reacts.
                auto e = handSkeleton->state()->SetAnimation(0, skeletons::hand::kAnimClick, false);
                if (e) e->timeScale = 1.5f;
            }
            // The delayed call may run after the button is destroyed, so it holds a handle and
            // checks it instead of keeping the raw pointer.
            Handle<AnimatedButton> b(tapped);
            Tweens::DelayedCall(0.15f, [b] {
                if (AnimatedButton* button = b.Get()) button->OnSubmit();
            });
        });
        FillBar();
    }
    void Update() override {
        // Once the player moves the pointer, the hand follows it instead.
        if (!_pointerMoved && (Input::PointerX() != 0 || Input::PointerY() != 0)) {
            // This is a one-way switch. A pointer reported at exactly (0, 0) counts as not yet
            // moved. The hand has no canvas from the tour until this moment, so it stays where it
            // was built.
            _pointerMoved = true;
            if (hand) hand->canvas = canvas;
        }
    }
    // The timer callbacks capture a raw this, so they must be cancelled before the component goes
    // away.
    void OnDisable() override { Timers::CancelAll(this); }

private:
    // One lap of an endless loop: empty the bar, animate it to full, wait 1.6 s, then call itself
    // again. The colour scheme goes back to 0 together with the amount, so that _scheme matches
    // what the bar shows when the next lap starts.
    void FillBar() {
        if (!bar) return;
        _scheme = 0;
        bar->SetColorScheme(0);
        bar->UpdateAmount(0, false);
        Handle<GalleryTour> self(this);
        // The bar holds this callback and may outlive the tour, hence the handle. It is looked up
        // again after the delay because the tour can also disappear during the 1.6 s wait.
        bar->UpdateAmount(1, true, [self] {
            if (GalleryTour* t = self.Get())
                Timers::Delay(
                    1.6f,
                    [self] {
                        if (GalleryTour* t2 = self.Get()) t2->FillBar();
                    },
                    t);
        });
        Timers::Repeat(this, "scheme", 0.1f, 0.1f, [this] {
            // Maps the fill to a scheme index: below 0.4 is 0, from 0.4 up to 0.75 is 1, and the
            // rest is 2. A bar at 0.5 therefore shows scheme 1. The bar needs at least three
            // schemes for this.
            const int s = bar->lastAmount() < 0.4f ? 0 : bar->lastAmount() < 0.75f ? 1 : 2;
            // The check runs ten times a second, but the colours are applied only when the index
            // changes.
            if (s != _scheme) {
                _scheme = s;
                bar->SetColorScheme(s);
            }
        });
    }
    int _combo = 0;
    int _scheme = 0;
    bool _pointerMoved = false;
};

// Owns the gallery's text table while the scene lives.
class GalleryTexts : public Behaviour {
public:
    std::unique_ptr<LocalizationManager> texts;
};

// The page dots follow the shown page (the paged view leaves its markers alone).
class PageDots : public Behaviour {
public:
    ScrollSnapRect* view = nullptr;
    // Entry i stands for page i, so the dots must be added in page order.
    std::vector<Image*> dots;

protected:
    void OnEnable() override {
        if (view) view->PageChanged.Add(this, [this](int page) { Show(page); });
    }
    void OnDisable() override {
        if (view && Object::IsAlive(view->GetInstanceID())) view->PageChanged.Remove(this);
    }

private:
    // Repaints every dot, so no record of the previous page is needed. A page number outside the
    // list leaves all of them unselected.
    void Show(int page) {
        for (size_t i = 0; i < dots.size(); ++i)
            dots[i]->sprite =
                Sprite::FromArt(static_cast<int>(i) == page ? "ui/page_dot_selected" : "ui/page_dot");
    }
};

// Positions are measured from the centre of the paper, which is 1580 high. Its top edge is at 790,
// so the heading at 740 sits 50 below it.
void BuildButtons(Transform* paper) {
    Heading(paper, "Buttons", {0, 740});
    // A text button on its skeleton, with a label in the display face.
    GameObject* tb = ui::Box("TextButton", paper, {0.5f, 0.5f}, {-250, 630}, {440, 150});
    // The scale shrinks the skeleton and the label together: the 440 x 150 box shows at about 343
    // x 117.
    tb->transform()->SetLocalScale({0.78f, 0.78f, 1});
    ui::ButtonSkeleton(tb, skeletons::text_button::kFile);
    auto* textButton = tb->AddComponent<TextButton>();
    textButton->text = Title(tb->transform(), "Cook!", 64, {0, 6}, {400, 120});
    // The count is shared with the listener, so it outlives this function and lasts as long as the
    // listener does. The first press reads "Cooked 1".
    auto presses = std::make_shared<int>(0);
    textButton->ButtonPressed.Add(
        [textButton, presses] { textButton->SetText("Cooked " + std::to_string(++*presses)); });

    // A round button that repeats while held.
    GameObject* rb = ui::Box("RoundButton", paper, {0.5f, 0.5f}, {70, 630}, {290, 290});
    rb->transform()->SetLocalScale({0.62f, 0.62f, 1});
    ui::ButtonSkeleton(rb, skeletons::round_button::kFile, "play");
    auto* round = rb->AddComponent<AnimatedButton>();
    round->isPressedModeEnabled = true;

    // A plain button: its back breathes and turns, its icon squashes on a click.
    GameObject* pb = ui::Box("PlainButton", paper, {0.5f, 0.5f}, {310, 630}, {200, 200});
    GameObject* back = ui::Box("Back", pb->transform(), {0.5f, 0.5f}, {0, 0}, {200, 208});
    Image* backImg = ui::TapPicture(back, "ui/button_plain");
    backImg->preserveAspect = true;
    backImg->raycastTarget = false;
    GameObject* icon = ui::Box("Icon", pb->transform(), {0.5f, 0.5f}, {0, 4}, {110, 110});
    Image* iconImg = ui::Picture(icon, "ui/icon_settings");
    // A fully transparent picture on the button's own object takes the taps. The touch area
    // therefore keeps its 200 x 200 size while the back and the icon move and change scale.
    Image* hit = ui::TapPicture(pb, "");
    hit->color = Color{1, 1, 1, 0};
    auto* plain = pb->AddComponent<PlainButton>();
    plain->targetGraphic = iconImg;
    plain->icon = iconImg;
    plain->back = backImg;

    // The hand, pointing at the text button until the pointer moves.
    GameObject* handGo = ui::Box("Hand", paper, {0.5f, 0.5f}, {-150, 560}, {160, 160});
    auto* hand = handGo->AddComponent<Hand>();
    const std::filesystem::path handFile =
        Resources::ContentFolder() / "skeletons" / (std::string(skeletons::hand::kFile) + ".json");
    // The skeleton is added only when its file is there. Without it the hand object still exists,
    // the tour finds no skeleton on it, and the taps go on without the click animation.
    if (std::filesystem::exists(handFile)) {
        auto* sk = handGo->AddComponent<InterfaceSkeleton>();
        sk->skeletonName = skeletons::hand::kFile;
        // The hand lies near the text button and must not catch the taps meant for it.
        sk->raycastTarget = false;
        hand->skeletonGraphic = sk;
    }
}

// Builds the tab strip, the paged view and the page dots, then connects them. Tabs, pages and dots
// are all created in the same order, and that shared index is what links a tab to its page.
void BuildTabs(Transform* paper) {
    Heading(paper, "Tabs and pages", {0, 510});
    GameObject* strip = ui::Box("Tabs", paper, {0.5f, 0.5f}, {0, 435}, {900, 110});
    // Starts at x -290, the centre of the first tab, to match the first page.
    GameObject* plate = ui::Box("SelectedPlate", strip->transform(), {0.5f, 0.5f}, {-290, -40}, {260, 26});
    Image* plateImg = ui::TapPicture(plate, "ui/slider_fill", Image::Type::Sliced, 12);
    plateImg->color = Color{0.96f, 0.62f, 0.25f, 1};
    plateImg->raycastTarget = false;
    auto* controller = strip->AddComponent<TabButtonsController>();
    const char* names[] = {"Burgers", "Pizza", "Sushi"};
    for (int i = 0; i < 3; ++i) {
        // The tab centres are at -290, 0 and 290. Each tab is 260 wide, so 30 is left between
        // neighbours.
        GameObject* tab = ui::Box(std::string("Tab") + names[i], strip->transform(), {0.5f, 0.5f},
                             {-290.0f + 290 * i, 0}, {260, 96});
        ui::TapPicture(tab, "ui/tab");
        auto* tb = tab->AddComponent<TabButton>();
        tb->selectedSprite = Sprite::FromArt("ui/tab_selected");
        Text* t = Label(tab->transform(), names[i], 40, Color::white(), {0, 6}, {240, 80});
        DisplayTextStyle::Apply(t);
        controller->tabButtons.push_back(tb);
    }
    controller->selectedPageBackground = Rt(plate);

    // The paged view: three pages, the last one a vertical list inside the sideways pages.
    GameObject* view = ui::Box("Pages", paper, {0.5f, 0.5f}, {0, 235}, {900, 300});
    Image* viewImg = ui::TapPicture(view, "demo/panel", Image::Type::Sliced, 30);
    viewImg->color = Color{1, 0.93f, 0.80f, 1};
    // PagedView takes this by reference and fills it in; the pages below are created under it.
    GameObject* content = nullptr;
    ScrollSnapRect* snap = ui::PagedView(view, content);
    snap->unselectedPage = Sprite::FromArt("ui/page_dot");
    snap->selectedPage = Sprite::FromArt("ui/page_dot_selected");
    const char* pictures[] = {"ui/icon_coin", "ui/icon_gem", "ui/icon_combo"};
    const char* lines[] = {"Stack the burger", "Bake the pizza", "Roll the sushi"};
    for (int i = 0; i < 3; ++i) {
        GameObject* page = CreateUIObject("Page" + std::to_string(i), content->transform());
        // Each page has the size of the view, so exactly one fills it at a time.
        Rt(page)->SetSize({900, 300});
        // The first two pages are a picture with a line of text; the third falls through to the
        // list.
        if (i < 2) {
            GameObject* pic = ui::Box("Picture", page->transform(), {0.5f, 0.5f}, {-260, 0}, {160, 160});
            ui::Picture(pic, pictures[i]);
            pic->AddComponent<PulseScaler>();
            Text* t = Label(page->transform(), lines[i], 56, kInk, {110, 0}, {560, 120});
            t->wrap = false;
            continue;
        }
        // A list that scrolls up and down; sideways drags still turn the pages.
        GameObject* list = ui::Box("List", page->transform(), {0.5f, 0.5f}, {0, 0}, {820, 260});
        Image* listImg = ui::TapPicture(list, "");
        listImg->color = Color{1, 1, 1, 0.35f};
        // Clips the rows to the list's 260 height; without it they would draw over the rest of the
        // paper.
        list->AddComponent<RectMask2D>();
        GameObject* rows = CreateUIObject("Rows", list->transform());
        // The rows hang from the top edge and stretch to the list's width, so the content grows
        // downwards. Eight rows of 70 make 560 in a 260 window, which leaves 300 to scroll.
        Rt(rows)->SetAnchors({0, 1}, {1, 1});
        Rt(rows)->SetPivot({0.5f, 1});
        Rt(rows)->SetSizeDelta({0, 8 * 70});
        Rt(rows)->SetAnchoredPosition({0, 0});
        for (int r = 0; r < 8; ++r) {
            Text* t = Label(rows->transform(), std::to_string(r + 1) + ". " + lines[2] + " roll", 40, kInk,
                            {0, -35.0f - 70 * r}, {760, 64}, TextAnchor::MiddleLeft);
            t->wrap = false;
            // Label placed the row by its earlier anchors. Moving them to the top edge changes
            // what the position is measured from, so it is set again: row 0 is centred at -35 and
            // row 7 at -525, which ends at 560.
            Rt(t->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
            Rt(t->gameObject())->SetAnchoredPosition({0, -35.0f - 70 * r});
        }
        auto* nested = list->AddComponent<NestedScrollView>();
        nested->content = Rt(rows);
        nested->horizontal = false;
        nested->vertical = true;
    }
    controller->scrollSnapRect = snap;
    controller->tabTitles = {"", "", ""};

    GameObject* dots = ui::Box("PageDots", paper, {0.5f, 0.5f}, {0, 55}, {200, 40});
    snap->pageSelectionIcons = dots;
    auto* pageDots = dots->AddComponent<PageDots>();
    pageDots->view = snap;
    for (int i = 0; i < 3; ++i) {
        GameObject* d = ui::Box("Dot", dots->transform(), {0.5f, 0.5f}, {-50.0f + 50 * i, 0}, {34, 34});
        // PageDots repaints only when the page changes, so the first dot has to start out
        // selected.
        pageDots->dots.push_back(ui::TapPicture(d, i == 0 ? "ui/page_dot_selected" : "ui/page_dot"));
    }
}

void BuildChecksAndSliders(Transform* paper) {
    Heading(paper, "Check boxes and sliders", {0, -10});
    const CheckBox::State states[] = {CheckBox::State::Checked, CheckBox::State::Unchecked,
                                      CheckBox::State::SemiChecked};
    const char* names[] = {"Cheese", "Onion", "Sauces"};
    for (int i = 0; i < 3; ++i) {
        // Boxes repeat every 300. The first one ends at x -280 and its label begins at -275, so a
        // new size for either must keep that small gap.
        GameObject* box =
            ui::Box(std::string("Check") + names[i], paper, {0.5f, 0.5f}, {-330.0f + 300 * i, -90}, {100, 100});
        ui::TapPicture(box, "ui/checkbox_box");
        GameObject* mark = ui::Box("Mark", box->transform(), {0.5f, 0.5f}, {8, 6}, {120, 110});
        Image* markImg = ui::Picture(mark, "");
        auto* cb = box->AddComponent<CheckBox>();
        cb->mark = markImg;
        cb->checkedMark = Sprite::FromArt("ui/checkbox_checked");
        cb->semiCheckedMark = Sprite::FromArt("ui/checkbox_semi_checked");
        // Hide the mark before setting the state. Done afterwards, this would blank the checked
        // and half-checked boxes too.
        markImg->visible = false;
        cb->SetState(states[i], false);
        Text* t =
            Label(paper, names[i], 40, kInk, {-190.0f + 300 * i, -90}, {170, 60}, TextAnchor::MiddleLeft);
        t->wrap = false;
    }

    // Shared by both slider classes, hence the auto parameter. It places the slider, builds its
    // parts and returns the title, which the caller may store or ignore. The slider spans x -190
    // to 370 and the title -430 to -230, so they stay 40 apart.
    auto slider = [&](const std::string& name, float y, auto* s) {
        GameObject* go = s->gameObject();
        Rt(go)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        Rt(go)->SetSize({560, 54});
        Rt(go)->SetAnchoredPosition({90, y});
        SliderParts::Look look;
        look.trackTakesTaps = true;
        SliderParts::Build(s, look);
        Text* title = Label(paper, name, 40, kInk, {-330, y}, {200, 60}, TextAnchor::MiddleLeft);
        title->wrap = false;
        return title;
    };
    GameObject* a = CreateUIObject("SoundsSlider", paper);
    auto* sounds = a->AddComponent<SimpleSlider>();
    sounds->titleText = slider("Sounds", -195, sounds);
    sounds->statusText = Label(a->transform(), "", 34, Color::white(), {0, 0}, {200, 50});
    DisplayTextStyle::Apply(sounds->statusText);
    // The value is set last, once the parts, the title and the status text are all in place to
    // show it.
    sounds->SetValue(0.7f);

    GameObject* b = CreateUIObject("HapticsSlider", paper);
    auto* haptics = b->AddComponent<SimpleSlider>();
    haptics->type = SimpleSlider::Type::State;
    haptics->titleText = slider("Haptics", -285, haptics);
    haptics->statusText = Label(b->transform(), "", 34, Color::white(), {0, 0}, {200, 50});
    DisplayTextStyle::Apply(haptics->statusText);
    haptics->SetValue(1);

    GameObject* c = CreateUIObject("SpeedSlider", paper);
    auto* speed = c->AddComponent<FastSlider>();
    speed->isRounded = false;
    // The range is set before the value. Rounding is off because useful speeds such as 0.25 lie
    // between whole numbers.
    speed->minValue = 0.25f;
    speed->maxValue = 2;
    // The time scale is global, so this changes the pace of whatever runs on scaled time, not just
    // this page. The lower limit of 0.25 means the slider cannot bring the scene to a stop.
    speed->onApply = [](double scale) { Time::SetTimeScale(static_cast<float>(scale)); };
    slider("Speed", -375, speed);
    speed->valueText = Label(c->transform(), "", 34, Color::white(), {0, 0}, {200, 50});
    DisplayTextStyle::Apply(speed->valueText);
    speed->SetValue(1);
    speed->SetText(1);
}

// Fills the bottom section and gives the tour the counter, badge, bar and coins it will drive. The
// canvas is passed as well because the purse belongs to the screen corner, not to the paper.
void BuildCounters(Transform* paper, Transform* canvas, GalleryTour* tour) {
    Heading(paper, "Counters, badges and bars", {0, -465});
    // A rolling counter with its coin.
    GameObject* counterGo = ui::Box("Counter", paper, {0.5f, 0.5f}, {-250, -550}, {300, 90});
    GameObject* coin = ui::Box("Coin", counterGo->transform(), {0.5f, 0.5f}, {-110, 0}, {90, 90});
    ui::Picture(coin, "ui/icon_coin");
    auto* counter = counterGo->AddComponent<CounterLabel>();
    counter->text = Title(counterGo->transform(), "0", 64, {40, 0}, {220, 90});
    // Title centres by default. Aligned left, the number keeps its start beside the coin and grows
    // to the right as it gains digits.
    counter->text->alignment = TextAnchor::MiddleLeft;
    counter->icon = coin->transform();
    counter->SetValue(0);
    tour->counter = counter;

    // A combo badge that pops in and fades.
    GameObject* badgeGo = ui::Box("Badge", paper, {0.5f, 0.5f}, {250, -550}, {260, 100});
    // The group is on the outer object and so covers the whole badge, while the root below it
    // holds the visible pieces and can be animated separately.
    auto* group = badgeGo->AddComponent<CanvasGroup>();
    GameObject* root = ui::Box("Root", badgeGo->transform(), {0.5f, 0.5f}, {0, 0}, {260, 100});
    GameObject* back = ui::Box("Back", root->transform(), {0.5f, 0.5f}, {0, 0}, {260, 100});
    Image* backImg = ui::TapPicture(back, "ui/slider_fill", Image::Type::Sliced, 24);
    backImg->color = Color{0.98f, 0.78f, 0.35f, 1};
    GameObject* flame = ui::Box("Flame", root->transform(), {0.5f, 0.5f}, {-80, 4}, {80, 80});
    Image* flameImg = ui::TapPicture(flame, "ui/icon_combo");
    auto* badge = badgeGo->AddComponent<TempLabel>();
    badge->canvasGroup = group;
    badge->root = root->transform();
    badge->comboBack = backImg;
    badge->icon = flameImg;
    badge->comboNumber = Title(root->transform(), "x1", 56, {30, 2}, {160, 90});
    // Shorter than the tour's 2.5 s badge period, so a badge begins to fade before the next one
    // pops.
    badge->fadeOutDelay = 1.2f;
    tour->badge = badge;

    // The progress bar with its sparkles and three colour schemes.
    GameObject* barGo = ui::Box("ProgressBar", paper, {0.5f, 0.5f}, {0, -690}, {620, 80});
    ui::Picture(barGo, "ui/progress_bar_frame", Image::Type::Sliced, 40);
    GameObject* fill = ui::Box("Fill", barGo->transform(), {0.5f, 0.5f}, {0, 0}, {580, 48});
    Image* fillImg = ui::TapPicture(fill, "ui/progress_bar_fill");
    // A filled image is cut off at the current amount instead of being squeezed, so its art keeps
    // its proportions.
    fillImg->type = Image::Type::Filled;
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    fillImg->fillOrigin = 0;
    fillImg->raycastTarget = false;
    // The fill is 580 wide and centred, so its left end is at -290. The edge picture and the
    // sparkles both start there, at the empty end of the bar.
    GameObject* edge = ui::Box("Edge", barGo->transform(), {0.5f, 0.5f}, {-290, 0}, {48, 56});
    Image* edgeImg = ui::Picture(edge, "ui/progress_bar_edge");
    ProgressBarParticles* barParticles = ui::BarSparkles(barGo->transform(), {-290, 0});
    barParticles->particles->main().startColor = {1, 0.97f, 0.7f, 1};
    auto* bar = barGo->AddComponent<ProgressBar>();
    bar->filler = fillImg;
    bar->edge = edgeImg;
    bar->minAmount = 0.05f;
    bar->progressBarParticles = barParticles;
    bar->text = Title(barGo->transform(), "Level 3", 40, {0, 60}, {300, 60});
    // The order matters: GalleryTour picks these by index as the bar fills, green first, then
    // orange, then red.
    bar->colorSchemes = {{{}, {}, Color{0.45f, 0.80f, 0.30f, 1}, Color::white()},
                         {{}, {}, Color{0.98f, 0.70f, 0.20f, 1}, Color::white()},
                         {{}, {}, Color{0.92f, 0.32f, 0.26f, 1}, Color::white()}};
    tour->bar = bar;

    // The purse in the top corner and the coins that fly to it.
    GameObject* purse = ui::Box("Purse", canvas, {1, 1}, {-190, -80}, {260, 90});
    GameObject* purseBack = ui::Box("Back", purse->transform(), {0.5f, 0.5f}, {0, 0}, {280, 96});
    ui::Picture(purseBack, "ui/slider_track", Image::Type::Sliced, 24);
    GameObject* purseCoin = ui::Box("Coin", purse->transform(), {0.5f, 0.5f}, {-110, 0}, {96, 96});
    ui::Picture(purseCoin, "ui/icon_coin");
    auto* purseLabel = purse->AddComponent<CounterLabel>();
    purseLabel->text = Title(purse->transform(), "120", 52, {30, 0}, {180, 80});
    purseLabel->icon = purseCoin->transform();
    purseLabel->SetValue(120);

    // The purse label is the target of the flying coins, so it has to be built before the burst.
    tour->coins = ui::Burst(paper, "ui/icon_coin", purseLabel, {0, -560});
}

}  // namespace

void BuildWidgetsGallery() {
    // The gallery's texts come from the language files like the game's; without the game's
    // manager the scene keeps one of its own for as long as it lives.
    if (GlobalSettings::LANGUAGE_ID < 0) GlobalSettings::LANGUAGE_ID = 0;
    // A manager that already exists is left alone, together with the texts it has loaded.
    if (!LocalizationManager::Instance()) {
        auto* holder = GameObject::Create("GalleryTexts")->AddComponent<GalleryTexts>();
        holder->texts = std::make_unique<LocalizationManager>();
        holder->texts->LoadLocalizedText(GlobalSettings::LANGUAGE_ID);
    }

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color{0.99f, 0.80f, 0.52f, 1};

    // The sunshine behind the title, drawn under the canvas.
    GameObject* sun = GameObject::Create("Sunshine");
    sun->transform()->SetLocalPosition({0, 8.1f, 0});
    GameObject* glow = GameObject::Create("Glow", sun->transform());
    auto* rays = glow->AddComponent<ParticleSystem>();
    // Below the canvas's sorting order of 10, which puts the glow behind the title.
    rays->sortingOrder = 5;
    ParticleSettings& r = rays->main();
    // Four glows a second, each living 3 s, keep about twelve alive at once. They grow to 1.4
    // times their size while fading to nothing, so none vanishes abruptly.
    r.rateOverTime = 4;
    r.startLifetime = 3;
    r.startSpeed = 0.15f;
    r.startSize = {4.5f, 6.5f};
    r.shape = ParticleShape::Circle;
    r.radius = 0.6f;
    r.startColor = {1, 0.98f, 0.75f, 0.55f};
    r.endSizeMultiplier = 1.4f;
    r.endAlphaMultiplier = 0;
    // A fixed seed gives the same glow on every run. It must come before the first Emit to cover
    // those particles as well.
    rays->emitter.Seed(7);
    sun->AddComponent<UISunshineEffect>();
    // The first glow is there at once, not after the first second.
    rays->Emit(3);

    Canvas* canvas = Canvas::Create("Canvas", cam);
    canvas->sortingOrder = 10;
    Transform* root = canvas->transform();
    auto* tour = canvas->gameObject()->AddComponent<GalleryTour>();
    tour->canvas = canvas->rectTransform();

    Title(root, "Widget kitchen", 96, {0, 800}, {900, 140});
    GameObject* mover = ui::Box("Subtitle", root, {0.5f, 0.5f}, {0, 715}, {900, 60});
    Text* sub = ui::Write(mover, "every button, bar and counter of the game", 36, kInk);
    sub->wrap = false;
    mover->AddComponent<ObjectMover>()->deltaY = 6;

    // The paper's top edge is at 660 (-130 plus half of 1580), just under the subtitle, which ends
    // at 685.
    GameObject* paperGo = ui::Box("Paper", root, {0.5f, 0.5f}, {0, -130}, {1000, 1580});
    ui::TapPicture(paperGo, "demo/panel", Image::Type::Sliced, 34)->color = kPaper;
    Transform* paper = paperGo->transform();
    BuildButtons(paper);
    BuildTabs(paper);
    BuildChecksAndSliders(paper);
    BuildCounters(paper, root, tour);

    // These names must match the ones given in BuildButtons. After a rename the lookup finds
    // nothing and the automatic tap stops without an error.
    if (GameObject* tb = GameObject::Find("TextButton")) tour->tapped = tb->GetComponent<AnimatedButton>();
    if (GameObject* hand = GameObject::Find("Hand")) {
        tour->hand = hand->GetComponent<Hand>();
        tour->handSkeleton = hand->GetComponent<InterfaceSkeleton>();
    }

    // The frame rate in the bottom corner.
    GameObject* fps = ui::Box("FPS", root, {0, 1}, {150, -60}, {260, 90});
    // FPSDisplay is given no reference to a label, so the Text is put on the same object and
    // styled first.
    fps->AddComponent<Text>();
    Text* fpsText = fps->GetComponent<Text>();
    fpsText->SetFontSize(28);
    fpsText->color = kInk;
    fpsText->alignment = TextAnchor::MiddleLeft;
    fps->AddComponent<FPSDisplay>();

    // F12 saves what the window shows.
    GameObject::Create("Screenshots")->AddComponent<ScreenshotHandler>();
    // Routes pointer and key input to the widgets; without it the page would only play by itself.
    EventSystem::Create();
}

}  // namespace sc
