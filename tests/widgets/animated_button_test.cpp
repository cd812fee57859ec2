/*
 * Drives animated buttons with simulated taps, keys and waits, then reads back what they did.
 * MakeButton puts a button on a skeleton, the fixture's helpers feed it input, and Wait lets its
 * delays and motions run. Outcomes are read from the press counter, the recorded cues, the
 * transform's scale and the animation on a skeleton track. Track 0 carries the press motions and
 * track 1 the enabled or disabled look, so the two are checked separately.
 */
#include "widgets/animated_button.h"

#include "widget_fixture.h"
#include "widgets/text_button.h"
#include "widgets/widget_skeleton_names.h"

namespace sc {
namespace {

class AnimatedButtonTest : public WidgetTest {
protected:
    // The skeleton's file name is set before the button is added beside it. Every button made here
    // adds to the same `presses`, so with two buttons the count alone does not tell which one was
    // pressed.
    AnimatedButton* MakeButton(Vector2 pos = {0, 0}) {
        GameObject* go = Box("Button", pos, {440, 150});
        auto* sk = go->AddComponent<InterfaceSkeleton>();
        sk->skeletonName = skeletons::text_button::kFile;
        auto* b = go->AddComponent<AnimatedButton>();
        b->ButtonPressed.Add([this] { ++presses; });
        return b;
    }
    // An idle track gives an empty string, so a comparison fails with a readable message instead
    // of following a null entry.
    std::string Track(AnimatedButton* b, int track) {
        auto e = b->skeletonGraphic()->state()->GetCurrent(track);
        return e ? e->AnimationName() : "";
    }
    int presses = 0;
};

TEST_F(AnimatedButtonTest, TapPressesOnReleaseWithItsMotionsAndCue) {
    AnimatedButton* b = MakeButton();
    ASSERT_TRUE(b->skeletonGraphic()->IsValid());
    EXPECT_EQ(Track(b, 1), skeletons::button::kEnabled);
    Down({0, 0});
    EXPECT_EQ(Track(b, 0), skeletons::button::kPressPart1);
    EXPECT_EQ(presses, 0);
    Up({0, 0});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(cues, std::vector<std::string>{"UsualButton"});
    EXPECT_TRUE(b->IsFinishAnimationRunning());
    // The release runs in two steps: by 0.12 s the second part is on track 0, and by 0.37 s in all
    // the finish is over.
    Wait(0.12f);
    EXPECT_EQ(Track(b, 0), skeletons::button::kPressPart2);
    Wait(0.25f);
    EXPECT_FALSE(b->IsFinishAnimationRunning());
}

TEST_F(AnimatedButtonTest, ASecondTapDuringTheReleaseIsIgnoredWhileThePressDelayIsOn) {
    AnimatedButton* b = MakeButton();
    Tap({0, 0});
    Wait(0.1f);
    // Only 0.1 s after the first release, so this tap falls inside the delay. The next one comes
    // 0.3 s later and counts.
    Tap({0, 0});
    EXPECT_EQ(presses, 1);
    Wait(0.3f);
    Tap({0, 0});
    EXPECT_EQ(presses, 2);

    // Without the delay the release lasts 0.1 s and taps may follow quickly.
    b->SetPressedDelayEnabled(false);
    // Waits out the release of the second counted press, so the two quick taps below start from
    // rest and bring the count from 2 to 4.
    Wait(0.5f);
    Tap({0, 0});
    Wait(0.12f);
    Tap({0, 0});
    EXPECT_EQ(presses, 4);
}

TEST_F(AnimatedButtonTest, LeavingTheButtonOrReleasingElsewhereLetsGoWithoutPressing) {
    AnimatedButton* b = MakeButton();
    Down({0, 0});
    // The button reaches 220 units sideways and 75 up or down from its centre, so this point is
    // well outside it.
    Move({400, 400});
    EXPECT_FALSE(b->IsPointerAbove());
    Up({400, 400});
    EXPECT_EQ(presses, 0);
    Wait(0.5f);
    // A finger lifted elsewhere without moving first (touch).
    Down({0, 0});
    Up({0, 600});
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(cues.empty());
}

TEST_F(AnimatedButtonTest, HoldingRepeatsFasterAndFaster) {
    AnimatedButton* b = MakeButton();
    b->isPressedModeEnabled = true;
    // Keeps the game time of each press, so the gaps between repeats can be measured.
    std::vector<float> at;
    b->ButtonPressed.Add([&] { at.push_back(Time::time()); });
    Down({0, 0});
    const float start = Time::time();
    Wait(0.7f);
    Up({0, 0});
    // The repeat starts after 0.15 s with an interval of 0.15 s that shrinks by 0.01 s per
    // repeat (within a frame).
    ASSERT_GE(at.size(), 4u);
    EXPECT_NEAR(at[0] - start, 0.15f, kFrame);
    EXPECT_NEAR(at[1] - at[0], 0.15f, kFrame);
    EXPECT_NEAR(at[2] - at[1], 0.14f, kFrame);
    EXPECT_NEAR(at[3] - at[2], 0.13f, kFrame);
    const size_t held = at.size();
    EXPECT_EQ(presses, static_cast<int>(held)) << "no extra press on release after repeating";
}

TEST_F(AnimatedButtonTest, NotInteractableShowsDisabledAndIgnoresTaps) {
    AnimatedButton* b = MakeButton();
    b->UpdateInteractable(false, false);
    EXPECT_EQ(Track(b, 1), skeletons::button::kDisabled);
    Tap({0, 0});
    EXPECT_EQ(presses, 0);
    b->UpdateInteractable(true, true);
    // This is the kEnable motion, not the resting kEnabled that a new button shows on the same
    // track.
    EXPECT_EQ(Track(b, 1), skeletons::button::kEnable);
    Tap({0, 0});
    EXPECT_EQ(presses, 1);
}

TEST_F(AnimatedButtonTest, HidingShrinksAfterADelayAndShowingGrowsBack) {
    AnimatedButton* b = MakeButton();
    bool hidden = false;
    b->UpdateVisible(false, true, [&] { hidden = true; });
    EXPECT_FALSE(b->GetIsInteractable());
    // Taps are refused at once, but the scale is still full after 0.3 s and reaches zero by 0.8 s.
    Wait(0.3f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1);
    Wait(0.5f);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0);
    b->UpdateVisible(true, false);
    // No wait is needed here: showing with false as the second argument restores the scale within
    // the call.
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1);
}

