// The effects around ingredients and rabbits: each obeys its graphics-quality switch, the trail
// and fire go out when a falling ingredient bounces back up, crumbs take the ingredient's
// colour and stay under the interface whatever their order, and the tappable ingredient rain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/time.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "playfield/emoji_particles.h"
#include "playfield/fire_particles.h"
#include "playfield/foot_step_particle_system.h"
#include "playfield/ingredient_rain.h"
#include "playfield/ingredient_rain_particle.h"
#include "playfield/ingredient_touchdown_particle_system.h"
#include "playfield/ingredient_trail.h"
#include "playfield/playfield_sorting.h"
#include "playfield/playfield_test_scene.h"

namespace sc {
namespace {

using testing_playfield::PlayfieldScene;
using Q = GlobalSettings::GraphicsQuality;

class IngredientEffectsTest : public PlayfieldScene {
protected:
    // Quality and cue listener are global and would leak into the next test. The listeners capture
    // a vector that lives in a test body, so they have to go before the scene is torn down, where
    // a late cue would write to a dead vector.
    void TearDown() override {
        GlobalSettings::ResetToStartValues();
        HapticAndSoundManager::SetCueListener(nullptr);
        PlayfieldScene::TearDown();
    }
    // Lands an ingredient from above onto y = -3 and reports what played on the way.
    struct Seen {
        bool fire = false, trail = false, dust = false, idle = false;
    };
    // Fire and trail exist during the fall, so they are sampled after each frame; dust and the
    // idle animation belong to the landing and are read once it has happened. The quality must be
    // set before this is called.
    Seen DropOne() {
        Seen seen;
        Ingredient* ing = Spawn(2, {0, 3, 0});
        ing->OnDetach(1.0f, GameSettings::Type::Usual);
        // MoveToPosition is called once per frame until it reports the landing. The limit of 600
        // keeps a piece that does not land from hanging the test; the check after the loop then
        // fails.
        for (int i = 0; i < 600 && !ing->MoveToPosition({0, -3, 0}, 0); ++i) {
            Frames(1);
            // Once seen, a flag stays true, even if the effect goes out before the landing.
            seen.fire |= ing->fire->IsPlaying();
            seen.trail |= ing->trail->IsEmitting();
        }
        EXPECT_TRUE(ing->isFixedOnPlate);
        seen.dust = ing->touchdownParticles->dust->isPlaying();
        // There may be no animation on this track, which counts as no idle.
        auto back = ing->skeletonAnimation->state()->GetCurrent(Ingredient::BACK_TRACK);
        seen.idle = back && back->AnimationName() == "idle_fall";
        return seen;
    }
};

TEST_F(IngredientEffectsTest, EachEffectFollowsItsGraphicsQualitySwitch) {
    struct Case {
        Q quality;
        bool fire, trail, dust, idle, steps;
    };
    // The trail shows at each level, dust and footsteps need Medium, fire and the idle animation
    // need High. The three rows go from least to most, so the setting changes on each round.
    const Case cases[] = {
        {Q::Low, false, true, false, false, false},
        {Q::Medium, false, true, true, false, true},
        {Q::High, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        GlobalSettings::SetGraphicsQuality(c.quality);
        const Seen s = DropOne();
        EXPECT_EQ(s.fire, c.fire);
        EXPECT_EQ(s.trail, c.trail);
        EXPECT_EQ(s.dust, c.dust);
        EXPECT_EQ(s.idle, c.idle);
        // A new object for each row, made after the quality was set, so nothing is left playing
        // from the row before.
        GameObject* steps = Instantiate(playfield_prefabs::MakeFootSteps);
        auto* fs = steps->GetComponent<FootStepParticleSystem>();
        fs->Play();
        EXPECT_EQ(fs->dust->isPlaying(), c.steps);
    }
}

TEST_F(IngredientEffectsTest, AFallingIngredientThatBouncesUpLosesItsTrailAndFire) {
    Ingredient* ing = Spawn(2, {0, 3, 0});
    ing->fire->Play(1);
    ing->trail->Show(Color::red(), 1);
    Frames(40);  // past half a second, still going down
    // Lower than the starting height of 3, so this still counts as falling and both effects must
    // survive it. The test moves the piece by hand; MoveToPosition is not involved.
    ing->transform()->SetPosition({0, 2, 0});
    Frames(2);
    ASSERT_TRUE(ing->fire->IsPlaying());
    ASSERT_TRUE(ing->trail->IsEmitting());
    ing->transform()->SetPosition({0, 2.5f, 0});  // up again
    Frames(3);
    EXPECT_FALSE(ing->trail->IsEmitting());
    EXPECT_FALSE(ing->fire->IsPlaying());
    // Hidden, the trail stays behind in the world where its tail was.
    EXPECT_NE(ing->trail->transform()->parent(), ing->transform());
}

TEST_F(IngredientEffectsTest, TheFireBurnsBrighterWithTheCombo) {
    Ingredient* ing = Spawn(2);
    FireParticles* f = ing->fire;
    // Read from the prefab, so the checks below test the factors and not one fixed start colour.
    const float alpha0 = f->fireAlpha->main().startColor.a, add0 = f->fireAdd->main().startColor.a;
    f->SetAlpha(1);
    EXPECT_NEAR(f->fireAlpha->main().startColor.a, alpha0 * 0.75f, 1e-5f);
    f->SetAlpha(0.5f);
    // The two layers fade differently: fireAlpha goes with the square, 0.5 * 0.5 * 0.75 = 0.1875
    // of its start value, while fireAdd goes straight, 0.5 * 0.75 = 0.375.
    EXPECT_NEAR(f->fireAlpha->main().startColor.a, alpha0 * 0.25f * 0.75f, 1e-5f);
    EXPECT_NEAR(f->fireAdd->main().startColor.a, add0 * 0.5f * 0.75f, 1e-5f);
    f->Play(0.2f);
    // Play starts the flame from nothing and lets it grow over the following frames, about 0.9
    // after 8 and 1.42 after 48.
    EXPECT_FLOAT_EQ(f->size, 0);
    Frames(8);
    EXPECT_NEAR(f->size, 0.9f, 0.05f);
    Frames(40);
    EXPECT_NEAR(f->size, 1.42f, 0.01f);
}

TEST_F(IngredientEffectsTest, CrumbsTakeTheColourAndSitJustUnderTheirIngredient) {
    Ingredient* ing = Spawn(4);  // tomato
    auto* td = ing->touchdownParticles;
    const ParticleColor c = td->pieces[0]->main().startColor;
    EXPECT_NEAR(c.r, ing->piecesColor.r, 1e-5f);
    td->SetPiecesColor(std::string("#3366CC"));
    // Blue is the last pair of digits: CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(td->pieces[1]->main().startColor.b, 0.8f, 1e-5f);
    td->SetPiecesColor(std::string("not a colour"));
    // Text that cannot be read as a colour leaves the last valid one, so the blue is still 0.8.
    EXPECT_NEAR(td->pieces[1]->main().startColor.b, 0.8f, 1e-5f);
    ing->SetOrderInLayer(320, true);
    // Counted down from the ingredient's 320: crumbs one below, dust and trail two below.
    EXPECT_EQ(td->pieces[0]->sortingOrder, 319);
    EXPECT_EQ(td->dust->sortingOrder, 318);
    EXPECT_EQ(ing->trail->trail->sortingOrder, 318);
}

TEST_F(IngredientEffectsTest, CrumbsNeverDrawOverTheInterface) {
    Canvas* canvas = Canvas::Create("Canvas", camera);
    // The sorting layer is what has to win here, since no order given to the canvas could be
    // relied on to beat a tall dish.
    canvas->sortingLayer = playfield_sorting::InterfaceLayer();
    GameObject* button = CreateUIObject("Button", canvas->transform());
    button->transformAs<RectTransform>()->SetSize({300, 300});
    button->AddComponent<Image>()->color = Color::white();
    // A layer high up a tall dish: its crumbs have a very high order.
    Ingredient* ing = Spawn(2, {0, 0, 0});
    // 30 * 300 + 400 = 9400, far above the few hundred of an ordinary ingredient.
    ing->SetOrderInLayer(30 * 300 + 400, true);
    ing->touchdownParticles->Play();
    Frames(2);
    DrawList list;
    FrameRenderer::BuildDrawList(list, 540, 960);
    std::vector<std::string> names;
    // The tags are instance ids in drawing order. Those that do not lead to a game object are left
    // out of the names.
    for (std::uint64_t tag : list.DrawnTags())
        if (auto* go = dynamic_cast<GameObject*>(Object::FindByInstanceID(static_cast<int>(tag))))
            names.push_back(go->name);
    // Without this check the test would pass even when no crumb was drawn at all.
    ASSERT_NE(std::find(names.begin(), names.end(), "Crumbs"), names.end()) << "the crumbs did not fly";
    // Drawn last means on top.
    EXPECT_EQ(names.back(), "Button");
}

TEST_F(IngredientEffectsTest, EmojisPlayTheirReactionsPictureAndTheCueAsTheyAppear) {
    std::vector<std::string> cues;
    HapticAndSoundManager::SetCueListener([&](const std::string& cue) { cues.push_back(cue); });
    GameObject* go = Instantiate(playfield_prefabs::MakeEmojiParticles);
    auto* e = go->GetComponent<EmojiParticles>();
    // The verdict's number picks the face: a failed dish 0, a good one 1, a perfect one 2.
    for (auto [verdict, face] : {std::pair{2, "ui/face_happy"}, {1, "ui/face_normal"}, {0, "ui/face_sad"}}) {
        e->Play(verdict);
        EXPECT_EQ(e->particles->main().texture, face) << "verdict " << verdict;
    }
    Frames(40);
    // A lower bound, because the cue follows each emoji as it appears and not each call of Play.
    EXPECT_GE(std::count(cues.begin(), cues.end(), "EmojiParticle"), 2);
    e->Play(9);  // unknown: the picture stays
    EXPECT_EQ(e->particles->main().texture, "ui/face_sad");
}

class IngredientRainTest : public PlayfieldScene {
protected:
    void SetUp() override {
        PlayfieldScene::SetUp();
        canvas = Canvas::Create("Canvas", camera);
        EventSystem::Create();
        GameObject* go = playfield_prefabs::MakeIngredientRain(canvas->transform());
        rain = go->GetComponent<IngredientRain>();
        Frames(1);
    }
    void TearDown() override {
        HapticAndSoundManager::SetCueListener(nullptr);
        PlayfieldScene::TearDown();
    }
    Canvas* canvas = nullptr;
    IngredientRain* rain = nullptr;
};

TEST_F(IngredientRainTest, ItRainsOneIngredientAndEachPieceCrushesOnceWhenTapped) {
    std::vector<std::string> cues;
    HapticAndSoundManager::SetCueListener([&](const std::string& cue) { cues.push_back(cue); });
    // The delay keeps the object inactive at first; the pieces are there once it has passed.
    rain->Show("0_cheese", 0.1f);
    EXPECT_FALSE(rain->gameObject()->activeSelf());
    Frames(10);
    ASSERT_TRUE(rain->gameObject()->activeSelf());
    EXPECT_EQ(rain->activeParticles.size(), 75u);
    for (IngredientRainParticle* p : rain->activeParticles)
        EXPECT_EQ(p->skeletonGraphic->skeleton()->GetSkin()->Name(), "0_cheese");
    // Tap the middle of one piece.
    IngredientRainParticle* p = rain->activeParticles[10];
    p->transform()->SetLocalPosition({0, 0, 0});
    // Puts the piece in front of its neighbours, which could otherwise cover the middle and take
    // the tap.
    p->transform()->SetAsLastSibling();
    Frames(1);
    // The piece fell a little during that frame, so it is put back under the tap point.
    p->transform()->SetLocalPosition({0, 0, 0});
    // The centre of a view of 540 x 960, where a piece at local position 0, 0 lies.
    const Vector2 middle{270, 480};
    ASSERT_TRUE(rain->Tap(middle));
    EXPECT_TRUE(p->isActivated);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "IngredientRain"), 1);
    EXPECT_FALSE(p->skeletonGraphic->raycastTarget);  // a second tap cannot crush it again
    // It pulses in place, then speeds up to drop away.
    Frames(20);
    // Twenty frames in, the pulse still holds the piece still; after forty it must be moving.
    EXPECT_FLOAT_EQ(p->speed, 0);
    Frames(20);
    EXPECT_TRUE(p->isActivated);
    EXPECT_GT(p->speed, 0.5f);

