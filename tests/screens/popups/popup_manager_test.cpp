#include "screens/popups/popup_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "screens/popups/popup_background.h"

namespace sc {
namespace {

// A popup with a panel and nothing else; it records when it shows.
class PlainPopup : public Popup {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    void Show(float delay) override {
        Popup::Show(delay);
        if (log) log->push_back("show " + name);
    }
};

class PopupQueue : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        GlobalSettings::ResetToStartValues();
        HapticAndSoundManager::SetCueListener([this](const std::string& cue) { cues.push_back(cue); });
        ObjectBuildScope scope;
        Canvas* canvas = Canvas::Create("Popups");
        managerObject = canvas->gameObject();
        auto background = [&](const char* name, PopupBackground*& out) {
            GameObject* go = CreateUIObject(name, canvas->transform());
            Image* img = go->AddComponent<Image>();
            img->color = Color{0, 0, 0, 0.7f};
            out = go->AddComponent<PopupBackground>();
            out->_image = img;
            go->SetActive(false);
        };
        PopupBackground *simple = nullptr, *royal = nullptr;
        background("Simple", simple);
        background("Royal", royal);
        manager = managerObject->AddComponent<PopupManager>();
        manager->simpleBackground = simple;
        manager->royalBackground = royal;
        auto popup = [&](const char* name, PopupBackgroundType type) {
            GameObject* go = CreateUIObject(name, canvas->transform());
            go->transformAs<RectTransform>()->FillParent();
            GameObject* panel = CreateUIObject("Panel", go->transform());
            panel->transformAs<RectTransform>()->SetSize({800, 600});
            auto* p = go->AddComponent<PlainPopup>();
            p->name = name;
            p->log = &log;
            p->SetPopupRect(panel->transformAs<RectTransform>());
            p->SetBackgroundType(type);
            go->SetActive(false);
            return p;
        };
        first = popup("settings", PopupBackgroundType::Simple);
        second = popup("pause", PopupBackgroundType::Simple);
        royalPopup = popup("rate", PopupBackgroundType::Royal);
        // The quest popup is wired by field the way the popup layer's builder does it; the others
        // come the way later screens bring their own popups.
        manager->questPopup = first;
    }
    void Awaken() {
        if (!added) {
            manager->AddPopup(second);
            manager->AddPopup(royalPopup);
            added = true;
        }
    }
    void ShowSecond(float delay, PopupManager::Callback cb = nullptr) {
        Awaken();
        Handle<PlainPopup> p(second);
        manager->HandleNewPopup([p, delay] { p->Show(delay); }, std::move(cb));
    }
    void ShowRoyal(float delay, PopupManager::Callback cb = nullptr) {
        Awaken();
        Handle<PlainPopup> p(royalPopup);
        manager->HandleNewPopup([p, delay] { p->Show(delay); }, std::move(cb));
    }
    bool added = false;
    void TearDown() override {
        HapticAndSoundManager::SetCueListener(nullptr);
        Engine::ResetForTests();
    }
    static void Run(double seconds) { Engine::RunHeadless(static_cast<int>(seconds * 60 + 0.5)); }

    GameObject* managerObject = nullptr;
    PopupManager* manager = nullptr;
    PlainPopup *first = nullptr, *second = nullptr, *royalPopup = nullptr;
    std::vector<std::string> log, cues;
};

TEST_F(PopupQueue, RequestsShowOneAfterAnotherAndTheLastCallbackRunsOnceAtTheEnd) {
    int firstCallback = 0, lastCallback = 0;
    manager->ShowQuestPopup(0, [&] { ++firstCallback; });
    ShowSecond(0);  // keeps the stored callback
    Run(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"show settings"}));
    EXPECT_EQ(manager->QueueLength(), 2);
    ASSERT_TRUE(manager->HasQueueEndCallback());
    Run(1.0);
    EXPECT_NEAR(first->popupRect()->localPosition().y, 0, 1e-3);
    first->Hide(0.2f);
    Run(0.5);
    // The first is still flying out: nothing else yet, and the dimming stays up in between.
    EXPECT_EQ(log.size(), 1u);
    Run(0.6);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"show settings", "show pause"}));
    EXPECT_TRUE(manager->simpleBackground->gameObject()->activeSelf());
    EXPECT_EQ(firstCallback, 0);
    ShowRoyal(0, [&] { ++lastCallback; });  // replaces the stored callback
    Run(1.0);
    second->Hide(-1);
    Run(1.0);
    royalPopup->Hide(-1);
    Run(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"show settings", "show pause", "show rate"}));
    EXPECT_EQ(firstCallback, 0);
    EXPECT_EQ(lastCallback, 1);
    EXPECT_EQ(manager->QueueLength(), 0);
    EXPECT_FALSE(manager->HasQueueEndCallback());
    ShowSecond(0);
    second->Hide(-1);
    Run(0.1);
    EXPECT_EQ(lastCallback, 1);
    // Paper cues: in and out for the animated ones.
    EXPECT_GE(std::count(cues.begin(), cues.end(), "Paper"), 3);
}

