// The outline authoring steps (a mesh's boundary walked into a loop, a loop smoothed into even
// pieces), the shipped "Outlines" and "CloudIcons" assets they and the tool made, and the
// container doubler's paper backing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "persistence/ingredient_name_table.h"
#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/skeleton/skeleton_animator.h"
#include "platform/ui/canvas.h"
#include "playfield/container_doubler.h"
#include "playfield/outline_controller.h"
#include "playfield/svg_asset_attributes.h"
#include "session/cloud_requirement.h"

namespace sc {
namespace {

TEST(OutlineAuthoring, TheBoundaryOfAMeshIsWalkedIntoOneClosedLoop) {
    // Two triangles of a square: the shared diagonal is not boundary.
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The edge between 0 and 2 belongs to both triangles and drops out. The four others join up as
    // 0, 1, 2, 3 and back to 0, giving five points because the first is repeated.
    const auto loop = OutlineController::BoundaryLoop(square, {0, 1, 2, 0, 2, 3});
    ASSERT_EQ(loop.size(), 5u);
    EXPECT_EQ(loop.front(), loop.back());
    EXPECT_EQ(loop[0], (Vector3{0, 0, 0.1f}));  // from vertex 0, 0.1 in front
    EXPECT_EQ(loop[1], (Vector3{1, 0, 0.1f}));  // in the triangles' direction
    EXPECT_EQ(loop[2], (Vector3{1, 1, 0.1f}));
    // A second square after the first: the last loop found is the outline.
    std::vector<Vector3> two = square;
    for (const Vector3& v : square) two.push_back(v + Vector3{3, 0, 0});
    // The second square uses vertices 4 to 7, shifted by 3 in x. A result starting at x = 3 with
    // five points shows that the loops are neither merged nor the first one returned.
    const auto last = OutlineController::BoundaryLoop(two, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    ASSERT_EQ(last.size(), 5u);
    EXPECT_FLOAT_EQ(last[0].x, 3);
    EXPECT_TRUE(OutlineController::BoundaryLoop(square, {}).empty());
}

TEST(OutlineAuthoring, ASmoothedLoopIsClosedWithEvenPiecesOfTheSegmentSize) {
    std::vector<Vector3> square = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    // The corners go in without repeating the first; closing the loop is up to the function. Their
    // outline is 6 long, about 80 pieces of 0.075, and the bound of 60 leaves room for the change
    // in length that smoothing brings.
    const auto s = OutlineController::SmoothLoop(square, 0.075f);
    ASSERT_GT(s.size(), 60u);
    EXPECT_EQ(s.front(), s.back());
    float lo = 1e9f, hi = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const float d = Vector3::Distance(s[i - 1], s[i]);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    // The smallest and largest piece are checked, not the average, so one short leftover piece
    // where the loop closes would be noticed.
    EXPECT_GT(lo, 0.05f);
    EXPECT_LT(hi, 0.1f);
}

TEST(PlayfieldAssets, EveryIngredientAndTheHiddenLookHaveAnOutline) {
    // The hidden look is no ingredient of the name table, so it is added by hand; the rest comes
    // from the table, which means a new ingredient without an outline fails here.
    std::vector<std::string> names = {"hidden"};
    for (int l = 0; l < IngredientNameTable::LOCATION_COUNT; ++l)
        for (const auto& n : IngredientNameTable::NamesOf(l)) names.push_back(n);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto text = Resources::LoadText("Outlines/" + name);
        ASSERT_TRUE(text.has_value());
        const auto pts = svg_asset::PolygonPoints(*text);
        ASSERT_GE(pts.size(), 20u);
        // A loop round the ingredient's middle, on its canvas (-150 ... 150 across).
        float minX = 1e9f, maxX = -1e9f;
        for (Vector2 p : pts) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        // Points beyond 50 on both sides show that the loop spans the middle and is not shifted to
        // one side. The upper limit of 160 lets it reach 10 past the canvas edge at 150.
        EXPECT_LT(minX, -50);
        EXPECT_GT(maxX, 50);
        EXPECT_LE(maxX, 160);
    }
}

TEST(PlayfieldAssets, EachCloudIconAssetNamesASkeletonThatLoads) {
    const std::vector<std::shared_ptr<CloudRequirement>> kinds = {
        std::make_shared<RemoveCloudRequirement>(), std::make_shared<MultiplyCloudRequirement>(),
        std::make_shared<ReplaceCloudRequirement>(), std::make_shared<AddCloudRequirement>()};
    for (const auto& r : kinds) {
        SCOPED_TRACE(r->cloudIconAssetName);
        // Folder and name are taken from the requirement itself, so a renamed asset or a changed
        // name in the class breaks the load here.
        const auto text = Resources::LoadText(r->iconAssetFolder + "/" + r->cloudIconAssetName);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(svg_asset::RootAttribute(*text, "sc:class").value_or(""), r->cloudIconAssetName);
        const std::string skeleton = svg_asset::RootAttribute(*text, "sc:skeleton").value_or("");
        // The asset refers to its skeleton only by name. Looking it up in the library catches a
        // name that no longer leads to anything.
        EXPECT_NE(SkeletonLibrary::Get(skeleton), nullptr) << skeleton;
    }
    const auto m = Resources::LoadText("CloudIcons/MultiplyCloudIcon");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(svg_asset::Words(svg_asset::RootAttribute(*m, "sc:digits").value_or("")).size(), 9u);
    // The digits and their widths are separate lists in the asset, so both lengths are checked: a
    // digit added to one needs its entry in the other.
    EXPECT_EQ(svg_asset::Numbers(svg_asset::RootAttribute(*m, "sc:digit-widths").value_or("")).size(), 9u);
}

TEST(SvgAssetAttributes, OnlyWellFormedValuesAreRead) {
    const std::string svg =
        R"(<svg xmlns="x" sc:class="AddCloudIcon" width="10"><polygon points="1,2 3,4 5,6"/></svg>)";
    EXPECT_EQ(svg_asset::RootAttribute(svg, "sc:class").value_or(""), "AddCloudIcon");
    EXPECT_FALSE(svg_asset::RootAttribute(svg, "class").has_value());  // not a whole name
    EXPECT_EQ(svg_asset::PolygonPoints(svg).size(), 3u);
    // Three numbers make one point and a half. The whole list is refused, not just the incomplete
    // point; the same goes for a word that is no number and for an attribute whose quote never
    // closes.
    EXPECT_TRUE(svg_asset::PolygonPoints(R"(<svg><polygon points="1,2 3"/></svg>)").empty());
    EXPECT_TRUE(svg_asset::PolygonPoints(R"(<svg><polygon points="1,x 3,4"/></svg>)").empty());
    EXPECT_TRUE(svg_asset::PolygonPoints(R"(<svg><polygon points="1,2)").empty());
    // One bad word discards the good 0.6 before it too, so a caller gets either the complete list
    // or an empty one.
    EXPECT_TRUE(svg_asset::Numbers("0.6 nope").empty());
}

TEST(ContainerDoublerTest, APaperBackingFollowsItsContainerGrownByTheExtraSize) {
    Engine::ResetForTests();
    Canvas* canvas = Canvas::Create("Canvas");
    GameObject* holder = CreateUIObject("Holder", canvas->transform());
    holder->transformAs<RectTransform>()->SetSize({600, 800});
    GameObject* origin = CreateUIObject("Content", holder->transform());
    auto* rt = origin->transformAs<RectTransform>();
    rt->SetSize({500, 300});
    rt->SetAnchoredPosition({0, 100});
    auto* d = holder->AddComponent<ContainerDoubler>();
    // The backing is looked at only after a frame has run, as the component needs its container in
    // place and the engine to step.
    Engine::RunHeadless(1);
    ASSERT_NE(d->doubler, nullptr);
    EXPECT_EQ(d->doubler->gameObject()->name, "ContainerDoubler");
    EXPECT_EQ(d->doubler->GetSiblingIndex(), 0);  // behind the content
    EXPECT_FLOAT_EQ(d->doubler->rect().width, 500);
    // Only the height grows: 300 of the content plus 1500 extra, while the width stays at the
    // content's 500.
    EXPECT_FLOAT_EQ(d->doubler->rect().height, 300 + 1500);
    // The distance is measured before the move and compared afterwards, so the test demands that
    // the backing keeps its offset without fixing what that offset is.
    const float dy = d->doubler->localPosition().y - rt->localPosition().y;
    rt->SetLocalPosition(rt->localPosition() + Vector3{0, 250, 0});
    // The backing catches up when the engine steps, not at the moment the content is moved, so a
    // frame has to pass before comparing.
    Engine::RunHeadless(1);
    EXPECT_FLOAT_EQ(d->doubler->localPosition().y - rt->localPosition().y, dy);
    Engine::ResetForTests();
}

}  // namespace
}  // namespace sc
