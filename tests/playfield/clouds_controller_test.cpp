// The thought clouds: icon places by requirement count and walking direction, the icons of
// each requirement kind, sorting, showing and hiding, and where the clouds float.
#include "playfield/clouds_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "playfield/cloud_icon.h"
#include "playfield/outline_controller.h"
#include "playfield/play_view.h"
#include "playfield/playfield_test_scene.h"
#include "playfield/recipe_scroll.h"

namespace sc {
namespace {

using testing_playfield::PlayfieldScene;

// Checks a CloudsController that hangs under a rabbit object, while a hand-set fake answers its
// questions about the rabbit's transform, walking direction, snail state and exit point. Tests
// pass requirement lists to SetData, which builds the icons and sets the drawing orders;
// ShowClouds and HideClouds then start changes that are followed by stepping frames. The fixture's
// SetUp has to run first, because it creates the scroll, the parented rabbit and the controller
// that the tests share. Placement is also checked directly through ComputeTargets, without waiting
// for the clouds to float there.
class FakeRabbit : public CloudsRabbit {
public:
    Transform* t = nullptr;
    int direction = -1;
    bool snail = false;
    float exitX = -8;
    Transform* RabbitTransform() override { return t; }
    int MovementDirection() const override { return direction; }
    bool IsSnailEnabled() const override { return snail; }
    float ExitPointX() const override { return exitX; }
};

CloudRequirementPtr Remove(const std::string& name) {
    auto r = std::make_shared<RemoveCloudRequirement>();
    r->ingredientToRemoveName = name;
    return r;
}
CloudRequirementPtr Multiply(const std::string& name, int k) {
    auto r = std::make_shared<MultiplyCloudRequirement>();
    r->ingredientToMultiplyName = name;
    r->multCoefficient = k;
    return r;
}
// The two names end up in different slots of the icon: `to` is expected in "ingredient1" and
// `from` in "ingredient2".
CloudRequirementPtr Replace(const std::string& from, const std::string& to) {
    auto r = std::make_shared<ReplaceCloudRequirement>();
    r->ingredientToRemoveName = from;
    r->ingredientToAddName = to;
    return r;
}
CloudRequirementPtr Add(const std::string& name) {
    auto r = std::make_shared<AddCloudRequirement>();
    r->ingredientToAddName = name;
    r->addCount = 1;
    return r;
}

// Gives an empty string both for a slot the skeleton lacks and for a slot with nothing attached,
// so a mistyped slot name looks the same as an empty slot.
std::string Attachment(CloudIcon* icon, const char* slot) {
    const Slot* s = icon->skeletonAnimation->skeleton()->FindSlot(slot);
    return s && s->GetAttachment() ? s->GetAttachment()->name : "";
}

class CloudsTest : public PlayfieldScene {
protected:
    void SetUp() override {
        PlayfieldScene::SetUp();
        // The rabbit gets a parent because HideClouds hands the clouds over to that parent; a
        // rabbit at the root would leave the test of the clouds staying behind with nothing to
        // compare.
        GameObject* crowd = GameObject::Create("Crowd");
        GameObject* r = GameObject::Create("Rabbit", crowd->transform());
        // The stacking test at the end computes its expected bounds from this x of -1 and y of -6.
        r->transform()->SetPosition({-1, -6, 0});
        rabbit.t = r->transform();
        scroll = Instantiate(playfield_prefabs::MakeRecipeScroll)->GetComponent<RecipeScroll>();
        clouds = Instantiate(playfield_prefabs::MakeClouds, r->transform())->GetComponent<CloudsController>();
        clouds->rabbit = &rabbit;
        Frames(1);
    }
    FakeRabbit rabbit;
    RecipeScroll* scroll = nullptr;
    CloudsController* clouds = nullptr;
};

// Places are mirrored by swapping indices: two icons trade places, while with three the first
// keeps place 0 and the other two trade. For {3, 1} the requirement at index 1 therefore stands at
// place 2.
TEST_F(CloudsTest, IconsTakeTheirPlacesByCountMirroredForTheOtherWay) {
    struct Case {
        int count, direction;
        std::vector<int> places;
    };
    const Case cases[] = {
        {1, -1, {0}}, {1, 1, {0}}, {2, -1, {0, 1}}, {2, 1, {1, 0}}, {3, -1, {0, 1, 2}}, {3, 1, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        rabbit.direction = c.direction;
        CloudRequirementList reqs;
        // Only the number of requirements matters here, so they can all name the same ingredient.
        // The controller is reused from case to case, so each SetData must also drop the icons of
        // the case before.
        for (int i = 0; i < c.count; ++i) reqs.push_back(Remove("0_tomato"));
        clouds->SetData(scroll, reqs, 299);
        // Stops the test on a wrong count, since the loop below indexes the icon list.
        ASSERT_EQ(clouds->Icons().size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(clouds->GetScaledPositionIndex(i), c.places[i]) << c.count << " " << c.direction;
            EXPECT_EQ(clouds->Icons()[i]->transform()->localPosition(),
                      CloudsController::IconPosition(c.count, c.places[i]));
            EXPECT_FLOAT_EQ(clouds->Icons()[i]->transform()->localScale().x,
                            CloudsController::IconScale(c.count));
        }
    }
    // The loop above compares icons with the same static functions that may have placed them, so a
    // few literal values pin the tables themselves.
    EXPECT_EQ(CloudsController::IconPosition(2, 1), (Vector3{0.73f, -0.16f, 0}));
    EXPECT_EQ(CloudsController::IconPosition(3, 0), (Vector3{0.17f, 0.86f, 0}));
    EXPECT_FLOAT_EQ(CloudsController::IconScale(1), 0.95f);
    EXPECT_FLOAT_EQ(CloudsController::IconScale(3), 0.85f);
}

TEST_F(CloudsTest, EachKindShowsItsIngredientsAndSortsInFrontOfItsClouds) {
    rabbit.exitX = 8;  // leaving to the right: icons are mirrored
    clouds->SetData(scroll, {Multiply("0_cheese", 3), Replace("0_pickles", "0_lettuce"), Add("0_bacon")},
                    599);
    ASSERT_EQ(clouds->Icons().size(), 3u);
    auto* mul = dynamic_cast<MultiplyCloudIcon*>(clouds->Icons()[0]);
    auto* rep = dynamic_cast<ReplaceCloudIcon*>(clouds->Icons()[1]);
    auto* add = dynamic_cast<AddCloudIcon*>(clouds->Icons()[2]);
    // A cast gives null when an icon has the wrong class, so this guards the dereferences that
    // follow.
    ASSERT_TRUE(mul && rep && add);
    EXPECT_EQ(Attachment(mul, "ingredient"), "0_cheese");
    EXPECT_EQ(Attachment(mul, "number"), "digit_3");
    EXPECT_EQ(mul->ShownNumber(), 3);
    EXPECT_EQ(Attachment(rep, "ingredient1"), "0_lettuce");  // the new one
    EXPECT_EQ(Attachment(rep, "ingredient2"), "0_pickles");  // the replaced one
    EXPECT_EQ(Attachment(add, "ingredient"), "0_bacon");
    for (CloudIcon* icon : clouds->Icons()) {
        EXPECT_EQ(icon->sortingGroup->sortingOrder, 599);
        // The fake's direction is still -1 here; the flip comes with the exit point that was moved
        // to the right.
        EXPECT_TRUE(icon->IsFlippedX());
        EXPECT_LT(icon->skeletonAnimation->skeleton()->FindBone(icon->container)->scaleX, 0);
    }
    // One order number fixes the whole stack: with 599 the icons draw at 599, the outline right
    // behind them at 598, and the clouds at 597, 596 and 595, the big one foremost.
    EXPECT_EQ(clouds->_outlineController->GetOrderInLayer(), 598);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(clouds->clouds[i]->GetComponent<WorldSkeleton>()->sortingOrder, 597 - i);
    EXPECT_FALSE(clouds->IsEnabled());  // hidden until the rabbit stands in the middle
    for (GameObject* c : clouds->clouds) EXPECT_FALSE(c->activeSelf());

    // More than nine shows the last digit picture; a fresh set replaces the old icons.
    clouds->SetData(scroll, {Multiply("0_cheese", 12)}, 299);
    ASSERT_EQ(clouds->Icons().size(), 1u);
    EXPECT_EQ(dynamic_cast<MultiplyCloudIcon*>(clouds->Icons()[0])->ShownNumber(), 9);
}

TEST_F(CloudsTest, ACustomerWithoutRequirementsShowsNoClouds) {
    clouds->SetData(scroll, {}, 299);
    clouds->ShowClouds();
    EXPECT_FALSE(clouds->IsEnabled());
    EXPECT_FALSE(clouds->IsFollowingRabbit());
    clouds->HideClouds();
    for (GameObject* c : clouds->clouds) EXPECT_FALSE(c->activeSelf());
    // There is no icon at index 0 in an empty set, so the request has to leave the outline hidden.
    clouds->ShowOutline(0);
    EXPECT_FALSE(clouds->_outlineController->isShown);
}

TEST_F(CloudsTest, TheCloudsGrowInFollowAndAreLeftBehindOnceWhenTheRabbitLeaves) {
    clouds->SetData(scroll, {Remove("0_tomato"), Add("0_bacon"), Remove("0_cheese")}, 299);
    clouds->ShowClouds();
    EXPECT_TRUE(clouds->IsEnabled());
    EXPECT_TRUE(clouds->IsFollowingRabbit());
    EXPECT_EQ(clouds->clouds[0]->GetComponent<WorldSkeleton>()->skeleton()->GetSkin()->Name(), "big_triple");
    Frames(120);
    for (GameObject* c : clouds->clouds) EXPECT_GT(c->transform()->localScale().x, 0.7f);
    // The icons fade with the big cloud.
    EXPECT_GE(clouds->Icons()[0]->Alpha(), 0.85f);
    clouds->ShowOutline(1);
    EXPECT_TRUE(clouds->_outlineController->isShown);
    // The outline is a tenth larger than the icon it surrounds: 0.85 for three icons times 1.1
    // gives 0.935.
    EXPECT_FLOAT_EQ(clouds->_outlineController->defaultScale, 0.85f * 1.1f);
    EXPECT_EQ(clouds->_outlineController->transform()->localPosition(), CloudsController::IconPosition(3, 1));

    Transform* rabbitParent = rabbit.t->parent();
    clouds->HideClouds();
    EXPECT_FALSE(clouds->IsFollowingRabbit());
    EXPECT_EQ(clouds->transform()->parent(), rabbitParent);  // stays behind while the rabbit walks on
    // A world position, so that the later comparison doesn't depend on which parent the clouds
    // have by then.
    const Vector3 big = clouds->clouds[0]->transform()->position();
    clouds->HideClouds();  // a second time does nothing more
    Frames(30);
    EXPECT_GT(clouds->clouds[0]->transform()->position().y, big.y);
    Frames(60);
    // Once the fade is over the controller is disabled and back under the rabbit, ready for
    // another SetData.
    EXPECT_FALSE(clouds->IsEnabled());
    EXPECT_EQ(clouds->transform()->parent(), rabbit.t);
    EXPECT_LT(clouds->Icons()[0]->Alpha(), 0.01f);
}

TEST_F(CloudsTest, TheCloudsStackUpwardsWhenTheScrollComesDownCloseToThePanel) {
    GameObject* border = GameObject::Create("PanelTop");
    border->transform()->SetPosition({0, -7, 0});
    // The border is static and outlives the test, so it is set back to null at the end; otherwise
    // PlayView would keep pointing at this scene's object.
    PlayView::SetBottomBorder(border->transform());
    clouds->SetData(scroll, {Remove("0_tomato")}, 299);
    clouds->ShowClouds();
    Frames(60);
    // The scroll's camera target sits low: the top bound would fall under the bottom one.
    scroll->transform()->SetPosition({0, -12, 0});
    std::array<Vector3, CloudsController::kCloudCount> t;
    clouds->ComputeTargets(t);
    EXPECT_FLOAT_EQ(clouds->maxY, clouds->minY + 1);
    // The lower bound is the greater of two limits: the panel's top plus the small cloud's height,
    // and the rabbit's y plus 5.1, here -0.9. The panel limit wins only if that cloud is taller
    // than 6.1.
    EXPECT_FLOAT_EQ(
        clouds->minY,
        std::max(-7 + clouds->clouds[2]->GetComponent<WorldSkeleton>()->bounds().size().y, -6 + 5.1f));
    // Small next to the head, big on top, none overlapping.
    EXPECT_FLOAT_EQ(t[2].y, clouds->minY);
    EXPECT_GE(t[1].y, t[2].y);
    EXPECT_GE(t[0].y, t[1].y);
    // Towards the screen side the rabbit stands on, the big one furthest out.
    EXPECT_FLOAT_EQ(t[0].x, -3.7f);
    // The small cloud stands a third of the way from the rabbit to the big one: -1 + (-2.7 * 0.33)
    // = -1.891.
    EXPECT_FLOAT_EQ(t[2].x, -1 + (-3.7f + 1) * 0.33f);
    PlayView::SetBottomBorder(nullptr);
}

}  // namespace
}  // namespace sc
