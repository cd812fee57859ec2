// The play screen's HUD on its own: the day banner's lines per kind of day and language, the
// boss's face on the time bar, the combo and reward badges, the fail flash and the day's sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/haptic_and_sound_manager.h"
#include "localization/localization_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "progression/progression_fixture.h"
#include "screens/day/bonus_day_signs.h"
#include "screens/day/combo_canvas_controller.h"
#include "screens/day/day_label_controller.h"
#include "screens/day/fail_edge_effect.h"
#include "screens/day/game_screen_progress_bar.h"
#include "screens/day/game_screen_progress_bar_controller.h"
#include "widgets/image_rotator.h"

namespace sc {
namespace {

using Type = GameSettings::Type;
using Bonus = GameSettings::BonusType;

// Each test builds one play-screen HUD component on a bare canvas, wires its public fields by hand
// and drives it through the calls the play screen would make. Headless frames then run the
// animations, and the test reads back texts, colours, scales and active flags. The fixture adds to
// the fresh player's data an engine reset around each test, one canvas as parent for the widgets,
// and a listener that collects the names of sound cues in the order played. Components must be
// fully wired before their first Show or SetSessionType call.
class SessionHud : public FreshPlayer {
protected:
    void SetUp() override {
        FreshPlayer::SetUp();
        Engine::ResetForTests();
        canvas = Canvas::Create("Canvas");
        HapticAndSoundManager::SetCueListener([this](const std::string& cue) { cues.push_back(cue); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the fixture dies; a cue
        // played afterwards would otherwise write into a destroyed vector.
        HapticAndSoundManager::SetCueListener(nullptr);
        Engine::ResetForTests();
        // The language id is global and UseLanguage changes it, so it goes back to 0 here or the
        // next test would start in another language.
        GlobalSettings::LANGUAGE_ID = 0;
        FreshPlayer::TearDown();
    }
    GameObject* UI(const std::string& name) { return CreateUIObject(name, canvas->transform()); }
    Text* AText(const std::string& name) { return UI(name)->AddComponent<Text>(); }
    Image* AnImage(const std::string& name) { return UI(name)->AddComponent<Image>(); }

    // The three texts become children of the label's object, while the bands and the background
    // stay directly on the canvas. Hiding the label's object therefore does not hide those, and
    // tests have to check them separately.
    DayLabelController* MakeDayLabel() {
        GameObject* go = UI("DayLabel");
        auto* label = go->AddComponent<DayLabelController>();
        label->text1 = AText("T1");
        label->text2 = AText("T2");
        label->text3 = AText("T3");
        label->back1 = AnImage("B1");
        label->back2 = AnImage("B2");
        label->back3 = AnImage("B3");
        label->background = AnImage("Background");
        for (Text* t : {label->text1, label->text2, label->text3}) {
            t->transform()->SetParent(go->transform(), false);
            t->SetFontSize(76);
        }
        // The bands as the play screen builds them.
        for (auto [b, t] : {std::pair{label->back1, label->text1}, std::pair{label->back2, label->text2},
                            std::pair{label->back3, label->text3}}) {
            b->rectTransform()->SetSizeDelta({560, 130});
            // The text box is narrower than its band by kBandEnd on each side. The banner test
            // expects the same relation to hold after Show has resized the band.
            t->rectTransform()->SetSizeDelta({560 - 2 * DayLabelController::kBandEnd, 130});
        }
        return label;
    }
    // Turns seconds into whole frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame, so a float product just under a whole number does not lose one: 0.25 s gives
    // 15.5, cut to 15 frames, and 1.2 s gives 72.
    static void Seconds(float s) { Engine::RunHeadless(static_cast<int>(s * 60 + 0.5f)); }
    void UseLanguage(int id) {
        GlobalSettings::LANGUAGE_ID = id;
        LocalizationManager::Instance()->LoadLocalizedText(id);
    }

    Canvas* canvas = nullptr;
    // Cue names in playing order; a test clears the list before the step whose cues it wants to
    // compare.
    std::vector<std::string> cues;
};

TEST_F(SessionHud, TheDayBannerSplitsTheKindOfDayOverItsLines) {
    // The kind of day stands whole on one band that grows with it; only a text too long for the
    // widest band goes over two, split where the two lines come out evenest.
    struct Case {
        const char* name;
        // The same bonus reads differently by place: HugeBurger gives "Huge burger day" at
        // location 0 and "Huge taco day" at location 3.
        int location;
        Type type;
        Bonus bonus;
        // Applied to text2 only. At 200 "Huge burger day" no longer fits the widest band and is
        // split, while at 76 it stays on one line.
        float fontSize;
        // Counts the "Day 1" line too, so 2 means the kind of day stands on a single band and 3
        // means it takes two.
        int lines;
        std::string line1, line2, line3;
    };
    const std::string cheese = LocalizationManager::GetLocalizedValue("0_cheese");
    const int cheeseId = data().GetIngredientIdByName("0_cheese");
    const Case cases[] = {
        {"usual day", 0, Type::Usual, Bonus::None, 76, 2, "Day 1", "Usual day", ""},
        {"huge burger", 0, Type::Bonus, Bonus::HugeBurger, 76, 2, "Day 1", "Huge burger day", ""},
        {"huge taco at the taco place", 3, Type::Bonus, Bonus::HugeBurger, 76, 2, "Day 1", "Huge taco day",
         ""},
        {"too long for one band", 0, Type::Bonus, Bonus::HugeBurger, 200, 3, "Day 1", "Huge", "burger day"},
        {"two buttons on two lines", 0, Type::Bonus, Bonus::TwoButtons, 76, 2, "Day 1", "Two buttons day",
         ""},
        {"ingredient day", 0, Type::Bonus, Bonus::IngredientDay, 76, 3, "Day 1", cheese + "?", cheese + "!"},
        {"boss", 0, Type::Boss, Bonus::MovingButtons, 76, 2, "Day 1", "Boss", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The account keeps its location between rows, so each row sets it again, and does so
        // before Show picks the wording.
        account().SetLocationId(c.location);
        // Labels from earlier rows stay on the canvas under the same object names, so the checks
        // go through the returned pointer and never look objects up by name.
        DayLabelController* label = MakeDayLabel();
        // Has to come before Show, which decides from the text's size whether it needs a second
        // band.
        label->text2->SetFontSize(c.fontSize);
        label->Show(c.type, c.bonus, 1, cheeseId, 0.2f);
        EXPECT_EQ(label->labelCount, c.lines);
        EXPECT_EQ(label->text1->text(), c.line1);
        EXPECT_EQ(label->text2->text(), c.line2);
        if (c.lines == 3) {
            EXPECT_EQ(label->text3->text(), c.line3);
        }
        // Band n shows only when there are at least n lines: with 2 lines back2 is on and back3 is
        // off.
        EXPECT_EQ(label->back2->gameObject()->activeSelf(), c.lines > 1);
        EXPECT_EQ(label->back3->gameObject()->activeSelf(), c.lines > 2);
        // Each band shown is wide enough for its text and clear ends, up to the widest band.
        for (auto [b, t] : {std::pair{label->back2, label->text2}, std::pair{label->back3, label->text3}}) {
            if (!b->gameObject()->activeSelf()) continue;
            const float band = b->rectTransform()->sizeDelta().x;
            // 560 is the width MakeDayLabel gave the band, so Show may widen it but never shrink
            // it.
            EXPECT_GE(band, 560);
            EXPECT_LE(band, DayLabelController::kMaxBandWidth);
            EXPECT_FLOAT_EQ(t->rectTransform()->sizeDelta().x, band - 2 * DayLabelController::kBandEnd);
            // A band already at the maximum cannot grow any further, so the text is only required
            // to fit below that width.
            if (band < DayLabelController::kMaxBandWidth) {
                EXPECT_LE(t->preferredWidth(), t->rectTransform()->sizeDelta().x + 0.5f) << t->text();
            }
        }
    }
}

TEST_F(SessionHud, InJapaneseTheKindOfDayStandsWholeOnTheSecondLine) {
    // The language is switched before the label is made and shown, so both the wording and the
    // font come from it.
    UseLanguage(10);
    DayLabelController* label = MakeDayLabel();
    label->Show(Type::Usual, Bonus::None, 1, -1, 0);
    EXPECT_EQ(label->labelCount, 2);
    EXPECT_EQ(label->text1->text(), LocalizationManager::GetLocalizedValue("day") + " 1");
    EXPECT_EQ(label->text2->text(), LocalizationManager::GetLocalizedValue("usual_day"));
    EXPECT_EQ(label->text2->font(), LocalizationManager::CurrentLanguageData().fontAsset);
}

TEST_F(SessionHud, TheBannerSlidesInOnItsColouredBandsAndLeavesAgain) {
    DayLabelController* label = MakeDayLabel();
    // Taken before Show, which moves the text aside; this is the resting place the slide has to
    // return to.
    const Vector3 start = label->text2->transform()->localPosition();
    // Waiting off to the side, invisible.
    EXPECT_FLOAT_EQ(label->text2->transform()->localPosition().x, start.x);
    label->Show(Type::Boss, Bonus::MovingButtons, 4, -1, 0);
    // No frame has run since Show, so the offset must be applied within the call itself; otherwise
    // the text would appear for a moment at its resting place.
    EXPECT_FLOAT_EQ(label->text2->transform()->localPosition().x, start.x + DayLabelController::kSlide);
    Seconds(1.2f);
    EXPECT_NEAR(label->text2->transform()->localPosition().x, start.x, 1e-3);
    EXPECT_NEAR(label->text2->transform()->localScale().x, 1, 1e-4);
    EXPECT_GT(label->back2->color.a, 0.99f);
    EXPECT_EQ(label->back2->color.r, label->violetColor.r);  // the boss's colour
    // Hide at 2 x 0.3 + 1.5 s; gone when line 1's band has faded.
    Seconds(1.5f);
    // By now 1.2 + 1.5 = 2.7 s have passed since Show, which leaves 0.6 s after the hide at 2.1 s
    // for the bands to fade.
    EXPECT_FALSE(label->gameObject()->activeSelf());
    // The background is not a child of the label's object, so it has to be switched off on its
    // own.
    EXPECT_FALSE(label->background->gameObject()->activeSelf());
}

TEST_F(SessionHud, FirstLettersGoUpInLatinAndCyrillic) {
    EXPECT_EQ(DayLabelController::UpperFirst("boss"), "Boss");
    // In UTF-8 this first letter takes two bytes, so raising only the first byte would not work;
    // the whole character must be replaced and the rest kept.
    EXPECT_EQ(DayLabelController::UpperFirst("босс"), "Босс");
    EXPECT_EQ(DayLabelController::UpperFirst("élan"), "Élan");
    EXPECT_EQ(DayLabelController::UpperFirst("Jefe"), "Jefe");
    // Characters without case come back unchanged, as does the empty string below.
    EXPECT_EQ(DayLabelController::UpperFirst("ボス"), "ボス");
    EXPECT_EQ(DayLabelController::UpperFirst(""), "");
}

TEST_F(SessionHud, TheBossTimeBarStartsHappyAndTurnsSadBelowFifteenPercent) {
    GameObject* barGo = UI("Bar");
    auto* bar = barGo->AddComponent<GameScreenProgressBar>();
    GameObject* iconGo = CreateUIObject("Icon", barGo->transform());
    auto* rotator = iconGo->AddComponent<ImageRotator>();
    rotator->image = iconGo->AddComponent<Image>();
    auto* c = barGo->AddComponent<GameScreenProgressBarController>();
    c->progressBar = bar;
    c->iconRotator = rotator;
    c->timeIcon = Sprite::FromArt("ui/icon_time");
    c->happyIcon = Sprite::FromArt("ui/face_happy");
    c->normalIcon = Sprite::FromArt("ui/face_normal");
    c->sadIcon = Sprite::FromArt("ui/face_sad");
    c->SetSessionType(Type::Boss);
    EXPECT_EQ(rotator->image->sprite.artName, c->happyIcon.artName);
    EXPECT_FLOAT_EQ(iconGo->transform()->localScale().x, 0.85f);
    c->SetParticlesEnabled(true);
    struct Step {
        float amount;
        GameScreenProgressBarController::Face face;
    };
    using F = GameScreenProgressBarController::Face;
    // The steps sit on both sides of each limit: exactly 0.5 is still happy and exactly 0.15 still
    // normal, so a face changes only once the amount drops below its limit.
    for (Step s : {Step{1.0f, F::Happy}, Step{0.5f, F::Happy}, Step{0.49f, F::Normal}, Step{0.15f, F::Normal},
                   Step{0.14f, F::Sad}}) {
        // SetValue takes effect at once, as no frame runs before the face is read; UpdateValue
        // further down needs time to arrive.
        c->SetValue(s.amount);
        EXPECT_EQ(c->CurrentFace(), s.face) << s.amount;
    }
    EXPECT_EQ(rotator->image->sprite.artName, c->sadIcon.artName);
    // A usual day shows the clock at its own size.
    c->SetSessionType(Type::Usual);
    // Leaving the boss day has to undo both the sad face and the 0.85 scale.
    EXPECT_EQ(rotator->image->sprite.artName, c->timeIcon.artName);
    EXPECT_FLOAT_EQ(iconGo->transform()->localScale().x, 1.0f);
    // The bar glides to its target.
    c->UpdateValue(0.2f);
    Seconds(2);
    // The controller's own amount and the one last given to the bar are checked separately, since
    // the first could move without the second being drawn.
    EXPECT_NEAR(c->amount, 0.2f, 0.01f);
    EXPECT_NEAR(bar->lastAmount(), 0.2f, 0.01f);
}

TEST_F(SessionHud, ComboBadgesShowTheRunTheBreakAndTheReward) {
    // The CanvasGroup sits on the badge's own object, so its alpha stands for the visibility of
    // the whole badge.
    auto badge = [&](const std::string& name) {
        GameObject* go = UI(name);
        auto* l = go->AddComponent<TempLabel>();
        l->canvasGroup = go->AddComponent<CanvasGroup>();
        l->root = go->transform();
        l->comboNumber = AText(name + "Text");
        l->comboBack = AnImage(name + "Back");
        l->icon = AnImage(name + "Icon");
        return l;
    };
    auto* combo = UI("Combo")->AddComponent<ComboCanvasController>();
    combo->comboLabel = badge("ComboBadge");
    combo->rewardLabel = badge("RewardBadge");
    combo->softSprite = Sprite::FromArt("ui/icon_coin");
    combo->hardSprite = Sprite::FromArt("ui/icon_gem");
    // Lets one frame pass, so the new components have been through it before they are used.
    Engine::RunHeadless(1);
    combo->SetSessionType(Type::Usual);
    // Faded just as the 2 s combo window closes.
    EXPECT_NEAR(combo->comboLabel->fadeOutDelay + combo->comboLabel->fadeOutDuration, 1.4f, 1e-5);
    EXPECT_FLOAT_EQ(combo->rewardLabel->fadeOutDelay, 1);

    combo->UpdateComboRate(7, std::nullopt);
    EXPECT_EQ(combo->comboLabel->comboNumber->text(), "7");
    // A wrong tap after a run shows 1, flashing the fail colour.
    combo->UpdateComboRate(0, std::nullopt);
    // No frame runs between the update and this check, so the number changes at once and only the
    // colour is animated.
    EXPECT_EQ(combo->comboLabel->comboNumber->text(), "1");
    Seconds(0.3f);  // the flash follows the fade-in
    EXPECT_NEAR(combo->comboLabel->comboBack->color.g, combo->comboLabel->failColor.g, 0.1f);

    // Drops the cues of the earlier combo steps, so the list compared below holds only those of
    // this reward.
    cues.clear();
    combo->UpdateComboRate(10, Currency(100, Currency::SOFT_CURRENCY));
    EXPECT_EQ(combo->rewardLabel->comboNumber->text(), "100");
    EXPECT_EQ(combo->rewardLabel->icon->sprite.artName, combo->softSprite.artName);
    // The reward's sound is held back rather than played within the call; it must arrive during
    // the next 0.2 s.
    EXPECT_TRUE(cues.empty());
    Seconds(0.2f);
    // Comparing the whole list also proves that nothing else played and that the cue did not
    // repeat.
    EXPECT_EQ(cues, std::vector<std::string>{"ComboRateReward"});
    Seconds(1.0f);
    EXPECT_NEAR(combo->rewardLabel->comboBack->color.r, combo->usualRewardBackColor.r, 1e-3);
    combo->UpdateComboRate(20, Currency(1, Currency::HARD_CURRENCY));
    EXPECT_EQ(combo->rewardLabel->icon->sprite.artName, combo->hardSprite.artName);
    Seconds(1.0f);
    // The gem reward settles on the bonus colour, where the coin reward above settled on the usual
    // one.
    EXPECT_NEAR(combo->rewardLabel->comboBack->color.b, combo->bonusRewardBackColor.b, 1e-3);

    // Between customers a running combo stays on screen.
    combo->SetIsFadingOutAllowed(false);
    Seconds(3);
    // 4 s after the last update the badge is still opaque, long past its normal 1.4 s.
    EXPECT_GT(combo->comboLabel->canvasGroup->alpha, 0.99f);
    combo->SetIsFadingOutAllowed(true);
    Seconds(2);
    EXPECT_LT(combo->comboLabel->canvasGroup->alpha, 0.01f);
}

TEST_F(SessionHud, TheFailFlashRisesHoldsAndFades) {
    Image* img = AnImage("Edge");
    // The colour is set before the effect is added, because the effect takes this alpha of 0.8 as
    // its peak and then hides the image.
    img->color = Color{0.9f, 0.2f, 0.1f, 0.8f};
    auto* edge = img->gameObject()->AddComponent<FailEdgeEffect>();
    EXPECT_FLOAT_EQ(img->color.a, 0);
    edge->Show();
    Seconds(0.25f);
    EXPECT_NEAR(img->color.a, 0.8f, 1e-4);
    // Only the alpha is animated; the tint stays as the image had it.
    EXPECT_FLOAT_EQ(img->color.r, 0.9f);
    Seconds(0.5f);
    // At 0.75 s the flash is on its way down, strictly between its peak and nothing.
    EXPECT_GT(img->color.a, 0.1f);
    EXPECT_LT(img->color.a, 0.8f);
    // A second wrong tap starts it over.
    edge->Show();
    Seconds(0.2f);
    // Full strength again 0.2 s after the restart, although the first flash was already fading.
    EXPECT_NEAR(img->color.a, 0.8f, 1e-4);
    Seconds(1.2f);
    EXPECT_NEAR(img->color.a, 0, 1e-4);
}

TEST_F(SessionHud, TheDaysSignNamesTheBonusOrTheBossAndNothingOnAUsualDay) {
    // TextFor is static and needs no sign on screen; -1 stands for no ingredient.
    EXPECT_EQ(BonusDaySigns::TextFor(Type::Usual, Bonus::None, -1), "");
    EXPECT_EQ(BonusDaySigns::TextFor(Type::Bonus, Bonus::OneButton, -1), "One button day");
    EXPECT_EQ(BonusDaySigns::TextFor(Type::Boss, Bonus::MovingButtons, -1), "Boss");
    // The sign uses the form with the exclamation mark, the same as the last line of the banner on
    // an ingredient day.
    EXPECT_EQ(
        BonusDaySigns::TextFor(Type::Bonus, Bonus::IngredientDay, data().GetIngredientIdByName("0_cheese")),
        LocalizationManager::GetLocalizedValue("0_cheese") + "!");
    GameObject* go = UI("Sign");
    auto* sign = go->AddComponent<BonusDaySigns>();
    sign->text = AText("SignText");
    sign->Show(Type::Usual, Bonus::None, -1, 0);
    // With no text to show, the sign switches its whole object off.
    EXPECT_FALSE(go->activeSelf());
    sign->Show(Type::Bonus, Bonus::HugeBurger, -1, 0.5f);
    // Show has to wake the object that the usual day switched off, and does so before any frame
    // runs.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(sign->text->text(), "Huge burger day");
    Seconds(1);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4);
}

}  // namespace
}  // namespace sc
