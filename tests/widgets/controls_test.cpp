// Check box, sliders, tabs and the developer inputs, driven through the event system.
#include "localization/localization_manager.h"
#include "widget_fixture.h"
#include "widgets/check_box.h"
#include "widgets/fast_slider.h"
#include "widgets/my_input_field.h"
#include "widgets/plain_button.h"
#include "widgets/simple_slider.h"
#include "widgets/tab_buttons_controller.h"
#include "widgets/tab_controller.h"

namespace sc {
namespace {

// Builds each control by hand from boxes, images and texts, with a small set of localized words in
// place for the controls that show text.
class ControlsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The language is a global that outlives the test, so it is chosen before the text manager
        // is created and put back to -1 in TearDown.
        GlobalSettings::LANGUAGE_ID = 0;
        texts = std::make_unique<LocalizationManager>();
        // Keys are lower case and texts capitalised, so a status that showed the bare key instead
        // of its text would fail the comparison.
        texts->localizedText = {{"on", "On"}, {"off", "Off"}, {"low", "Low"}, {"high", "High"}};
    }
    void TearDown() override {
        // The text manager goes first, while the language and the rest of the fixture are still in
        // place.
        texts.reset();
        GlobalSettings::LANGUAGE_ID = -1;
        WidgetTest::TearDown();
    }
    CheckBox* MakeCheckBox(Vector2 pos) {
        GameObject* go = Box("Check", pos, {100, 100});
        go->AddComponent<Image>();
        GameObject* mark = Box("Mark", {0, 0}, {10, 10}, go->transform());
        auto* cb = go->AddComponent<CheckBox>();
        cb->mark = mark->AddComponent<Image>();
        // The mark lies over the middle of the box, where the tests tap. Taking it out of raycasts
        // lets the tap land on the box itself.
        cb->mark->raycastTarget = false;
        cb->checkedMark = Sprite::FromArt("ui/checkbox_checked");
        cb->semiCheckedMark = Sprite::FromArt("ui/checkbox_semi_checked");
        return cb;
    }
    // A 600-unit slider track at the centre with a handle.
    template <class S>
    S* MakeSlider() {
        GameObject* go = Box("Slider", {0, 0}, {600, 60});
        go->AddComponent<Image>();
        GameObject* area = Box("HandleArea", {0, 0}, {600, 60}, go->transform());
        // The handle's area covers the whole track, so a position along the 600 units translates
        // directly into a value from 0 to 1.
        area->transformAs<RectTransform>()->FillParent();
        GameObject* handle = Box("Handle", {0, 0}, {60, 60}, area->transform());
        // Pins the handle to the left edge of its area and stretches it to the area's full height.
        handle->transformAs<RectTransform>()->SetAnchors({0, 0}, {0, 1});
        handle->AddComponent<Image>();
        auto* s = go->AddComponent<S>();
        s->handleRect = handle->transformAs<RectTransform>();
        GameObject* status = Box("Status", {0, 0}, {200, 50}, go->transform());
        // Decided at compile time, so the helper also builds for a slider type that has no
        // statusText member. The status object itself is created either way.
        if constexpr (std::is_same_v<S, SimpleSlider>) s->statusText = status->AddComponent<Text>();
        return s;
    }
    std::unique_ptr<LocalizationManager> texts;
};

