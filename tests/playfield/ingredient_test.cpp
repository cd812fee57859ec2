// The ingredient object: binding to the catalogue, mirroring, the appearance switching of
// hidden and skinned ingredients with their marks, throwing away, and reuse from the pool
// without anything of the previous use showing through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/global_settings.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "playfield/fire_particles.h"
#include "playfield/ingredient_trail.h"
#include "playfield/playfield_skeleton_names.h"
#include "playfield/playfield_test_scene.h"

namespace sc {
namespace {

using testing_playfield::PlayfieldScene;
namespace names = skeletons::ingredient;

// Follows Ingredient objects from Spawn, which takes them from a pool by catalogue id, through
// mirroring, switching looks, removal, falling and reuse. Looks are read back from the skeleton:
// the skin holds the plain look, a second slot holds the switched one, and separate bones and a
// slot carry the marks. Switching steps are called directly and take effect at once, while tweens
// and physics need Frames to advance. Some state is static, such as the removal side and the
// global settings, so tests compare it with an earlier value or reset it.
constexpr int kBun = 0, kPatty = 2, kLettuce = 3, kTomato = 4, kTortilla = 30;

// Callers dereference the result straight away, so both mark bones have to exist in the skeleton.
Bone* MarkBone(Ingredient* ing, bool second) {
    return ing->skeletonAnimation->skeleton()->FindBone(second ? names::kBoneSecondMark
                                                               : names::kBoneRootMark);
}
// An empty string means no such slot or nothing attached; the reuse test relies on the second
// meaning to see that a mark was cleared.
std::string AttachmentOf(Ingredient* ing, const char* slot) {
    const Slot* s = ing->skeletonAnimation->skeleton()->FindSlot(slot);
    return s && s->GetAttachment() ? s->GetAttachment()->name : "";
}
std::string SkinOf(Ingredient* ing) {
    const Skin* s = ing->skeletonAnimation->skeleton()->GetSkin();
    return s ? s->Name() : "";
}
// Reads only the track for switching looks, which is separate from the main track, and gives an
// empty string when nothing plays on it.
std::string AppearenceAnimation(Ingredient* ing) {
    auto e = ing->skeletonAnimation->state()->GetCurrent(Ingredient::APPEARENCE_TRACK);
    return e ? e->AnimationName() : "";
}

class IngredientTest : public PlayfieldScene {};

TEST_F(IngredientTest, BindsToTheCatalogueRecordWithItsBoxSkinAndOwnLook) {
    Ingredient* ing = Spawn(kPatty);
    ASSERT_NE(ing, nullptr);
    EXPECT_EQ(ing->id, kPatty);
    EXPECT_EQ(ing->gameObject()->name, "0_beef_patty");
    EXPECT_EQ(SkinOf(ing), "0_beef_patty");
    EXPECT_FLOAT_EQ(ing->height, 0.5f);
    EXPECT_FLOAT_EQ(ing->boxCollider->size().x, 2.4f);
    EXPECT_FLOAT_EQ(ing->boxCollider->size().y, 0.5f);
    EXPECT_TRUE(ing->boxCollider->isTrigger());
    // At rest the body is kinematic and out of the simulation, so physics doesn't move the
    // ingredient; OnRemove is what turns it into a simulated dynamic body.
    EXPECT_FALSE(ing->body->simulated());
    EXPECT_EQ(ing->body->bodyType(), BodyType::Kinematic);
    auto main = ing->skeletonAnimation->state()->GetCurrent(Ingredient::MAIN_TRACK);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->AnimationName(), names::kAnimInit);
    EXPECT_FALSE(ing->SetData(999, true));  // unknown: nothing changes
    EXPECT_EQ(ing->id, kPatty);
}

TEST_F(IngredientTest, MirrorsOnlyFlippableIngredientsAndKeepsTheMarksReadable) {
    struct Case {
        int id;
        bool flip;
        float skeletonX;
    };
    // The bun is not flippable; lettuce is.
    for (const Case& c :
         {Case{kBun, true, 1}, Case{kBun, false, 1}, Case{kLettuce, true, -1}, Case{kLettuce, false, 1}}) {
        Ingredient* ing = Spawn(c.id);
        ASSERT_EQ(ing->isFlippable, c.id == kLettuce);
        ing->SetFlippedX(c.flip);
        EXPECT_FLOAT_EQ(ing->skeletonAnimation->skeleton()->scaleX, c.skeletonX) << c.id << " " << c.flip;
        EXPECT_EQ(ing->GetFlippedX(), c.skeletonX < 0);
        // Inside a mirrored skeleton the marks are mirrored back.
        EXPECT_FLOAT_EQ(MarkBone(ing, true)->scaleX, c.skeletonX);
        EXPECT_FLOAT_EQ(MarkBone(ing, false)->scaleX * ing->skeletonAnimation->skeleton()->scaleX, 1);
        // Returns the object to the pool, so a later case may receive it again and must not
        // inherit its flip.
        ing->Unspawn();
    }
}

TEST_F(IngredientTest, SkinnedSwitchingCyclesItsIdsAtItsRateAndAlternatesTheSlots) {
    Ingredient* ing = Spawn(kPatty);
    ing->EnableSkinnedAppearenceSwitching({kPatty, kTomato, kLettuce}, true, 2, 0);
    // The swapped mark is there as soon as switching is enabled, before any step has changed the
    // look.
    EXPECT_EQ(AttachmentOf(ing, names::kSlotRootMark), names::kAttachmentSwappedMark);
    EXPECT_TRUE(ing->CanExtraMeshRendererBeEnabled());
    // Rate 2 from a count of 0: every second step switches, wrapping from the third id.
    Ingredient* b = ing;
    std::vector<int> ids;
    std::vector<bool> switched;
    for (int i = 0; i < 7; ++i) {
        b->UpdateAppearenceSwitchingRateCounter();
        ids.push_back(b->id);
        switched.push_back(b->IsAppearenceSwitched());
    }
    // Steps 2, 4 and 6 switch: to tomato, to lettuce, then round to patty. The switched flag
    // toggles each time, so with three ids and two slots an ingredient changes slots from one
    // round to the next: patty began as the skin and is now in the second slot.
    EXPECT_EQ(ids, (std::vector<int>{kPatty, kTomato, kTomato, kLettuce, kLettuce, kPatty, kPatty}));
    EXPECT_EQ(switched, (std::vector<bool>{false, true, true, false, false, true, true}));
    // Switched: the new look is in the second slot; back: the skin changes.
    EXPECT_EQ(AttachmentOf(b, names::kSlotSecondAppearence), "0_beef_patty");
    // The first argument follows the switched state: true while the second slot shows the look,
    // false once the skin does.
    EXPECT_EQ(AppearenceAnimation(b), names::ShowAnimation(true, true));
    // The eighth step is the fourth switch, so tomato, which was in the second slot last time, now
    // arrives as the skin.
    b->UpdateAppearenceSwitchingRateCounter();
    EXPECT_EQ(SkinOf(b), "0_tomato");
    EXPECT_EQ(AppearenceAnimation(b), names::ShowAnimation(false, true));
}

TEST_F(IngredientTest, DisabledSwitchingIgnoresStepsAndKeepsItsLook) {
    Ingredient* ing = Spawn(kPatty);
    // The first argument starts the ingredient with its hidden look already showing, and a rate of
    // 1 would switch on every step.
    ing->EnableHiddenAppearenceSwitching(true, false, 1, 0);
    ing->DisableAppearenceSwitching();
    // Three is an odd number: if the steps still counted at rate 1, the look would end up
    // unswitched and the checks below would fail.
    for (int i = 0; i < 3; ++i) ing->UpdateAppearenceSwitchingRateCounter();
    EXPECT_TRUE(ing->IsAppearenceSwitched());
    EXPECT_EQ(ing->AppearenceSwitchingRateCounter(), 0);
    EXPECT_EQ(AttachmentOf(ing, names::kSlotSecondAppearence), names::kAttachmentHiddenIngredient);
}

TEST_F(IngredientTest, HidingMarksPicksTheMarkOfTheLeavingLook) {
    struct Case {
        Ingredient::AppearenceSwitchingType type;
        bool switched, reversed;
        int hidden;  // 0 none, 1 root mark, 2 second mark
    };
    using T = Ingredient::AppearenceSwitchingType;
    // The root mark is hidden whenever `switched` and `reversed` differ, for both types. When they
    // are equal, Skinned hides the second mark and Hidden hides none. For example, Skinned,
    // switched and not reversed gives 1, while Hidden with both true gives 0.
    const Case cases[] = {
        {T::Skinned, false, true, 1}, {T::Skinned, false, false, 2}, {T::Skinned, true, true, 2},
        {T::Skinned, true, false, 1}, {T::Hidden, false, true, 1},   {T::Hidden, false, false, 0},
        {T::Hidden, true, true, 0},   {T::Hidden, true, false, 1},
    };
    for (const Case& c : cases) {
        Ingredient* ing = Spawn(kPatty);
        // Skinned switching begins on the plain look and needs an explicit switch to reach the
        // other one, while the hidden kind takes its starting state as an argument.
        if (c.type == T::Skinned) {
            ing->EnableSkinnedAppearenceSwitching({kPatty, kTomato}, false, 1, 0);
            if (c.switched) ing->SwitchAppearence();
        } else {
            ing->EnableHiddenAppearenceSwitching(c.switched, false, 1, 0);
        }
        ing->HideMarks(c.reversed);
        // A mark is hidden by squeezing its bone's height to nearly nothing. No frames are stepped
        // after HideMarks, so this has to happen within the call.
        const bool rootHidden = MarkBone(ing, false)->scaleY < 0.001f;
        const bool secondHidden = MarkBone(ing, true)->scaleY < 0.001f;
        EXPECT_EQ(rootHidden, c.hidden == 1) << int(c.type) << c.switched << c.reversed;
        EXPECT_EQ(secondHidden, c.hidden == 2) << int(c.type) << c.switched << c.reversed;
        ing->Unspawn();
    }
}

TEST_F(IngredientTest, ThrownAwayItShowsItsTrueLookAndConsecutiveRemovalsAlternateSides) {
    Ingredient* hidden = Spawn(kPatty);
    hidden->EnableHiddenAppearenceSwitching(true, false, 1, 0);
    // The side is static and carries over from earlier removals, so the test remembers the current
    // value instead of assuming one. The first removal negates it and the second brings it back.
    const int before = Ingredient::REMOVE_INGREDIENT_SIDE;
    hidden->OnRemove(false);
    EXPECT_FALSE(hidden->IsAppearenceSwitched());
    EXPECT_FALSE(hidden->IsAppearenceSwitchingEnabled());
    EXPECT_EQ(Ingredient::REMOVE_INGREDIENT_SIDE, -before);
    EXPECT_TRUE(hidden->body->simulated());
    EXPECT_EQ(hidden->body->bodyType(), BodyType::Dynamic);

    Ingredient* skinned = Spawn(kPatty);
    skinned->EnableSkinnedAppearenceSwitching({kPatty, kTomato}, false, 1, 0);
    // At rate 1 a single step is enough to switch to tomato.
    skinned->UpdateAppearenceSwitchingRateCounter();
    ASSERT_TRUE(skinned->IsAppearenceSwitched());
    skinned->OnRemove(true);
    EXPECT_EQ(Ingredient::REMOVE_INGREDIENT_SIDE, before);
    EXPECT_FALSE(skinned->IsAppearenceSwitched());
    // The skin must agree with the ingredient's own name after removal, because the look in the
    // second slot is dropped along with the switching.
    EXPECT_EQ(SkinOf(skinned), skinned->Name());

    // It flies to its side and falls: after a while it is lower and off to that side.
    const Vector3 start = hidden->transform()->position();
    Frames(30);
    EXPECT_LT(hidden->transform()->position().y, start.y);
    EXPECT_NE(hidden->transform()->position().x, start.x);
}

TEST_F(IngredientTest, TheTacoShellShowsItsSecondRendererOthersOnlyOnceTheyHaveSwitched) {
    Ingredient* taco = Spawn(kTortilla);
    EXPECT_TRUE(taco->CanExtraMeshRendererBeEnabled());
    EXPECT_TRUE(taco->skeletonAnimation->IsLayerVisible(1));
    EXPECT_FLOAT_EQ(taco->GetRecipeScrollExtraHeight(), 0.5f);
    Ingredient* patty = Spawn(kPatty);
    EXPECT_FALSE(patty->skeletonAnimation->IsLayerVisible(1));
    // Starting unswitched is enough: the second layer becomes visible when switching is enabled,
    // before the look has changed for the first time.
    patty->EnableHiddenAppearenceSwitching(false, false, 1, 0);
    EXPECT_TRUE(patty->skeletonAnimation->IsLayerVisible(1));
    // Drawing orders: shifted on the plate so the front lip stays in front of later layers.
    taco->SetOrderInLayer(310, true);
    EXPECT_EQ(taco->GetSortingOrder(), 310);
    // On the plate the second renderer draws 45 orders above the first, 355 against 310. Without
    // the plate flag the gap is only 1, as -3 and -2 show below.
    EXPECT_EQ(taco->GetSecondSortingOrder(), 355);
    taco->SetOrderInLayer(-3, false);
    EXPECT_EQ(taco->GetSecondSortingOrder(), -2);
}

TEST_F(IngredientTest, AScalePulseAlwaysEndsAtTheDefaultScaleAndCallsBackOnCompletion) {
    Ingredient* ing = Spawn(kPatty);
    int calls = 0;
    ing->AnimateIngredientScale(0.8f, 0.1f, [&] { ++calls; });
    Frames(3);
    EXPECT_LT(ing->transform()->localScale().x, ing->defaultScale.x);
    Frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ing->transform()->localScale(), ing->defaultScale);
    // The longer duration keeps this pulse running after three frames, so that StopAllTweens
    // really interrupts it.
    ing->AnimateIngredientScale(0.8f, 0.5f, [&] { ++calls; });
    Frames(3);
    ing->StopAllTweens();  // cut short: the scale still comes back, no callback
    EXPECT_EQ(ing->transform()->localScale(), ing->defaultScale);
    EXPECT_EQ(calls, 1);
}

