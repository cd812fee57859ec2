// Counter and temporary labels, the progress bar and the reward particles.
#include "persistence/global_settings.h"
#include "widget_fixture.h"
#include "widgets/collectable_particles.h"
#include "widgets/counter_label.h"
#include "widgets/progress_bar.h"
#include "widgets/temp_label.h"

namespace sc {
namespace {

// Builds the counter and the progress bar from separate child boxes, because the tests check text,
// icon, fill and edge each on its own.
class LabelsTest : public WidgetTest {
protected:
    CounterLabel* MakeCounter() {
        GameObject* go = Box("Counter", {0, 0}, {300, 100});
        GameObject* t = Box("Text", {0, 0}, {300, 100}, go->transform());
        GameObject* icon = Box("Icon", {-150, 0}, {80, 80}, go->transform());
        auto* c = go->AddComponent<CounterLabel>();
        c->text = t->AddComponent<Text>();
        c->icon = icon->transform();
        return c;
    }
    // Waking is held back until all parts are assigned. The fill runs from x -300 to 300 and the
    // edge is 40 wide, numbers the position checks rely on. fillOrigin 0 fills from the left and 1
    // from the right.
    ProgressBar* MakeBar(int fillOrigin = 0) {
        ObjectBuildScope scope;
        GameObject* go = Box("Bar", {0, 0}, {600, 60});
        GameObject* fill = Box("Fill", {0, 0}, {600, 50}, go->transform());
        GameObject* edge = Box("Edge", {0, 0}, {40, 50}, go->transform());
        GameObject* label = Box("Label", {0, 60}, {200, 50}, go->transform());
        GameObject* sparks = Box("Sparks", {0, 0}, {10, 10}, go->transform());
        auto* bar = go->AddComponent<ProgressBar>();
        bar->filler = fill->AddComponent<Image>();
        bar->filler->type = Image::Type::Filled;
        bar->filler->fillOrigin = fillOrigin;
        bar->edge = edge->AddComponent<Image>();
        bar->text = label->AddComponent<Text>();
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->main().rateOverTime = 20;
        auto* pp = sparks->AddComponent<ProgressBarParticles>();
        pp->particles = ps;
        bar->progressBarParticles = pp;
        return bar;
    }
};

TEST_F(LabelsTest, CounterRollsToItsValueInTheStatedTimeAndResetsWhenDisabled) {
    CounterLabel* c = MakeCounter();
    c->prefixString = "+";
    // The prefix is for positive values: -3 is shown without it, while 1000 later appears as
    // "+1000".
    c->SetValue(-3);
    EXPECT_EQ(c->text->text(), "-3");
    c->SetValue(0);
    // The returned time is 0.1 s plus 0.003 s per step, so 1000 steps take 3.1 s, under the limit
    // of 5 s. The waits of 1.0 and 2.2 s add up to 3.2 s and so look once during the count and
    // once after it.
    const float d = c->UpdateValue(1000, 0, 5);
    EXPECT_NEAR(d, 3.1f, 1e-4f);
    Wait(1.0f);
    EXPECT_GT(c->value(), 0);
    EXPECT_LT(c->value(), 1000);
    Wait(2.2f);
    EXPECT_EQ(c->text->text(), "+1000");
    // The count ticks about every 0.14 s, which makes roughly 22 cues in 3.1 s; 15 leaves a wide
    // margin.
    EXPECT_GT(CueCount("Counter"), 15);
    // Without feedback the count is silent.
    cues.clear();
    // The last argument silences the count. 100 steps take 0.4 s, so the wait of 0.5 s sees the
    // end.
    c->UpdateValue(1100, 0, 5, true);
    Wait(0.5f);
    EXPECT_EQ(c->text->text(), "+1100");
    EXPECT_EQ(CueCount("Counter"), 0);
    c->UpdateValue(2000, 0, 5);
    Wait(0.5f);
    // 900 steps would take 2.8 s, so the label is disabled in the middle of a count. It must drop
    // its value and stop the running count, or the next frames would write over the "?".
    c->SetEnabled(false);
    EXPECT_EQ(c->text->text(), "?");
    EXPECT_EQ(c->value(), 0);
    Wait(1.0f);
    EXPECT_EQ(c->text->text(), "?") << "the count stopped";
}

TEST_F(LabelsTest, TempLabelPopsInFlashesAndFadesAfterItsDelay) {
    GameObject* go = Box("Badge", {0, 0}, {200, 100});
    auto* group = go->AddComponent<CanvasGroup>();
    GameObject* root = Box("Root", {0, 0}, {200, 100}, go->transform());
    GameObject* back = Box("Back", {0, 0}, {200, 100}, root->transform());
    GameObject* number = Box("Number", {0, 0}, {150, 100}, root->transform());
    auto* badge = go->AddComponent<TempLabel>();
    badge->canvasGroup = group;
    badge->root = root->transform();
    badge->comboBack = back->AddComponent<Image>();
    // A dark, partly transparent grey: the flash is then easy to see in red, and a change of alpha
    // would show as well.
    badge->comboBack->color = Color{0.2f, 0.2f, 0.2f, 0.8f};
    badge->comboNumber = number->AddComponent<Text>();
    badge->prefixString = "x";
    badge->fadeOutDelay = 1.0f;
    Wait(kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The second argument asks for the fail flash. The text and the zero scale are set at once,
    // while the pop and the flash need time.
    badge->OnComboRateUpdated("3", true);
    EXPECT_EQ(badge->comboNumber->text(), "x3");
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 0) << "an invisible badge pops from nothing";
    Wait(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_GT(badge->comboBack->color.r, 0.5f) << "flashing the fail colour";
    EXPECT_FLOAT_EQ(badge->comboBack->color.a, 0.8f);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(badge->comboBack->color.r, 0.2f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1);
    // Comes 0.9 s after the badge appeared, just before the 1 s delay would end. The next check,
    // 1.8 s after the appearance, would find the badge gone if the countdown had not restarted.
    badge->OnKeepVisible();  // restarts the countdown
    Wait(0.9f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Wait(0.7f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // Set before the update, so no fade is planned. The wait of 2.5 s is well past the delay of 1
    // s.
    badge->isFadingOutAllowed = false;
    badge->OnComboRateUpdated("4", false);
    Wait(2.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "kept while fading out is not allowed";
}

TEST_F(LabelsTest, ProgressBarShapesItsFill) {
    ProgressBar* bar = MakeBar();
    bar->minAmount = 0.05f;
    bar->fakeAmountMinThreshold = 0.1f;
    bar->fakeAmountMaxThreshold = 0.3f;
    bar->fakeAmount = 0.1f;
    // Small amounts are lifted so that they stay visible. Below the lower threshold minAmount does
    // it: 0.05 becomes 0.05 + 0.05 * 0.95 = 0.0975. Between the thresholds fakeAmount does it: 0.2
    // becomes 0.1 + 0.2 * 0.9 = 0.28. An amount of 0 stays empty, and 1.5 is held at 1.
    struct Case {
        float amount, fill;
    } cases[] = {{0, 0},   {0.05f, 0.05f + 0.05f * 0.95f}, {0.2f, 0.1f + 0.2f * 0.9f}, {0.5f, 0.575f}, {1, 1},
                 {1.5f, 1}};
    for (const Case& c : cases) {
        bar->SetAmount(c.amount);
        EXPECT_NEAR(bar->filler->fillAmount, c.fill, 1e-5f) << c.amount;
    }
    // At 0 the fill is empty only while 0 < minAmount.
    bar->minAmount = 0.02f;
    bar->fakeAmount = 0;
    bar->SetAmount(0);
    EXPECT_FLOAT_EQ(bar->filler->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(bar->edge->transform()->localScale().x, 0.0f) << "no edge on an empty fill";
    // The edge rides the end of the fill and stays inside the far end.
    bar->SetAmount(0.5f);
    EXPECT_NEAR(bar->edge->transform()->localPosition().x, -300 + bar->filler->fillAmount * 600, 1e-3f);
    bar->SetAmount(1);
    // Half the edge's width is 20, so its centre stops at 280 and its outer side meets the end of
    // the fill.
    EXPECT_FLOAT_EQ(bar->edge->transform()->localPosition().x, 300 - 20);
    EXPECT_FLOAT_EQ(bar->edge->transform()->localScale().x, 1);

    // Filling from the right puts the far end on the left, so the same limit applies at -280.
    ProgressBar* mirrored = MakeBar(1);
    mirrored->SetAmount(1);
    EXPECT_FLOAT_EQ(mirrored->edge->transform()->localPosition().x, -300 + 20);
}

TEST_F(LabelsTest, ProgressBarGlidesWithSparklesAndCallsOneSecondBeforeArriving) {
    ProgressBar* bar = MakeBar();
    Wait(kFrame);
    bool called = false;
    // 0.6 at 0.3 per second: 2 s of glide, the callback after 1 s.
    bar->UpdateAmount(
        0.6f, true, [&] { called = true; }, 0.3f, Ease::Linear);
    EXPECT_TRUE(bar->progressBarParticles->isPlaying());
    // The linear ease makes the amount easy to predict: 0.9 s at 0.3 per second gives 0.27. At 1.1
    // s the callback has run and the sparkles have stopped, though the fill still moves until 2 s.
    Wait(0.9f);
    EXPECT_FALSE(called);
    EXPECT_NEAR(bar->lastAmount(), 0.27f, 0.02f);
    Wait(0.2f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(bar->progressBarParticles->isPlaying());
    Wait(1.0f);
    EXPECT_FLOAT_EQ(bar->lastAmount(), 0.6f);

    // A glide shorter than a second calls back at once.
    called = false;
    // The callback has run by the time UpdateAmount returns, so callers must be ready for it
    // inside the call.
    bar->UpdateAmount(0.8f, true, [&] { called = true; });
    EXPECT_TRUE(called);

    // Sparkles stay off while the setting is off.
    GlobalSettings::IS_UI_PROGRESS_BAR_PARTICLES_ENABLED = false;
    // At 0.3 per second this glide takes far longer than a second, long enough for sparkles to
    // show if they were allowed. The callback may be null.
    bar->UpdateAmount(0.0f, true, nullptr, 0.3f);
    EXPECT_FALSE(bar->progressBarParticles->isPlaying());
    // The setting is global, so it is switched back on for the tests that follow.
    GlobalSettings::IS_UI_PROGRESS_BAR_PARTICLES_ENABLED = true;

    bar->colorSchemes = {{Sprite::FromArt("ui/progress_bar_fill"), Sprite::FromArt("ui/progress_bar_edge"),
                          Color::red(), Color::white()}};
    bar->SetColorScheme(0);
    EXPECT_EQ(bar->filler->sprite.artName, "ui/progress_bar_fill");
    EXPECT_EQ(bar->filler->color, Color::red());
    bar->SetColorScheme(5);  // unknown schemes change nothing
    EXPECT_EQ(bar->filler->color, Color::red());
}

TEST_F(LabelsTest, RewardBurstsAreCountedAsPlanned) {
    // The planned number may differ from the requested one: 25 becomes 30, 49 becomes 50, 50
    // becomes 49, and 500 is held at 70. Callers must therefore read the plan's total and not
    // assume their own number.
    struct Case {
        int requested, planned;
    } cases[] = {{1, 1},   {2, 2},   {5, 5},   {7, 7},   {10, 10}, {12, 12}, {13, 13},
                 {19, 19}, {25, 30}, {40, 40}, {49, 50}, {50, 49}, {70, 70}, {500, 70}};
    for (const Case& c : cases) {
        CollectableParticles::Plan plan = CollectableParticles::PlanBursts(c.requested);
        EXPECT_EQ(plan.total, c.planned) << c.requested;
        int sum = 0;
        for (const ParticleBurst& b : plan.bursts) {
            // A burst emits its count once per cycle, so the products must add up to the total the
            // plan announces.
            sum += b.count * b.cycles;
            EXPECT_FLOAT_EQ(b.interval, 0.11f);
        }
        EXPECT_EQ(sum, plan.total) << c.requested;
    }
    // 25 coins: two cycles of ten in the middle, then three, then one twice.
    CollectableParticles::Plan p = CollectableParticles::PlanBursts(25);
    // Stops the test before indexing if the plan has another shape. The last three bursts make 20,
    // 3 and 2 coins, which leaves 5 of the 30 for the first two.
    ASSERT_EQ(p.bursts.size(), 5u);
    EXPECT_EQ(p.bursts[2].count, 10);
    EXPECT_EQ(p.bursts[2].cycles, 2);
    EXPECT_FLOAT_EQ(p.bursts[3].time, 5 * 0.11f);
}

TEST_F(LabelsTest, RewardCoinsFlyToThePurseWhichEndsAtTheReward) {
    CounterLabel* purse = MakeCounter();
    purse->transform()->SetLocalPosition({300, 700, 0});
    purse->SetValue(100);
    GameObject* source = Box("Burst", {0, -400}, {10, 10});
    auto* ps = source->AddComponent<ParticleSystem>();
    ps->main().startLifetime = 3;
    ps->main().startSpeed = 3;
    // A fixed seed makes the emission repeat from run to run.
    ps->emitter.Seed(3);
    auto* coins = source->AddComponent<CollectableParticles>();
    coins->particles = ps;
    coins->labelToUpdate = purse;
    bool done = false;
    coins->Play(25, [&] { done = true; });
    // 30 coins fly for a reward of 25, as planned above, yet the purse must still end at 100 + 25
    // = 125.
    EXPECT_EQ(coins->maxParticleCount, 30);
    Wait(0.3f);
    EXPECT_GT(ps->particleCount(), 0);
    // Coins are in the air but none has arrived, so the purse has not moved yet.
    EXPECT_FLOAT_EQ(purse->value(), 100);
    Wait(4.0f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(purse->value(), 125);
    EXPECT_EQ(purse->text->text(), "125");
    EXPECT_GT(CueCount("CollectableParticle"), 3);

    bool now = false;
    // With nothing to fly, the callback runs before Play returns.
    coins->Play(0, [&] { now = true; });
    EXPECT_TRUE(now);
}

}  // namespace
}  // namespace sc