// Follows one box from semi-checked to unchecked to checked by taps, then back to unchecked from
// the keyboard. The mark's picture and visibility, the cue and the change event are checked along
// the way.
TEST_F(ControlsTest, CheckBoxClicksMoveBetweenCheckedAndUnchecked) {
    CheckBox* cb = MakeCheckBox({0, 0});
    int changes = 0;
    cb->OnStateChanged.Add([&](CheckBox* c) {
        EXPECT_EQ(c, cb);
        ++changes;
    });
    // Setting the state here is not counted as a change: the counter stands at 2 after the two
    // taps that follow.
    cb->SetState(CheckBox::State::SemiChecked, false);
    EXPECT_TRUE(cb->mark->visible);
    EXPECT_EQ(cb->mark->sprite.artName, "ui/checkbox_semi_checked");
    Tap({0, 0});
    EXPECT_EQ(cb->state, CheckBox::State::Unchecked);
    // The state changes at the tap, but the mark stays until its shrinking is over, so its
    // visibility is checked only after a wait.
    Wait(0.25f);
    EXPECT_FALSE(cb->mark->visible) << "the mark shrinks away, then hides";
    Tap({0, 0});
    EXPECT_EQ(cb->state, CheckBox::State::Checked);
    EXPECT_TRUE(cb->mark->visible);
    EXPECT_EQ(cb->mark->sprite.artName, "ui/checkbox_checked");
    Wait(0.35f);
    EXPECT_FLOAT_EQ(cb->mark->transform()->localScale().x, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(CueCount("CheckBox"), 2);
    EXPECT_NE(cb->currentState(), Selectable::State::Selected) << "a tap does not show the focus";
    // The keyboard toggles the focused box, and shows it.
    events->SetSelectedGameObject(nullptr);
    // With the selection cleared just before, this is a fresh selection even if the tap had left
    // the box selected, and now the focus look appears.
    events->SetSelectedGameObject(cb->gameObject());
    EXPECT_EQ(cb->currentState(), Selectable::State::Selected);
    Key(sc::Key::Space);
    EXPECT_EQ(cb->state, CheckBox::State::Unchecked);
}

// Percent shows a number except at the ends: zero reads "Off", and the top reads "100%" unless
// replaceEndWithText or a list of state names puts a word there. State knows only 0 and 100 and
// switches at one half, so 0.49 gives "Off" and 0.5 gives "On".
TEST_F(ControlsTest, SimpleSliderStatusTexts) {
    auto* s = MakeSlider<SimpleSlider>();
    struct Case {
        SimpleSlider::Type type;
        float max;
        bool replaceEnd;
        std::vector<std::string> names;
        float value;
        int rounded;
        const char* status;
    } cases[] = {
        {SimpleSlider::Type::Percent, 1, false, {}, 0.0f, 0, "Off"},
        {SimpleSlider::Type::Percent, 1, false, {}, 0.425f, 42, "42%"},  // halves to even
        {SimpleSlider::Type::Percent, 1, false, {}, 1.0f, 100, "100%"},
        {SimpleSlider::Type::Percent, 1, true, {}, 1.0f, 100, "On"},
        {SimpleSlider::Type::State, 1, false, {}, 0.49f, 0, "Off"},
        {SimpleSlider::Type::State, 1, false, {}, 0.5f, 100, "On"},
        {SimpleSlider::Type::Percent, 1, false, {"low", "high"}, 1.0f, 100, "High"},
    };
    // One slider serves all the cases, so each sets every option before the value. The third and
    // fourth cases both use 1.0 but expect "100%" and "On", so SetValue must refresh the text even
    // when the value stays the same.
    for (const Case& c : cases) {
        s->type = c.type;
        s->maxValue = c.max;
        s->replaceEndWithText = c.replaceEnd;
        s->stateNames = c.names;
        s->SetValue(c.value);
        EXPECT_EQ(s->roundedValue, c.rounded) << c.value;
        EXPECT_EQ(s->statusText->text(), c.status) << c.value;
    }
}

// Presses at x = -300 + 0.49 * 600 = -6, just left of the middle. While held, the slider follows
// the finger to 0.49; once released it settles at the nearer end, 0, although it started from 1.
TEST_F(ControlsTest, StateSliderReleasedBelowHalfGlidesToZeroAndReports) {
    auto* s = MakeSlider<SimpleSlider>();
    s->type = SimpleSlider::Type::State;
    std::vector<int> reported;
    s->OnSimpleSliderValueChanged.Add([&](int v) { reported.push_back(v); });
    s->SetValue(1);
    // The handle area is the whole track: canvas x -300 is 0, +300 is 1.
    Down({-300 + 0.49f * 600, 0});
    EXPECT_NEAR(s->value(), 0.49f, 0.01f);
    EXPECT_EQ(CueCount("SliderPointerDown"), 1);
    // The squeeze is a motion, so it needs some time before the handle is clearly smaller.
    Wait(0.3f);
    EXPECT_LT(s->handleRect->localScale().x, 0.9f) << "the held handle is squeezed";
    Up({-300 + 0.49f * 600, 0});
    EXPECT_EQ(CueCount("SliderPointerUp"), 1);
    // Long enough for both the glide to zero and the handle's return to full size.
    Wait(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_EQ(s->roundedValue, 0);
    // How many values are reported during the drag and the glide is left open. Only the last must
    // be the settled 0.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 0);
    EXPECT_FLOAT_EQ(s->handleRect->localScale().x, 1);
}

TEST_F(ControlsTest, FastSliderShowsItsValueAndInputFieldReadsWholeNumbers) {
    // As a whole number 12.5 becomes 12, not 13. Otherwise two decimals are kept, so 0.256 becomes
    // 0.26.
    EXPECT_EQ(FastSlider::Format(12.5f, true), "12");
    EXPECT_EQ(FastSlider::Format(0.256f, false), "0.26");
    // Spaces around the number and a leading sign are accepted. Empty text, trailing letters, a
    // fraction and a number too large for long long (twenty nines, where the limit is about
    // 9.2e18) all give no value.
    struct Case {
        const char* text;
        std::optional<long long> value;
    } cases[] = {{"250", 250},
                 {" -40 ", -40},
                 {"+7", 7},
                 {"", std::nullopt},
                 {"12abc", std::nullopt},
                 {"1.5", std::nullopt},
                 {"99999999999999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(MyInputField::ParseWholeNumber(c.text), c.value) << c.text;

    // The owner gets the number (here the time scale in hundredths); text that is no number
    // changes nothing.
    GameObject* go = Box("Input", {0, 0}, {300, 80});
    auto* field = go->AddComponent<MyInputField>();
    field->inputField = go->AddComponent<Text>();
    field->onApply = [](double v) { Time::SetTimeScale(static_cast<float>(v * 0.01)); };
    field->inputField->SetText("50");
    field->OnButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    field->inputField->SetText("fast");
    field->OnButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // The time scale is global, so it goes back to normal speed before other tests measure their
    // waits.
    Time::SetTimeScale(1);
}

TEST_F(ControlsTest, PlainButtonSquashesItsIconAndCues) {
    GameObject* go = Box("Plain", {0, 0}, {200, 200});
    go->AddComponent<Image>();
    GameObject* icon = Box("Icon", {0, 0}, {100, 100}, go->transform());
    auto* pb = go->AddComponent<PlainButton>();
    pb->icon = icon->AddComponent<Image>();
    int clicks = 0;
    pb->onClick.AddListener([&] { ++clicks; });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // The squash is over within a few frames, so the scale is sampled after each of twelve frames
    // and the smallest one kept. The tolerance below allows for the lowest point falling between
    // two frames.
    float smallest = 1;
    for (int i = 0; i < 12; ++i) {
        Wait(kFrame);
        smallest = std::min(smallest, icon->transform()->localScale().x);
    }
    EXPECT_NEAR(smallest, 0.67f, 0.03f);
    EXPECT_EQ(CueCount("PlainButton"), 1);
    // By now the icon must have sprung back to exactly its full size.
    Wait(0.8f);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
}

// Tests of a tab strip joined to a paged view. Control runs both ways: a tap on a tab turns the
// page, and a page turned by other means selects its tab.
class TabsTest : public WidgetTest {
protected:
    // A horizontal paged view of `pages` 800-unit pages at the centre.
    ScrollSnapRect* MakePages(int pages) {
        GameObject* view = Box("Pages", {0, -300}, {800, 400});
        view->AddComponent<Image>();
        GameObject* content = Box("Content", {0, 0}, {800, 400}, view->transform());
        for (int i = 0; i < pages; ++i) Box("Page", {0, 0}, {800, 400}, content->transform());
        auto* sr = view->AddComponent<ScrollRect>();
        sr->content = content->transformAs<RectTransform>();
        // Leaves only sideways scrolling, the direction in which the pages turn.
        sr->vertical = false;
        return view->AddComponent<ScrollSnapRect>();
    }
};

TEST_F(TabsTest, TabStripTurnsThePagesAndFollowsThem) {
    ScrollSnapRect* view = nullptr;
    TabButtonsController* c = nullptr;
    RectTransform* plate = nullptr;
    {
        // Wired like a scene: everything wakes once the tree is built.
        ObjectBuildScope scope;
        view = MakePages(3);
        GameObject* strip = Box("Strip", {0, 400}, {900, 100});
        c = strip->AddComponent<TabButtonsController>();
        for (int i = 0; i < 3; ++i) {
            // The tabs stand at x = -300, 0 and 300 within a strip centred at y = 400, so a tap at
            // (300, 400) hits the third.
            GameObject* tab = Box("Tab", {-300.0f + 300 * i, 0}, {250, 100}, strip->transform());
            tab->AddComponent<Image>()->sprite = Sprite::FromArt("ui/tab");
            auto* tb = tab->AddComponent<TabButton>();
            tb->selectedSprite = Sprite::FromArt("ui/tab_selected");
            // A tab's place in this list is its page number, so the order of the pushes matters.
            c->tabButtons.push_back(tb);
        }
        plate = Box("Plate", {0, -40}, {250, 20}, strip->transform())->transformAs<RectTransform>();
        c->selectedPageBackground = plate;
        c->scrollSnapRect = view;
    }
    // One frame lets the strip mark its first tab and put the plate under it.
    Wait(kFrame);
    EXPECT_EQ(c->tabButtons[0]->image()->sprite.artName, "ui/tab_selected");
    EXPECT_FLOAT_EQ(plate->localPosition().x, -300);

    std::vector<int> pages;
    view->PageChanged.Add([&](int p) { pages.push_back(p); });
    Tap({300, 400});  // the third tab
    // The change is reported as soon as the tab is tapped, before the glide ends, and once: page
    // 1, passed on the way, is not reported.
    EXPECT_EQ(pages, std::vector<int>{2});
    EXPECT_EQ(c->selectedId, 2);
    // Gives the glide and the plate's motion time to finish, so the exact position and scale can
    // be compared.
    Wait(1.0f);
    EXPECT_EQ(view->GetNearestPage(), 2);
    EXPECT_FALSE(view->isGliding());
    EXPECT_EQ(c->tabButtons[2]->image()->sprite.artName, "ui/tab_selected");
    EXPECT_EQ(c->tabButtons[0]->image()->sprite.artName, "ui/tab");
    EXPECT_FLOAT_EQ(plate->localPosition().x, 300);
    EXPECT_FLOAT_EQ(plate->localScale().x, 1);
}

TEST_F(TabsTest, PaperTabsRiseInTurnAndTheLastTabHasNoPage) {
    // The remembered tab is static and decides which tab a new controller opens with, so it is set
    // before the controller is built.
    TabController::lastSelectedTabId = 1;
    ScrollSnapRect* view = nullptr;
    TabController* c = nullptr;
    {
        ObjectBuildScope scope;
        // Two pages for three tabs, which leaves the third tab without one.
        view = MakePages(2);
        GameObject* strip = Box("Papers", {0, 400}, {900, 200});
        c = strip->AddComponent<TabController>();
        for (int i = 0; i < 3; ++i) {
            GameObject* tab = Box("Paper", {-300.0f + 300 * i, 0}, {250, 200}, strip->transform());
            tab->AddComponent<Image>();
            c->tabButtons.push_back(tab->AddComponent<TabPaperButton>());
        }
        c->scrollSnapRect = view;
    }
    Wait(kFrame);
    EXPECT_EQ(c->selectedTabId, 1);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_FLOAT_EQ(c->tabButtons[0]->transform()->localPosition().y, -210) << "all start below";
    // The papers start at -210 and rise one after another, so the wait covers the whole row.
    // Unselected ones end at 0 and the selected one at -160.
    Wait(2.0f);
    EXPECT_FLOAT_EQ(c->tabButtons[0]->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(c->tabButtons[1]->transform()->localPosition().y, -160) << "the chosen one hangs lower";
    EXPECT_TRUE(c->tabButtons[1]->isSelected);

    // The last tab takes the selection without a page.
    Tap({300, 400});
    EXPECT_EQ(c->selectedTabId, 2);
    EXPECT_EQ(view->currentPage(), 1);
    Wait(1.0f);
    EXPECT_FALSE(c->tabButtons[1]->isSelected);
    // A tab without a page is not remembered, so the stored choice is still the tab selected
    // before it.
    EXPECT_EQ(TabController::lastSelectedTabId, 1);
    // Turning the page selects its tab again.
    view->LerpToPage(0);
    // No wait comes before this check: the tab is selected when the turn begins, not when the page
    // arrives.
    EXPECT_EQ(c->selectedTabId, 0);
    EXPECT_TRUE(c->tabButtons[0]->isSelected);
    EXPECT_FALSE(c->tabButtons[2]->isSelected);
    EXPECT_EQ(TabController::lastSelectedTabId, 0);
    // Reached even when the check above fails, so later tests start from the first tab either way.
    TabController::lastSelectedTabId = 0;
}

}  // namespace
}  // namespace sc
