// The ingredient panel: which buttons each layout shows and where, the two-button and
// one-button answers, the shuffle, the staggered enabling, locked buttons, the verdict's mark,
// and the number keys and controller buttons that press the buttons in reading order.
#include "playfield/ingredient_panel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "headless_window_fixture.h"
#include "persistence/accessibility_settings.h"
#include "persistence/data_manager.h"
#include "persistence/ingredient_data_assets.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "playfield/ingredient_button.h"
#include "playfield/interactable_event_trigger.h"
#include "playfield/playfield_prefabs.h"

namespace sc {
namespace {

using Bonus = GameSettings::BonusType;

class IngredientPanelTest : public HeadlessWindowTest {
protected:
    void SetUp() override {
        HeadlessWindowTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        Camera* camera = cam->AddComponent<Camera>();
        canvas = Canvas::Create("Canvas", camera);
        EventSystem::Create();
        // Location 0's records, each a copy so the test can lock them as it likes.
        for (const auto& name : IngredientNameTable::NamesOf(0))
            records.push_back(*IngredientDataAssets::Get(IngredientDataAssets::RESOURCE_FOLDER + name));
        presses.clear();
        IngredientButton::IngredientButtonPressed.Add(
            this, [this](int id, IngredientButton*, bool, bool) { presses.push_back(id); });
    }
    void TearDown() override {
        IngredientButton::IngredientButtonPressed.Remove(this);
        AccessibilitySettings::ResetToDefaults();
        HeadlessWindowTest::TearDown();
    }
    // A panel for the layout with the first `unlocked` ingredients unlocked.
    IngredientPanel* Make(Bonus bonus, int unlocked) {
        for (int i = 0; i < static_cast<int>(records.size()); ++i) records[i].isLocked = i >= unlocked;
        pointers.clear();
        for (auto& r : records) pointers.push_back(&r);
        settings.SessionBonusType = bonus;
        settings.MovingButtonsSpeed = 150;
        GameObject* go = playfield_prefabs::MakeIngredientPanel(canvas->transform());
        panel = go->GetComponent<IngredientPanel>();
        panel->InitButtons(pointers, settings);
        Engine::Frame(1.0f / 60);
        return panel;
    }
    std::vector<int> ActiveIds() const {
        std::vector<int> ids;
        for (IngredientButton* b : panel->ingredientButtons)
            if (b->gameObject()->activeSelf()) ids.push_back(b->Id());
        return ids;
    }
    std::vector<int> ReadingOrderIds() const {
        std::vector<int> ids;
        for (IngredientButton* b : panel->ButtonsInReadingOrder()) ids.push_back(b->Id());
        return ids;
    }
    void Press(Key key) {
        Input::BeginFrame();
        Input::Feed(InputEvent::KeyDown(key));
        Engine::Frame(1.0f / 60);
        Input::BeginFrame();
        Input::Feed(InputEvent::KeyUp(key));
        Engine::Frame(1.0f / 60);
    }
    void PressPad(PadButton b) {
        Input::BeginFrame();
        Input::Feed(InputEvent::PadDown(b));
        Engine::Frame(1.0f / 60);
        Input::BeginFrame();
        Input::Feed(InputEvent::PadUp(b));
        Engine::Frame(1.0f / 60);
    }
    void Enable() {
        panel->SetAllButtonsInteractable(true);
        Engine::RunHeadless(30);
    }