TEST_F(IngredientTest, AReusedIngredientCarriesNothingOfItsPreviousUse) {
    Ingredient* used = Spawn(kLettuce);
    // The calls from here to Unspawn leave as many traces as possible: a switched look, a flip, a
    // plate index, a simulated fall, a squeezed height and a changed speed. A new field that
    // changes during use belongs here too, with a matching check after the reuse.
    used->EnableHiddenAppearenceSwitching(true, true, 2, 1);
    used->SetFlippedX(true);
    used->indexInPlate = 7;
    used->OnDetach(1.0f, GameSettings::Type::Usual);
    used->OnCrush(0, 1);
    Frames(4);  // mid-crush: height squeezed
    used->Throw(3);
    used->OnFallEvent();  // its speed is being tweened back up from 0
    Frames(1);
    // Confirms that the speed is still below its normal 2.5 when the object goes back; otherwise
    // the later speed check would prove nothing.
    ASSERT_LT(used->speed, 2.5f);
    used->Unspawn();
    EXPECT_FALSE(used->gameObject()->activeSelf());

    // The pool hands the same object out again for another ingredient.
    std::vector<Ingredient*> spawned;
    Ingredient* again = nullptr;
    // The pool need not return this object first. Others stay spawned so that they can't be handed
    // out again, and after five tries the search gives up and the assertion below fails.
    for (int i = 0; i < 5 && !again; ++i) {
        Ingredient* s = Spawn(kPatty);
        if (s == used)
            again = s;
        else
            spawned.push_back(s);
    }
    ASSERT_EQ(again, used);
    EXPECT_FLOAT_EQ(again->speed, 2.5f);
    EXPECT_FALSE(again->isFalling || again->isTouchedDown || again->isFixedOnPlate);
    EXPECT_FALSE(again->IsAppearenceSwitchingEnabled() || again->IsAppearenceSwitched());
    EXPECT_FLOAT_EQ(again->height, 0.5f);
    EXPECT_EQ(again->defaultScale, again->InitialScale());
    EXPECT_FLOAT_EQ(again->skeletonAnimation->skeleton()->scaleX, 1);
    EXPECT_FALSE(again->skeletonAnimation->IsLayerVisible(1));
    EXPECT_FALSE(again->body->simulated());
    EXPECT_EQ(again->body->bodyType(), BodyType::Kinematic);
    EXPECT_TRUE(again->boxCollider->isTrigger());
    EXPECT_EQ(again->indexInPlate, 0);
    // A tween left over from the old use would go on writing to the transform of the new
    // ingredient.
    EXPECT_FALSE(Tweens::IsTweeningTarget(again->transform()));
    EXPECT_FALSE(again->fire->IsPlaying());
    EXPECT_FALSE(again->trail->IsEmitting());
    EXPECT_EQ(AttachmentOf(again, names::kSlotRootMark), "");
    // Nothing scheduled by the old use lands on the new one.
    const float h = again->height;
    Frames(30);
    EXPECT_FLOAT_EQ(again->height, h);
}

TEST_F(IngredientTest, WithEveryEffectSwitchedOffItStillFallsAndLands) {
    // Both settings are global, so they are reset at the end to keep later tests from running with
    // the effects off.
    GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::Low);
    GlobalSettings::IS_INGREDIENT_TRAIL_ENABLED = false;
    Ingredient* ing = Spawn(kPatty, {0, 3, 0});
    ing->OnDetach(1.0f, GameSettings::Type::Usual);
    int frames = 0;
    // MoveToPosition is called once per frame and returns true on landing. The limit of 600 frames
    // ends the loop if that never happens, and the checks below then fail instead of the test
    // hanging.
    while (!ing->MoveToPosition({0, -2, 0}, 0) && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(ing->isFixedOnPlate);
    EXPECT_TRUE(ing->isTouchedDown);
    EXPECT_FALSE(ing->fire->IsPlaying());
    EXPECT_FALSE(ing->trail->IsEmitting());
    // The comparison is with the exact target, so landing has to put the ingredient on it and not
    // just close to it.
    EXPECT_EQ(ing->transform()->position(), (Vector3{0, -2, 0}));
    GlobalSettings::ResetToStartValues();
}

}  // namespace
}  // namespace sc
