// The settings' Accessibility page as a player works it: each choice steps through its values
// and is kept at once, the keys page binds through the "press a key" dialog (a key already
// taken is refused with the action that has it, Escape keeps the old one), the reset, and the
// keys reach every choice.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/scene_builders/screens_fixture.h"
#include "persistence/accessibility_settings.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "screens/popups/accessibility_page_controller.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/settings_paper_controller.h"
#include "screens/popups/settings_popup.h"
#include "widgets/simple_slider.h"
#include "widgets/text_button.h"

namespace sc {
namespace {

using A = AccessibilitySettings;
using Page = AccessibilityPageController;
using Choice = Page::Choice;

class AccessibilityPage : public ScreensFixture {
protected:
    void TearDown() override {
        A::ResetToDefaults();
        A::NotifyChanged();
        ScreensFixture::TearDown();
    }
    // Settings open, then the page through its button on the settings paper.
    Page* Open() {
        StartToHome();
        PopupManager::Instance()->ShowSettingsPopup(0);
        Wait(1.2);
        GameObject* paper = PopupManager::Instance()->settingsPopup->settingsPaperController->gameObject();
        TextButton* button = nullptr;
        for (TextButton* b : paper->GetComponentsInChildren<TextButton>(false))
            if (b->gameObject()->name == "accessibilityButton") button = b;
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        Tap(button);
        Wait(0.3);
        return Page::Instance();
    }
    static TextButton* ChoiceButton(Page* p, Choice c) { return p->choiceButtons[static_cast<int>(c)]; }
    static nlohmann::json File() {
        std::ifstream in(A::File());
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(AccessibilityPage, EveryChoiceStepsThroughItsValuesAndIsKeptAtOnce) {
    Page* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsShown());
    const struct {
        Choice choice;
        std::vector<std::string> shown;  // after each tap, from the default
    } cases[] = {
        {Choice::GameSpeed, {"85 %", "70 %", "50 %", "100 %"}},
        {Choice::TextScale, {"110 %", "120 %", "130 %", "140 %", "150 %", "160 %", "100 %"}},
        {Choice::ColourMarks, {"On", "Off"}},
        {Choice::NoFlashes, {"On", "Off"}},
        {Choice::ReducedMotion, {"On", "Off"}},
        {Choice::Captions, {"On", "Off"}},
        {Choice::HoldFree, {"On", "Off"}},
        {Choice::BatterySaver, {"On", "Off"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Page::LabelKey(c.choice));
        EXPECT_EQ(ChoiceButton(page, c.choice)->text->text(), c.shown.back());
        for (const std::string& shown : c.shown) {
            Tap(ChoiceButton(page, c.choice));
            Wait(0.35);  // past the button's press
            EXPECT_EQ(ChoiceButton(page, c.choice)->text->text(), shown);
        }
    }
    // Kept as it goes: the last steps are in the file.
    Tap(ChoiceButton(page, Choice::GameSpeed));
    Wait(0.35);
    Tap(ChoiceButton(page, Choice::Captions));
    Wait(0.35);
    const auto file = File();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["gameSpeed"], 0.85);
    EXPECT_EQ(file["captions"], true);
    // The text size reached the texts while it was chosen; it is back to 100 % now.
    EXPECT_FLOAT_EQ(Text::GlobalScale(), 1.0f);
}

TEST_F(AccessibilityPage, KeysAreBoundThroughTheDialogAndAKeyTakenIsRefused) {
    Page* page = Open();
    ASSERT_NE(page, nullptr);
    Tap(ChoiceButton(page, Choice::Keys));
    Wait(0.35);
    ASSERT_TRUE(page->keysPage->activeSelf());
    auto keyButton = [&](KeyAction a) { return page->keyButtons[static_cast<int>(a)]; };

    Tap(keyButton(KeyAction::Slot1));
    ASSERT_TRUE(page->IsDialogOpen());
    EXPECT_EQ(page->dialogMessage->text(), "Button 1");
    PressKey(Key::Q);
    EXPECT_FALSE(page->IsDialogOpen());
    EXPECT_EQ(A::keys[0].key, Key::Q);
    EXPECT_EQ(keyButton(KeyAction::Slot1)->text->text(), "Q");
    EXPECT_EQ(File()["keys"]["slot1"]["key"], "Q");

    // Taken: refused with the action that has it, and the dialog waits for another key.
    Wait(0.35);
    Tap(keyButton(KeyAction::Slot2));
    ASSERT_TRUE(page->IsDialogOpen());
    PressKey(Key::Q);
    EXPECT_TRUE(page->IsDialogOpen());
    EXPECT_EQ(page->dialogMessage->text(), "Already used for: Button 1");
    EXPECT_EQ(A::keys[1].key, Key::Digit2);
    // Escape keeps the old key; the menus answer the keys again afterwards.
    PressKey(Key::Escape);
    EXPECT_FALSE(page->IsDialogOpen());
    EXPECT_EQ(A::keys[1].key, Key::Digit2);
    EXPECT_TRUE(EventSystem::current()->sendNavigationEvents);

    // A controller button for the menus' press.
    Wait(0.35);
    Tap(page->padButtons[static_cast<int>(KeyAction::Confirm)]);
    ASSERT_TRUE(page->IsDialogOpen());
    for (auto e : {InputEvent::PadDown(PadButton::Start), InputEvent::PadUp(PadButton::Start)}) {
        Input::BeginFrame();
        Input::Feed(e);
        Engine::Frame(1.0f / 60);
    }
    EXPECT_FALSE(page->IsDialogOpen());
    EXPECT_EQ(A::keys[static_cast<int>(KeyAction::Confirm)].pad, PadButton::Start);
    EXPECT_EQ(page->padButtons[static_cast<int>(KeyAction::Confirm)]->text->text(), "Start");

    Wait(0.35);
    Tap(page->resetButton);
    Wait(0.35);
    for (int i = 0; i < kKeyActionCount; ++i)
        EXPECT_EQ(A::keys[i], A::DefaultBinding(static_cast<KeyAction>(i)));
    EXPECT_EQ(keyButton(KeyAction::Slot1)->text->text(), "1");
    EXPECT_EQ(File()["keys"]["slot1"]["key"], "1");
}

TEST_F(AccessibilityPage, TheKeysReachEveryChoiceAndEscapeGoesBack) {
    Page* page = Open();
    ASSERT_NE(page, nullptr);
    GameObject* settingsPaper =
        PopupManager::Instance()->settingsPopup->settingsPaperController->gameObject();
    // The settings under the page cannot be reached; every choice can.
    EXPECT_FALSE(EventSystem::IsUncovered(
        *PopupManager::Instance()->settingsPopup->settingsPaperController->closeButton));
    std::set<GameObject*> reached;
    for (int i = 0; i < 20; ++i) {
        PressKey(Key::Tab);
        GameObject* focused = EventSystem::current()->currentSelectedGameObject();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->transform()->IsChildOf(page->page->transform())) << focused->name;
        reached.insert(focused);
    }
    for (TextButton* b : page->choiceButtons)
        EXPECT_TRUE(reached.count(b->gameObject())) << b->gameObject()->name;
    // Enter presses the focused choice; Escape closes the page and leaves the settings open.
    EventSystem::current()->SetSelectedGameObject(ChoiceButton(page, Choice::Captions)->gameObject());
    PressKey(Key::Enter);
    EXPECT_TRUE(A::captions);
    Wait(0.35);
    PressKey(Key::Escape);
    Wait(0.3);
    EXPECT_FALSE(page->IsShown());
    EXPECT_TRUE(settingsPaper->activeInHierarchy());
}

// The page's link on the settings: nothing of the settings lies under another (a tap on each
// one's middle reaches it), the arrows walk to the link from the language row and on to the
// buttons below it, and a controller's pad and A press open the page from it.
TEST_F(AccessibilityPage, ItsLinkOnTheSettingsIsUncoveredAndTheArrowsAndTheControllerReachIt) {
    StartToHome();
    PopupManager::Instance()->ShowSettingsPopup(0);
    Wait(1.2);
    SettingsPaperController* paper = PopupManager::Instance()->settingsPopup->settingsPaperController;
    TextButton* link = nullptr;
    int controls = 0;
    for (Selectable* s : paper->gameObject()->GetComponentsInChildren<Selectable>(false)) {
        if (!s->isActiveAndEnabled()) continue;
        ++controls;
        EXPECT_TRUE(EventSystem::IsUncovered(*s)) << s->gameObject()->name << " lies under another";
        if (s->gameObject()->name == "accessibilityButton") link = dynamic_cast<TextButton*>(s);
    }
    EXPECT_GE(controls, 10);
    ASSERT_NE(link, nullptr);
    auto focused = [] { return EventSystem::current()->currentSelectedGameObject(); };
    EventSystem::current()->SetSelectedGameObject(paper->graphicsSlider->gameObject());
    int presses = 0;
    while (focused() != link->gameObject() && presses < 4) {
        PressKey(Key::Down);
        ++presses;
    }
    ASSERT_EQ(focused(), link->gameObject()) << "the arrows never reached the link";
    PressKey(Key::Down);
    EXPECT_TRUE(focused() == paper->achievementsButton->gameObject() ||
                focused() == paper->creditsButton->gameObject())
        << (focused() ? focused()->name : "nothing");
    // As the window sends a controller's buttons: each with the key it stands for.
    auto pad = [](PadButton b, Key k) {
        for (auto e : {InputEvent::PadDown(b, k), InputEvent::PadUp(b, k)}) {
            Input::BeginFrame();
            Input::Feed(e);
            Engine::Frame(1.0f / 60);
        }
    };
    pad(PadButton::DPadUp, Key::Up);
    ASSERT_EQ(focused(), link->gameObject()) << (focused() ? focused()->name : "nothing");
    pad(PadButton::A, Key::Enter);
    Wait(0.3);
    ASSERT_NE(Page::Instance(), nullptr);
    EXPECT_TRUE(Page::Instance()->IsShown());
}

}  // namespace
}  // namespace sc