    Canvas* canvas = nullptr;
    IngredientPanel* panel = nullptr;
    GameSettings settings;
    std::vector<IngredientData> records;
    std::vector<IngredientData*> pointers;
    std::vector<int> presses;
};

TEST_F(IngredientPanelTest, EachLayoutShowsItsButtonsInItsPlaces) {
    struct Case {
        Bonus bonus;
        int unlocked;
        std::vector<int> active;  // ids of the active buttons, in layout order
        Vector3 root;
        float rootScale;
    };
    // Normal layouts fill up to an even number, two per column, and shift the root left by 95 for
    // each column short of five: 5 unlocked give 6 buttons in 3 columns, so -190; 7 give 8 in 4
    // columns, so -95; 4 give 2 columns, so -285. The one-button and two-button layouts use fixed
    // places and larger scales.
    const Case cases[] = {
        // Five unlocked: six buttons in three columns (the sixth locked), centred.
        {Bonus::None, 5, {0, 1, 2, 3, 4, 5}, {-190, -165, 0}, 1},
        {Bonus::HugeBurger, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, -165, 0}, 1},
        {Bonus::IngredientDay, 4, {0, 1, 2, 3}, {-285, -165, 0}, 1},
        {Bonus::ShuffledButtons, 7, {0, 1, 2, 3, 4, 5, 6, 7}, {-95, -165, 0}, 1},
        {Bonus::TwoButtons, 6, {0, 1}, {0, -210, 0}, 1.5f},
        {Bonus::OneButton, 6, {0}, {0, -240, 0}, 1.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameSettings::BonusTypeName(c.bonus));
        Make(c.bonus, c.unlocked);
        EXPECT_EQ(ActiveIds(), c.active);
        EXPECT_EQ(panel->unlockedCount, c.unlocked);
        EXPECT_EQ(panel->buttonsRoot->localPosition(), c.root);
        EXPECT_FLOAT_EQ(panel->buttonsRoot->localScale().x, c.rootScale);
        EXPECT_FALSE(panel->frontPanel->activeSelf());
        // Removed at once, because Make would otherwise put the next panel beside it on the same
        // canvas.
        Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(IngredientPanelTest, ButtonsStandInColumnsFromTheRightLowerRowFirst) {
    Make(Bonus::None, 10);
    struct Case {
        int index;
        Vector3 at;
    };
    // Two per column, 190 apart: x = 380 - 190 * (index / 2), and odd indexes stand 190 higher.
    // Index 5 gives 380 - 2 * 190 = 0 in the upper row.
    for (const Case& c : {Case{0, {380, 0, 0}}, Case{1, {380, 190, 0}}, Case{2, {190, 0, 0}},
                          Case{5, {0, 190, 0}}, Case{8, {-380, 0, 0}}, Case{9, {-380, 190, 0}}})
        EXPECT_EQ(panel->ingredientButtons[c.index]->transform()->localPosition(), c.at) << c.index;
    // Reading order: the upper row from the left, then the lower row.
    EXPECT_EQ(ReadingOrderIds(), (std::vector<int>{9, 7, 5, 3, 1, 8, 6, 4, 2, 0}));
}

TEST_F(IngredientPanelTest, MovingButtonsRunAsAnEndlessBeltOfUnlockedIngredients) {
    Make(Bonus::MovingButtons, 4);
    ASSERT_EQ(panel->ingredientButtons.size(), 14u);
    EXPECT_EQ(panel->visibleButtonsCount, 14);
    EXPECT_TRUE(panel->frontPanel->activeSelf());
    EXPECT_FLOAT_EQ(panel->movingButtonsSpeed, 150);
    for (IngredientButton* b : panel->ingredientButtons) {
        EXPECT_TRUE(b->gameObject()->activeSelf());
        // Four ingredients fill fourteen places, so ids repeat along the belt.
        EXPECT_LT(b->Id(), 4);  // only unlocked ones ride the belt
    }
    IngredientButton* first = panel->ingredientButtons[0];
    const float x0 = first->transform()->localPosition().x;
    panel->MoveButtons(1.0f);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, x0 + 150);
    // Past 3.5 buttons to the right it comes round 7 buttons to the left.
    panel->MoveButtons(1.0f);
    // Two steps move it by 300 and the wrap takes off 7 * 190 = 1330, so it ends at x0 - 1030. The
    // limit is 3.5 * 190 = 665: the first step stayed within it, the second went past.
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, x0 + 300 - 7 * 190);
}

TEST_F(IngredientPanelTest, TwoButtonsShowTheAnswerAndOneWrongOneNeverTheFirstIngredient) {
    // The wrong answer and the sides are random; a fixed seed makes a failure repeatable.
    Random::Seed(7);
    Make(Bonus::TwoButtons, 6);
    panel->UpdateTwoButtons(-1, true);
    auto shown = [&] {
        return std::vector<int>{panel->ingredientButtons[0]->Id(), panel->ingredientButtons[1]->Id()};
    };
    // Gives 1 for an id that is not on the left, even if it is not shown at all, so it says
    // something useful only for a visible one.
    auto side = [&](int id) { return panel->ingredientButtons[0]->Id() == id ? 0 : 1; };
    const auto start = shown();
    EXPECT_TRUE(start[0] == 0 || start[1] == 0);
    for (int i = 0; i < 60; ++i) {
        // Runs through 1 to 5 and starts over, so the answer changes on each call and 0 is not
        // among them. That is why 0 could turn up below only as the wrong answer.
        const int next = 1 + i % 5;
        panel->UpdateTwoButtons(next, false);
        const auto s = shown();
        EXPECT_TRUE(s[0] == next || s[1] == next);
        const int wrong = s[0] == next ? s[1] : s[0];
        EXPECT_NE(wrong, 0) << "the location's first ingredient is never the wrong answer";
        EXPECT_NE(wrong, next);
        EXPECT_LT(wrong, 6);
    }
    // The same ingredient twice in a row stays on its side.
    panel->UpdateTwoButtons(3, false);
    // The call just before placed 3 on some side; the next one must not move it.
    const int was = side(3);
    panel->UpdateTwoButtons(3, false);
    EXPECT_EQ(side(3), was);
    // Shown as the wrong answer a moment ago, it is the answer now where it stood.
    panel->UpdateTwoButtons(2, false);
    // Whichever of the two is not 2 is the wrong answer of this round.
    const int wrongNow = panel->ingredientButtons[0]->Id() == 2 ? panel->ingredientButtons[1]->Id()
                                                                : panel->ingredientButtons[0]->Id();
    const int wrongSide = side(wrongNow);
    panel->UpdateTwoButtons(wrongNow, false);
    EXPECT_EQ(side(wrongNow), wrongSide);
    // A Remove item (-X) shows the removed ingredient with another one: the other is right.
    panel->UpdateTwoButtons(-4, false);
    // The ingredient to be removed must be visible, or the player could not see what to avoid.
    const auto r = shown();
    EXPECT_TRUE(r[0] == 4 || r[1] == 4);
}

TEST_F(IngredientPanelTest, OneButtonShowsTheAnswerOrTheRemoveFaceWhichSendsRemove) {
    Make(Bonus::OneButton, 6);
    IngredientButton* b = panel->ingredientButtons[0];
    panel->UpdateOneButton(-1, true);
    EXPECT_EQ(b->Id(), 0);
    panel->UpdateOneButton(4, false);
    EXPECT_EQ(b->Id(), 4);
    EXPECT_EQ(b->SkinName(), "0_tomato");
    // Six unlocked means ids 0 to 5, so 8 falls back to 0 instead of showing a locked ingredient.
    panel->UpdateOneButton(8, false);  // not unlocked: the first one
    EXPECT_EQ(b->Id(), 0);
    // A negative item does not show ingredient 3 but the remove face, and the button's id changes
    // with it.
    panel->UpdateOneButton(-3, false);
    EXPECT_EQ(b->Id(), IngredientPanel::REMOVE_INGREDIENT_ID);
    EXPECT_EQ(b->SkinName(), "remove");
    Enable();
    // The single button is first in reading order, so key 1 presses it and sends the remove id,
    // not the 3.
    Press(Key::Digit1);
    EXPECT_EQ(presses, (std::vector<int>{IngredientPanel::REMOVE_INGREDIENT_ID}));
}

TEST_F(IngredientPanelTest, AShuffleOfTwoButtonsEndsInTheOldOrderAndLargerOnesMoveEveryButton) {
    Make(Bonus::ShuffledButtons, 2);
    // Reads the panel member on each call, so it also works for the second panel made further
    // down.
    auto ids = [&] {
        std::vector<int> v;
        for (int i = 0; i < panel->visibleButtonsCount; ++i) v.push_back(panel->ingredientButtons[i]->Id());
        return v;
    };
    const auto before = ids();
    panel->ShuffleButtons(0);
    Engine::RunHeadless(60);
    // For two buttons the result is the order they started in, whatever the random numbers are.
    // Code that waits for a change of order after a shuffle would wait in vain here.
    EXPECT_EQ(ids(), before);
    Object::DestroyImmediate(panel->gameObject());

    Random::Seed(3);
    Make(Bonus::ShuffledButtons, 8);
    panel->ShuffleButtons(0.2f);
    // Runs past the 0.2 passed to ShuffleButtons and the moves themselves, so the order and the
    // places are final.
    Engine::RunHeadless(80);
    const auto after = ids();
    EXPECT_NE(after, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Each one stands in the place of its new index.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(panel->ingredientButtons[i]->transform()->localPosition().x,
                    panel->GetButtonPosition(i).x, 0.5f);
}

TEST_F(IngredientPanelTest, LockedButtonsTakeNoTapAndNoKeyWhateverTheirState) {
    Make(Bonus::None, 3);  // four buttons: the fourth locked
    IngredientButton* locked = panel->ingredientButtons[3];
    ASSERT_TRUE(locked->isIngredientLocked);
    EXPECT_EQ(locked->SkinName(), "locked");
    Enable();
    EXPECT_FALSE(locked->eventTrigger->Interactable());
    panel->SetAllButtonsInteractable(false);
    Engine::RunHeadless(30);
    panel->SetAllButtonsInteractable(true);
    Engine::RunHeadless(30);
    EXPECT_FALSE(locked->eventTrigger->Interactable());
    EXPECT_TRUE(panel->ingredientButtons[0]->eventTrigger->Interactable());
    // Four buttons in two columns: 3 1 / 2 0. The locked one takes no place in the reading
    // order, so the keys count only the buttons that can be pressed (as the README's table).
    EXPECT_EQ(ReadingOrderIds(), (std::vector<int>{1, 2, 0}));
    Press(Key::Digit1);
    Press(Key::Digit3);
    Press(Key::Digit4);  // a fourth key has no button
    PressPad(PadButton::Y);
    PressPad(PadButton::RightShoulder);  // the controller's fourth: none either
    EXPECT_EQ(presses, (std::vector<int>{1, 0, 2}));
}

TEST_F(IngredientPanelTest, NumberKeysAndControllerButtonsPressInReadingOrder) {
    Make(Bonus::None, 10);
    Enable();
    const std::vector<int> order = ReadingOrderIds();
    // Keys run 1 to 9 and then 0 for the tenth button: k = 0 gives (0 + 1) % 10 = 1, and k = 9
    // gives 10 % 10 = 0.
    for (int k = 0; k < 10; ++k) Press(static_cast<Key>(static_cast<int>(Key::Digit0) + (k + 1) % 10));
    EXPECT_EQ(presses, order);
    presses.clear();
    // kPadOrder must therefore list the controller buttons in reading order, one for each of the
    // ten places.
    for (PadButton b : IngredientPanel::kPadOrder) PressPad(b);
    EXPECT_EQ(presses, order);
    // Not interactable (between recipes): keys do nothing.
    presses.clear();
    panel->SetAllButtonsInteractable(false);
    // Waits out the switching off, so the press meets a panel at rest.
    Engine::RunHeadless(30);
    Press(Key::Digit1);
    EXPECT_TRUE(presses.empty());
}

TEST_F(IngredientPanelTest, RemappedKeysPressTheirButtonsAndEveryButtonShowsItsKey) {
    Make(Bonus::None, 4);  // five buttons, the fifth locked
    Enable();
    const std::vector<int> order = ReadingOrderIds();
    ASSERT_EQ(order.size(), 4u);
    std::string taken;
    ASSERT_TRUE(AccessibilitySettings::Bind(KeyAction::Slot1, Key::Q, &taken));
    ASSERT_TRUE(AccessibilitySettings::BindPad(KeyAction::Slot2, PadButton::Start, &taken));
    Press(Key::Digit1);  // moved away: nothing
    Press(Key::Q);
    PressPad(PadButton::Y);  // moved away too
    PressPad(PadButton::Start);
    EXPECT_EQ(presses, (std::vector<int>{order[0], order[1]}));

    auto labels = [&] {
        std::map<int, std::string> shown;
        for (IngredientButton* b : panel->ingredientButtons)
            if (b->gameObject()->activeSelf() && b->keyLabel->activeSelf())
                shown[b->Id()] = b->keyLabelText->text();
        return shown;
    };
    // The last press was a controller's: its buttons' names, none on the locked button.
    EXPECT_EQ(labels(), (std::map<int, std::string>{
                            {order[0], "X"}, {order[1], "Start"}, {order[2], "LB"}, {order[3], "RB"}}));
    Press(Key::Digit3);
    EXPECT_EQ(labels(), (std::map<int, std::string>{
                            {order[0], "Q"}, {order[1], "2"}, {order[2], "3"}, {order[3], "4"}}));
    // A touch hides them.
    Input::BeginFrame();
    Input::Feed(InputEvent::PointerDown(5, 5));
    Engine::Frame(1.0f / 60);
    Input::BeginFrame();
    Input::Feed(InputEvent::PointerUp(5, 5));
    Engine::Frame(1.0f / 60);
    EXPECT_TRUE(labels().empty());
}

TEST_F(IngredientPanelTest, EnablingIsStaggeredAndTheMarkShowsOnThePressedButton) {
    Make(Bonus::None, 10);
    panel->SetAllButtonsInteractable(true);
    // The interactable flag is set at once; button 4 (delay 0) animates first.
    for (IngredientButton* b : panel->ingredientButtons) EXPECT_TRUE(b->GetIsInteractable());
    // The flag alone is not enough for a press; the staggered start has to run out first.
    Engine::RunHeadless(30);
    // Reading order starts 9, 7, 5, 3, 1, so the fifth key is id 1.
    Press(Key::Digit5);  // upper row, rightmost: button 1
    ASSERT_EQ(presses, (std::vector<int>{1}));
    EXPECT_EQ(panel->LastPressedButton(), panel->ingredientButtons[1]);
    // The mark takes no button: it goes to the one pressed last, so a press has to come before it.
    // False asks for the fail colour.
    panel->ShowSuccessIcon(false);
    Engine::RunHeadless(10);
    EXPECT_GT(panel->ingredientButtons[1]->iconCanvasGroup_->alpha, 0.5f);
    EXPECT_EQ(panel->ingredientButtons[1]->iconBack->color, panel->ingredientButtons[1]->failColor);
    // The mark goes away by itself: visible after 10 frames, fully faded after 30.
    Engine::RunHeadless(20);
    EXPECT_FLOAT_EQ(panel->ingredientButtons[1]->iconCanvasGroup_->alpha, 0);
}

}  // namespace
}  // namespace sc