TEST_F(PopupQueue, NegativeDelaysShowAndHideAtOnceAndStillMoveTheQueue) {
    manager->ShowQuestPopup(-1);
    ShowSecond(-1);
    Run(1.0 / 60);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(first->popupRect()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(first->popupRect()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(manager->simpleBackground->alpha(), 0.7f);
    first->Hide(-1);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // Another request waits behind, so the dimming stays.
    EXPECT_TRUE(manager->simpleBackground->gameObject()->activeSelf());
    Run(1.0 / 60);
    EXPECT_EQ(log.size(), 2u);
    second->Hide(-1);
    EXPECT_FALSE(manager->simpleBackground->gameObject()->activeSelf());
    EXPECT_EQ(manager->QueueLength(), 0);
}

TEST_F(PopupQueue, ADirectlyDeactivatedPopupDoesNotMoveTheQueue) {
    manager->ShowQuestPopup(0);
    ShowSecond(0);
    Run(0.5);
    first->gameObject()->SetActive(false);
    Run(2.0);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(manager->QueueLength(), 2);
}

// A screen change takes a popup's requests back: the one on screen frees the queue for the next
// request at once, and one still waiting never shows.
TEST_F(PopupQueue, RequestsTakenBackByAScreenChangeNeitherBlockNorShowLater) {
    Awaken();
    Handle<PlainPopup> p(second);
    auto requestSecond = [&] { manager->HandleNewPopup([p] { p->Show(0); }, nullptr, second); };
    manager->ShowQuestPopup(0);
    requestSecond();
    Run(0.5);
    // On screen: closed directly, then taken back.
    first->gameObject()->SetActive(false);
    manager->DropRequestsFor(first);
    Run(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"show settings", "show pause"}));
    EXPECT_EQ(manager->QueueLength(), 1);
    // Waiting: the head stays, the taken-back one never comes.
    manager->ShowQuestPopup(0);
    ASSERT_EQ(manager->QueueLength(), 2);
    manager->DropRequestsFor(first);
    EXPECT_EQ(manager->QueueLength(), 1);
    second->Hide(-1);
    Run(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"show settings", "show pause"}));
    EXPECT_EQ(manager->QueueLength(), 0);
    EXPECT_FALSE(manager->simpleBackground->gameObject()->activeSelf());
    // Nothing of it left: a new request shows at once.
    manager->ShowQuestPopup(0);
    Run(0.1);
    EXPECT_EQ(log.back(), "show settings");
}

TEST_F(PopupQueue, TheRoyalBackgroundReplacesTheSimpleOneBehindIt) {
    manager->ShowQuestPopup(0);
    Run(1.0);
    EXPECT_EQ(manager->currentBackground(), manager->simpleBackground);
    ShowRoyal(0);
    first->Hide(0);
    Run(1.5);
    EXPECT_EQ(manager->currentBackground(), manager->royalBackground);
    // The simple one went to the back and faded out.
    EXPECT_EQ(manager->simpleBackground->transform()->GetSiblingIndex(), 0);
    EXPECT_FALSE(manager->simpleBackground->gameObject()->activeSelf());
    EXPECT_NEAR(manager->royalBackground->alpha(), 0.7f, 1e-4);
}

TEST_F(PopupQueue, PopupsFlyInFromAboveAndOutBelow) {
    manager->ShowQuestPopup(0.5f);
    Run(1.0 / 60 * 2);
    const float canvasHeight = manager->GetCanvasHeight();
    EXPECT_NEAR(first->popupRect()->localPosition().y, canvasHeight * 0.5f + 300, 1);
    EXPECT_EQ(first->popupRect()->localScale(), (Vector3{0.5f, 1.33f, 0.5f}));
    Run(1.5);
    EXPECT_NEAR(first->popupRect()->localPosition().y, 0, 1e-3);
    first->Hide(0.2f);
    Run(0.35);  // the hide begins twice the delay after the call
    EXPECT_NEAR(first->popupRect()->localPosition().y, 0, 1e-3);
    Run(0.6);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_NEAR(first->popupRect()->localPosition().y, -canvasHeight, 1e-2);
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

TEST_F(PopupQueue, ARequestForAPopupTheCanvasLacksIsSkippedRatherThanBlockingTheQueue) {
    // No settings popup on this canvas: the request behind it still shows, the callback still runs.
    int ended = 0;
    manager->ShowSettingsPopup(0);
    manager->ShowQuestPopup(0, [&] { ++ended; });
    Run(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"show settings"}));  // the quest popup's own name here
    first->Hide(-1);
    Run(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager->QueueLength(), 0);
}

}  // namespace
}  // namespace sc
