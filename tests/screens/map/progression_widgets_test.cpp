// The pieces of the progression screens on their own: the scenery's weather, the price button,
// the point-of-view reactors and a quest row that remembers what it showed.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/ui/canvas.h"
#include "progression/progression_fixture.h"
#include "progression/quest_manager.h"
#include "screens/map/location.h"
#include "screens/map/point_of_view_reactor.h"
#include "screens/map/scenery_skeleton_names.h"
#include "screens/popups/quest_cell_view.h"
#include "screens/top_bar/price_button.h"
#include "widgets/progress_bar.h"

namespace sc {
namespace {

// Adds a clean engine to the fresh player for tests that build real objects and run frames. The
// global settings are static, so switches flipped in one test have to be reset before the next one
// starts.
class ProgressionWidgets : public FreshPlayer {
protected:
    void SetUp() override {
        FreshPlayer::SetUp();
        Engine::ResetForTests();
    }
    // Undoes the setup in reverse: the engine is reset while the player's data is still there, and
    // the base class goes last.
    void TearDown() override {
        Engine::ResetForTests();
        GlobalSettings::ResetToStartValues();
        FreshPlayer::TearDown();
    }
};

// One location goes through four combinations of weather and switches without being rebuilt, so
// each case also checks that nothing of the previous one lingers.
TEST_F(ProgressionWidgets, TheSceneryTakesItsWeatherSkinBeforeItsIdleDrift) {
    GameObject* go = nullptr;
    Location* location = nullptr;
    GameObject* leaves = nullptr;
    GameObject* rain = nullptr;
    {
        ObjectBuildScope scope;
        go = GameObject::Create("Scenery");
        location = go->AddComponent<Location>();
        auto* sk = go->AddComponent<WorldSkeleton>();
        sk->skeletonName = skeletons::scenery::FileOf(2);
        location->skeletonAnimation = sk;
        // Differs from the calm speed of 1.0, so the two weathers can be told apart by the track's
        // time scale.
        location->idleTimeScaleStormy = 1.6f;
        leaves = GameObject::Create("Leaves", go->transform());
        rain = GameObject::Create("Rain", go->transform());
        location->defaultParticles = {leaves};
        location->stormyParticles = {rain};
        location->ingredientIcons = {Sprite::FromArt("ingredients/icons/2_pizza")};
    }
    ASSERT_TRUE(location->skeletonAnimation->IsValid());
    // Icons are looked up by the last part of their art path. An unknown name gives a sprite with
    // an empty art name.
    EXPECT_EQ(location->GetIngredientIcon("2_pizza").artName, "ingredients/icons/2_pizza");
    EXPECT_TRUE(location->GetIngredientIcon("0_bun").artName.empty());
    struct Case {
        bool stormy, particles, idle;
        const char* skin;
        float timeScale;
    };
    // The third case turns both switches off; its time scale of 0 is never compared, because the
    // loop moves on before that check. The fourth turns only the idle back on.
    for (const Case c : {Case{true, true, true, "stormy", 1.6f}, Case{false, true, true, "calm", 1.0f},
                         Case{true, false, false, "stormy", 0}, Case{false, false, true, "calm", 1.0f}}) {
        SCOPED_TRACE(c.skin);
        GlobalSettings::IS_LOCATION_PARTICLES_ENABLED = c.particles;
        GlobalSettings::IS_LOCATION_IDLE_ANIMATION_ENABLED = c.idle;
        location->SetStormy(c.stormy);
        EXPECT_EQ(location->isStormy, c.stormy);
        EXPECT_EQ(location->skeletonAnimation->skeleton()->GetSkin()->Name(), c.skin);
        // Rain needs both the storm and the particle switch, so the stormy third case shows
        // neither rain nor leaves.
        EXPECT_EQ(rain->activeSelf(), c.stormy && c.particles);
        EXPECT_EQ(leaves->activeSelf(), !c.stormy && c.particles);
        TrackEntry* idle = location->skeletonAnimation->state()->GetCurrent(0).get();
        // The case before left an idle playing on track 0, so switching the idle off has to empty
        // the track and not merely skip starting a new one.
        if (!c.idle) {
            EXPECT_EQ(idle, nullptr);
            continue;
        }
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->AnimationName(), skeletons::scenery::kAnimIdle);
        EXPECT_TRUE(idle->loop);
        EXPECT_FLOAT_EQ(idle->timeScale, c.timeScale);
    }
    // In the tutorial the play screen has a plain background.
    GlobalSettings::IS_TUTORIAL_MODE_ON = true;
    GameObject* second = Instantiate([] {
        GameObject* g = GameObject::Create("Tutorial scenery");
        g->AddComponent<Location>();
        return g;
    });
    // The bare location gets one frame in which to switch its own object off.
    Engine::RunHeadless(1);
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(ProgressionWidgets, APriceButtonShowsItsCurrencyAndCentresNumberAndIcon) {
    Canvas* canvas = Canvas::Create("Canvas");
    PriceButton* button = nullptr;
    {
        ObjectBuildScope scope;
        GameObject* go = CreateUIObject("Price", canvas->transform());
        button = go->AddComponent<PriceButton>();
        GameObject* textGo = CreateUIObject("Text", go->transform());
        // The width of 230 is the box that the centring sums below start from.
        textGo->transformAs<RectTransform>()->SetSize({230, 110});
        button->priceText = textGo->AddComponent<Text>();
        button->priceText->SetFontSize(60);
        GameObject* iconGo = CreateUIObject("Icon", textGo->transform());
        button->currencyIcon = iconGo->AddComponent<Image>();
        button->softCurrencySprite = Sprite::FromArt("ui/icon_coin");
        button->hardCurrencySprite = Sprite::FromArt("ui/icon_gem");
    }
    button->UpdatePriceText(Currency(25, Currency::HARD_CURRENCY));
    EXPECT_EQ(button->currencyIcon->sprite.artName, "ui/icon_gem");
    EXPECT_EQ(button->priceText->text(), "25");
    // Kept now, because the next price moves the text.
    const float shortX = button->priceText->transform()->localPosition().x;
    button->UpdatePriceText(150000, Currency::SOFT_CURRENCY);
    EXPECT_EQ(button->currencyIcon->sprite.artName, "ui/icon_coin");
    EXPECT_EQ(button->currencyIcon->rectTransform()->rect().width, 120);  // its own size
    const float longX = button->priceText->transform()->localPosition().x;
    // Both end left of the middle (the icon stands right of the number); the short number more.
    const float empty = 230 - button->priceText->preferredWidth();
    // The icon counts with 0.9 of its 120 width, which is 108. With 50 units of the box left
    // empty, the text would stand at -0.5 * (50 + 108) = -79. That centres the pair when the
    // number ends at the box's right edge and the icon follows it.
    EXPECT_NEAR(longX, -0.5f * (empty + 0.9f * 120), 0.01f);
    EXPECT_LT(shortX, longX);
    // A caption: no icon, centred.
    button->UpdatePriceText(std::string("Sold out"));
    EXPECT_FALSE(button->currencyIcon->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(button->priceText->transform()->localPosition().x, 0);
    // A caption leaves no earlier price behind: the 150000 is gone.
    EXPECT_EQ(button->price(), 0);
    // The number greys while the player cannot pay.
    button->UpdateInteractable(false, false);
    // No frame has run since the call, so with the second argument false the colour must change at
    // once.
    EXPECT_EQ(button->priceText->color, button->unavailableTextColor);
    button->UpdateInteractable(true, true);
    // With the second argument true the colour gets 30 frames to arrive before it is checked.
    Engine::RunHeadless(30);
    EXPECT_EQ(button->priceText->color, button->defaultTextColor);
}

// The scale falls in a straight line from 1 at the middle to 0.75 at half the target's height, and
// stays there beyond it. A crossing is counted when the distances of two successive frames do not
// have the same sign.
TEST_F(ProgressionWidgets, ReactorsShrinkAwayFromTheMiddleAndSayWhenTheyCrossIt) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* target = CreateUIObject("Screen", canvas->transform())->transformAs<RectTransform>();
    // Half of 1920 is 960, the distance at which the shrinking ends.
    target->SetSize({1080, 1920});
    GameObject* card = CreateUIObject("Card", canvas->transform());
    auto* reactor = card->AddComponent<PointOfViewReactor>();
    reactor->target = target;
    int crossings = 0;
    reactor->CenterReached.Add([&] { ++crossings; });
    // Start at the middle: the first frame counts as reaching it.
    Engine::RunHeadless(1);
    EXPECT_EQ(crossings, 1);
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.0f);
    // At 480 the scale is 1 - 0.25 * 480 / 960 = 0.875, and 1500 is held at 0.75. Going from 1500
    // to -480 changes sign and counts, -480 to -200 stays on one side and does not, and -200 to
    // 300 counts again.
    const struct {
        float y, scale;
        int crossings;
        // Leaving a distance of exactly 0 counts too (0 times anything is not above 0).
    } steps[] = {{480, 0.875f, 2},
                 {960, 0.75f, 2},
                 {1500, 0.75f, 2},
                 {-480, 0.875f, 3},
                 {-200, 1 - 0.25f * 200 / 960, 3},
                 {300, 1 - 0.25f * 300 / 960, 4}};
    for (const auto& s : steps) {
        card->transform()->SetLocalPosition({0, s.y, 0});
        // One frame per step, so that each position is compared with the one just before it.
        Engine::RunHeadless(1);
        EXPECT_NEAR(card->transform()->localScale().x, s.scale, 1e-4f) << s.y;
        EXPECT_EQ(crossings, s.crossings) << s.y;
    }
}

// A count lasts the share of the goal still to be shown, divided by 0.3, less one second. SetData
// returns the time at which it ends, delay included.
TEST_F(ProgressionWidgets, AQuestRowCountsOnFromWhatItShowedLastTime) {
    GameObject* go = nullptr;
    QuestCellView* cell = nullptr;
    {
        ObjectBuildScope scope;
        go = CreateUIObject("Row", nullptr);
        cell = go->AddComponent<QuestCellView>();
        cell->titleText = CreateUIObject("Title", go->transform())->AddComponent<Text>();
        cell->progressText = CreateUIObject("Progress", go->transform())->AddComponent<Text>();
        GameObject* barGo = CreateUIObject("Bar", go->transform());
        cell->progressBar = barGo->AddComponent<ProgressBar>();
        ProgressBarColorScheme running, done;
        done.fillerColor = Color{0, 1, 0, 1};
        // The order matters: the second scheme is the one a finished task takes, and its green is
        // checked at the end.
        cell->progressBar->colorSchemes = {running, done};
        cell->progressBar->filler = CreateUIObject("Fill", barGo->transform())->AddComponent<Image>();
    }
    QuestData task(QuestManager::HAPPY_CLIENTS, 6, 20, 0, QuestData::NON_INITIALIZED_ID);
    // 6 of 20 is under a second of counting: set at the delay.
    EXPECT_FLOAT_EQ(cell->SetData(&task, 0.4f), 6.0f / 20.001f / 0.3f - 1.0f + 0.4f);
    // SetData leaves the text at the starting count; the number moves only in later frames.
    EXPECT_EQ(cell->progressText->text(), "0 / 20");
    // Thirty frames are half a second, enough to pass the 0.4 delay.
    Engine::RunHeadless(30);
    EXPECT_EQ(cell->progressText->text(), "6 / 20");
    // The same task again, further on: the count starts from 6, not from 0.
    task.progress = 20;
    // 14 tasks remain to be counted: 14 / 20.001 / 0.3 - 1 is about 1.33 seconds.
    const float end = cell->SetData(&task, 0);
    EXPECT_NEAR(end, 14.0f / 20.001f / 0.3f - 1.0f, 1e-5f);
    EXPECT_EQ(cell->progressText->text(), "6 / 20");
    // The cast cuts 79.99 frames down to 79, so two more are added to get past the end.
    Engine::RunHeadless(static_cast<int>(end * 60) + 2);
    // On reaching the goal the caption replaces the "20 / 20" count.
    EXPECT_EQ(cell->progressText->text(), "Completed!");
    EXPECT_EQ(cell->progressBar->filler->color, (Color{0, 1, 0, 1}));
    // Another task starts from nothing.
    QuestData other(QuestManager::PLATES_BOUGHT, 1, 2, QuestData::NON_INITIALIZED_ID,
                    QuestData::NON_INITIALIZED_ID);
    cell->SetData(&other, 0);
    // The 20 shown for the first task must not carry over. No frame has run yet, so the new task's
    // own progress of 1 is not shown either.
    EXPECT_EQ(cell->shownProgress(), 0);
}

}  // namespace
}  // namespace sc