    rain->Hide();
    // Hide sets off the pieces that were not tapped as well, so the screen empties without waiting
    // for them.
    for (IngredientRainParticle* q : rain->activeParticles) EXPECT_TRUE(q->isActivated);
    Frames(240);
    EXPECT_FALSE(rain->gameObject()->activeSelf());
    // All 75 go back to the pool and can be used by the next Show.
    EXPECT_EQ(rain->inactiveParticles.size(), 75u);
}

TEST_F(IngredientRainTest, APieceQueuedAgainDoesNotHoldUpTheNextOneThatFrame) {
    rain->Show("0_bun", 0);
    Frames(2);
    // Otherwise the piece that leaves could be put back at once, and its inactive state would not
    // be seen.
    rain->isAutoRespawnEnabled = false;
    IngredientRainParticle* a = rain->activeParticles[0];
    IngredientRainParticle* b = rain->activeParticles[1];
    // Just above the point where pieces are taken out, so a single step carries it past.
    a->transform()->SetLocalPosition({0, rain->destroyPoint.y + 0.5f, 0});
    const float by = b->transform()->localPosition().y;
    // Exactly one step, called by hand. Taking a out of the list while walking through it could
    // skip b, the entry right behind, and b would then stand still for this frame.
    rain->Step(1.0f / 60);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_LT(b->transform()->localPosition().y, by);
}

}  // namespace
}  // namespace sc