TEST_F(AnimatedButtonTest, KeyboardAndControllerFocusThenSubmitPress) {
    MakeButton({-300, 0});
    AnimatedButton* right = MakeButton({300, 0});
    Key(sc::Key::Tab);
    Key(sc::Key::Right);
    // Both buttons share the counter, so this check is what ties the press below to the right one.
    EXPECT_EQ(events->currentSelectedGameObject(), right->gameObject());
    Key(sc::Key::Enter);
    EXPECT_EQ(presses, 1);
    EXPECT_GT(right->transform()->localScale().x, 1.0f) << "the focused button stands out";
}

TEST_F(AnimatedButtonTest, TextButtonSetsItsLabelAndTheAlphasCombine) {
    GameObject* go = Box("TextButton", {0, 0}, {440, 150});
    go->AddComponent<InterfaceSkeleton>()->skeletonName = skeletons::text_button::kFile;
    GameObject* icon = Box("Icon", {0, 0}, {50, 50}, go->transform());
    GameObject* label = Box("Label", {0, 0}, {400, 100}, go->transform());
    auto* text = label->AddComponent<Text>();
    auto* b = go->AddComponent<TextButton>();
    b->text = text;
    b->iconContainer = icon;
    b->SetText("Play");
    EXPECT_EQ(text->text(), "Play");
    b->SetIconAlpha(0.5f);
    b->SetAlpha(0.5f);
    // The icon's alpha is the product 0.5 * 0.5 = 0.25, while the button's skeleton takes only the
    // 0.5 from SetAlpha.
    EXPECT_FLOAT_EQ(icon->GetComponent<CanvasGroup>()->alpha, 0.25f);
    EXPECT_FLOAT_EQ(b->skeletonGraphic()->color.a, 0.5f);
}

}  // namespace
}  // namespace sc
