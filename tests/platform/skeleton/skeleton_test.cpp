/*
 * Checks the skeleton model itself, without game objects: attachments and skins, world transforms,
 * bounds, draw lists, JSON parsing and timeline sampling. Skeleton data comes from a shared tiny
 * sample or from JSON text, and each Skeleton built on it holds a pose of its own. Changes to
 * local bone values or to the skeleton's placement reach the world values only through
 * UpdateWorldTransform, so the tests change the pose, take it, and then read bones, bounds or a
 * draw list. Failed lookups and bad files are checked through return values and captured log
 * lines.
 */
#include "platform/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_draw.h"
#include "platform/skeleton/skeleton_json.h"
#include "platform/skeleton/skeleton_test_data.h"

namespace sc {
namespace {

std::string PathIn(const Skeleton& s, const std::string& slot) {
    const Slot* sl = const_cast<Skeleton&>(s).FindSlot(slot);
    if (!sl || !sl->GetAttachment()) return "<none>";
    return static_cast<const RegionAttachment*>(sl->GetAttachment())->path;
}

TEST(SkeletonTest, SkinsAndAttachmentsChangeWhatSlotsShow) {
    Skeleton s(test::TinyData());
    EXPECT_EQ(PathIn(s, "s"), "red");
    // A skin replaces the attachments it has; slots it lacks keep the default skin's.
    ASSERT_TRUE(s.SetSkin("alt"));
    EXPECT_EQ(PathIn(s, "s"), "alt_red");
    EXPECT_EQ(PathIn(s, "front"), "");
    // Looking up by name goes through the skin first, then the default skin.
    ASSERT_TRUE(s.SetAttachment("s", "r2"));
    EXPECT_EQ(PathIn(s, "s"), "blue");
    ASSERT_TRUE(s.SetAttachment("s", "r"));
    EXPECT_EQ(PathIn(s, "s"), "alt_red");
    // Back to no skin: the default skin's attachment of the same name.
    ASSERT_TRUE(s.SetSkin(""));
    EXPECT_EQ(PathIn(s, "s"), "red");
    // An empty name is a valid request that clears the slot. It returns true, unlike a name that
    // no skin has.
    ASSERT_TRUE(s.SetAttachment("s", ""));
    EXPECT_EQ(PathIn(s, "s"), "<none>");
    s.SetSlotsToSetupPose();
    EXPECT_EQ(PathIn(s, "s"), "red");
}

TEST(SkeletonTest, UnknownSkinsSlotsAndAttachmentsChangeNothing) {
    Skeleton s(test::TinyData());
    LogCapture log;
    // Each of these calls returns false and leaves the slot showing red, so a caller can try a
    // name without first saving the state.
    EXPECT_FALSE(s.SetSkin("missing"));
    EXPECT_FALSE(s.SetAttachment("nope", "r"));
    EXPECT_FALSE(s.SetAttachment("s", "nope"));
    EXPECT_EQ(PathIn(s, "s"), "red");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "skin not found: missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "attachment not found: nope"));
}

TEST(SkeletonTest, AttachmentKeysFollowTheCurrentSkin) {
    auto data = test::TinyData();
    Skeleton s(data);
    AnimationState state(data);
    s.SetSkin("alt");
    // The animation's key names an attachment, not a picture, and the name is looked up when the
    // animation is applied. Update only moves the time forward; Apply is what writes to the
    // skeleton.
    state.SetAnimation(0, "swap", false);
    state.Update(0.1f);
    state.Apply(s);
    EXPECT_EQ(PathIn(s, "s"), "blue");  // only the default skin has "r2"
    // Going back to the setup pose restores the slot's setup attachment but keeps the chosen skin,
    // so the result is alt_red and not red.
    s.SetToSetupPose();
    EXPECT_EQ(PathIn(s, "s"), "alt_red");
}

TEST(SkeletonTest, MirroringByXScaleFlipsWorldPositionsAndDirections) {
    struct Case {
        float scaleX, localRotation, expectX, expectRotation;
    };
    // Mirroring turns a direction of r degrees into 180 - r: 30 becomes 150, 90 stays 90 and 0
    // becomes 180. The bone's x of 1 is simply negated.
    const Case cases[] = {{1, 30, 1, 30}, {-1, 30, -1, 150}, {-1, 90, -1, 90}, {-1, 0, -1, 180}};
    for (const Case& c : cases) {
        Skeleton s(test::TinyData());
        s.scaleX = c.scaleX;
        s.FindBone("a")->rotation = c.localRotation;
        s.UpdateWorldTransform();
        Bone* a = s.FindBone("a");
        EXPECT_NEAR(a->worldX(), c.expectX, 1e-4);
        float rot = a->WorldRotation();
        // The remainder treats angles a whole turn apart as equal, which matters at 180, where
        // -180 is just as correct.
        EXPECT_NEAR(std::remainder(rot - c.expectRotation, 360.0f), 0, 1e-3) << "scaleX " << c.scaleX;
        EXPECT_EQ(a->IsMirrored(), c.scaleX < 0);
    }
}

TEST(SkeletonTest, PointAttachmentsGiveAPlaceAndADirectionOnTheirBone) {
    const char* text = R"({
      "bones": [ { "name": "root" }, { "name": "hand", "parent": "root", "x": 2, "y": 1 } ],
      "slots": [ { "name": "grip", "bone": "hand", "attachment": "p" } ],
      "skins": { "default": { "grip": { "p": { "type": "point", "x": 1, "rotation": 10 } } } }
    })";
    auto data = ParseSkeletonJson(text, "point.json");
    ASSERT_NE(data, nullptr);
    struct Case {
        float scaleX, boneRotation, x, y, rotation;
    };
    // The point lies at (1, 0) in the space of a bone at (2, 1). With the bone turned by 90 it
    // moves to (2, 2) and its own 10 degrees become 100; mirrored as well, it is at (-2, 2) and
    // points at 180 - 100 = 80.
    for (Case c :
         {Case{1, 0, 3, 1, 10}, Case{1, 90, 2, 2, 100}, Case{-1, 0, -3, 1, 170}, Case{-1, 90, -2, 2, 80}}) {
        Skeleton s(data);
        s.scaleX = c.scaleX;
        s.FindBone("hand")->rotation = c.boneRotation;
        s.UpdateWorldTransform();
        // The cast is unchecked and relies on the JSON above giving the slot a point attachment.
        const auto* p = static_cast<const PointAttachment*>(s.FindSlot("grip")->GetAttachment());
        ASSERT_NE(p, nullptr);
        const Bone& bone = *s.FindBone("hand");
        EXPECT_NEAR(p->WorldPosition(bone).x, c.x, 1e-4) << c.scaleX << " " << c.boneRotation;
        EXPECT_NEAR(p->WorldPosition(bone).y, c.y, 1e-4) << c.scaleX << " " << c.boneRotation;
        EXPECT_NEAR(std::remainder(p->WorldRotation(bone) - c.rotation, 360.0f), 0, 1e-3)
            << c.scaleX << " " << c.boneRotation;
    }
}

TEST(SkeletonTest, BoundsCoverWhatIsDrawn) {
    Skeleton s(test::TinyData());
    s.UpdateWorldTransform();
    // "r" is 2 x 2 around (1, 0); "f" is 1 x 1 around (0, 1).
    SkeletonBounds b = s.GetBounds();
    // Each picture supplies two of the sides: the left one, 0 - 0.5, and the top one, 1 + 0.5,
    // come from "f", while the right one, 1 + 1, and the bottom one, 0 - 1, come from "r".
    EXPECT_NEAR(b.minX, -0.5f, 1e-4);
    EXPECT_NEAR(b.maxX, 2, 1e-4);
    EXPECT_NEAR(b.minY, -1, 1e-4);
    EXPECT_NEAR(b.maxY, 1.5f, 1e-4);
    s.SetAttachment("s", "");
    s.SetAttachment("front", "");
    // With both slots cleared there is nothing to enclose, and the empty flag says so, as a box of
    // zeros could also be a real result.
    EXPECT_TRUE(s.GetBounds().empty);
}

TEST(SkeletonDrawTest, SeparatorSlotsSplitTheDrawIntoLayersAndColoursMultiply) {
    auto data = test::TinyData();
    Skeleton s(data);
    s.color = {1, 1, 1, 0.5f};
    s.FindSlot("s")->color = {1, 0, 0, 1};
    s.UpdateWorldTransform();
    SkeletonDrawList list;
    // A separator name that matches no slot is ignored, so the list has two layers and not three.
    BuildSkeletonDrawList(s, FindSeparatorSlots(*data, {"front", "unknown"}), list);
    EXPECT_EQ(list.layerCount, 2);
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].texture, "red");
    EXPECT_EQ(list.batches[0].layer, 0);
    EXPECT_EQ(list.batches[1].layer, 1);
    // Two quads of two triangles each, with three indices per triangle.
    EXPECT_EQ(list.indices.size(), 12u);
    // The first vertex belongs to the red slot. Its colour is the product of slot and skeleton:
    // green is 0 x 1 = 0 and alpha is 1 x 0.5 = 0.5.
    const ColorRgba& c = list.vertices[0].color;
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // A fully transparent slot draws nothing.
    s.FindSlot("front")->color.a = 0;
    // The same list is passed again and must be rebuilt from empty; if the earlier batches stayed,
    // there would be three. No new world transform is needed, since only a colour has changed.
    BuildSkeletonDrawList(s, {}, list);
    EXPECT_EQ(list.batches.size(), 1u);
}

TEST(SkeletonJsonTest, MeshesWithAndWithoutWeightsFollowTheirBones) {
    // The plain mesh lists one x, y pair per vertex in its bone's space. The weighted one lists
    // for each vertex a bone count and then, per bone, its index, x, y and weight: "2, 0, 2,0,0.5,
    // 1, 0,0,0.5" is two bones, the root with (2, 0) at half weight and the arm with (0, 0) at
    // half weight.
    const char* text = R"({
      "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 10 } ],
      "slots": [ { "name": "plain", "bone": "arm", "attachment": "p" },
                 { "name": "soft", "bone": "root", "attachment": "w" } ],
      "skins": { "default": {
        "plain": { "p": { "type": "mesh", "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,2],
                          "vertices": [0,0, 1,0, 0,1] } },
        "soft":  { "w": { "type": "mesh", "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,2],
                          "vertices": [1, 0, 0,0,1,  2, 0, 2,0,0.5, 1, 0,0,0.5,  1, 1, 0,1,1] } } } }
    })";
    auto data = ParseSkeletonJson(text, "mesh.json");
    ASSERT_NE(data, nullptr);
    Skeleton s(data);
    // Moves the arm away from where the file puts it, so that the vertices must come from the
    // current pose, with the arm at (10, 4).
    s.FindBone("arm")->y = 4;
    s.UpdateWorldTransform();
    SkeletonDrawList list;
    BuildSkeletonDrawList(s, {}, list);
    // Vertices follow slot order: 0 to 2 belong to the plain mesh and 3 to 5 to the weighted one.
    ASSERT_EQ(list.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(list.vertices[1].x, 11);  // plain vertex in the arm's space
    EXPECT_FLOAT_EQ(list.vertices[1].y, 4);
    // Weighted: half (2, 0) in the root's space, half (0, 0) in the arm's: (6, 2).
    EXPECT_FLOAT_EQ(list.vertices[4].x, 6);
    EXPECT_FLOAT_EQ(list.vertices[4].y, 2);
    EXPECT_FLOAT_EQ(list.vertices[5].x, 10);  // (0, 1) in the arm's space
    EXPECT_FLOAT_EQ(list.vertices[5].y, 5);
}

TEST(SkeletonJsonTest, BadFilesGiveOneClearErrorAndNoData) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Each text holds one mistake, so the fragment shows which check stopped the parse. The
    // triangle index 3 is one past the last of three vertices, bone index 7 is used where only
    // bone 0 exists, and 1e300 is too large for a float.
    const Case cases[] = {
        {"{ nope", "not valid JSON"},
        {"[]", "must be an object"},
        {R"({"bones": []})", "at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "must be listed before it"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "used twice"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "'x' must be a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "unknown bone 'z'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "q"}]})",
         "is in no skin"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "zz"}]})", "hex digits"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0,1,0,0,1], "triangles": [0,1,3],
            "vertices": [0,0,1,0,0,1]}}}}})",
         "vertex that does not exist"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0,1,0,0,1], "triangles": [0,1,2],
            "vertices": [1, 7,0,0,1, 1, 0,0,0,1, 1, 0,0,0,1]}}}}})",
         "bone that does not exist"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "skins": {"default": {"s": {"m": {"type": "blob"}}}}})",
         "unknown attachment type"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
            [{"time": 1}, {"time": 0.5}]}}}}})",
         "time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": -1}]}}}}})",
         "must not be negative"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1e300}]}}}}})",
         "out of range"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "boom"}]}}})",
         "unknown event 'boom'"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"wiggle": []}}}}})",
         "unknown bone timeline"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {}}, "mixes": [{"from": "x", "to": "y"}]})",
         "unknown animation 'y'"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the count of exactly one line covers this parse
        // alone. One mistake must not set off a chain of messages.
        LogCapture log;
        std::string error;
        EXPECT_EQ(ParseSkeletonJson(c.text, "content/bad.json", &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << "\n  gave: " << error;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the line begins with the file's name.
        EXPECT_EQ(log.Lines()[0].text.rfind("Skeleton file content/bad.json: ", 0), 0u)
            << log.Lines()[0].text;
    }
}

TEST(SkeletonJsonTest, AMissingFileIsAnErrorLine) {
    LogCapture log;
    EXPECT_EQ(LoadSkeletonFile("/nonexistent/skeleton.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

}  // namespace
}  // namespace sc

namespace sc {

TEST(SkeletonTest, WorldTransformsAreThoseOfThePoseTakenLast) {
    // Whatever is read first (a child before its parent, or nothing at all), the world
    // transforms are those of the pose and placement at the last UpdateWorldTransform.
    struct Case {
        const char* what;
        bool readBetween;  // read (and so work out) the world transforms between the two poses
        bool childFirst;
    };
    const Case cases[] = {{"read both times, parent first", true, false},
                          {"read both times, child first", true, true},
                          {"read only after the second pose", false, false},
                          {"child first, only after the second pose", false, true}};
    for (const Case& c : cases) {
        // In the first pose the root is turned by 90 and placed at x 5, so bone a, one unit along
        // its parent, stands at (5, 1).
        Skeleton s(test::TinyData());
        Bone* root = s.FindBone("root");
        Bone* a = s.FindBone("a");
        root->rotation = 90;
        s.x = 5;
        s.UpdateWorldTransform();
        // Reading here works out the first pose. Results kept from it would then show up as wrong
        // values after the second pose is taken.
        if (c.readBetween) {
            if (c.childFirst) {
                EXPECT_NEAR(a->worldY(), 1, 1e-5) << c.what;
            }
            EXPECT_NEAR(root->worldX(), 5, 1e-5) << c.what;
            EXPECT_NEAR(a->worldX(), 5, 1e-5) << c.what;
        }
        // In the second pose the root is unturned at x 2, so a stands at (3, 0), and the reads
        // below must give that.
        root->rotation = 0;
        s.x = 2;
        s.UpdateWorldTransform();
        // Changed after the pose was taken: seen only at the next one.
        root->rotation = 180;
        a->x = 4;
        s.scaleX = -1;
        // Reading the child first must bring its parent up to date too. With the parent's earlier
        // transform, a would still be at x 5.
        if (c.childFirst) {
            EXPECT_NEAR(a->worldX(), 3, 1e-5) << c.what;
        }
        EXPECT_NEAR(root->worldX(), 2, 1e-5) << c.what;
        EXPECT_NEAR(root->WorldRotation(), 0, 1e-4) << c.what;
        EXPECT_NEAR(a->worldX(), 3, 1e-5) << c.what;
        EXPECT_NEAR(a->worldY(), 0, 1e-5) << c.what;
        EXPECT_FALSE(a->IsMirrored()) << c.what;
        s.UpdateWorldTransform();
        // The half turn puts a at -4, mirroring makes that 4, and the placement adds 2.
        EXPECT_NEAR(a->worldX(), 2 + 4, 1e-4) << c.what;  // mirrored, then turned half round
        EXPECT_TRUE(a->IsMirrored()) << c.what;
    }
}

TEST(SkeletonTest, ATimelineGivesTheSameValuesInWhateverOrderItIsSampled) {
    struct Case {
        const char* what;
        std::vector<float> keys;  // time, angle pairs
    };
    // The first set has two keys at time 2, where the angle jumps from 30 to 35. No particular
    // value is expected for the unordered keys, only the same one from both timelines.
    const Case cases[] = {
        {"keys in order", {0, 0, 1, 10, 2, 30, 2, 35, 3, 35, 5, -20}},
        {"one key", {1, 40}},
        {"keys out of order", {0, 0, 2, 20, 1, 50, 3, 10}},
    };
    // Covers times before the first key, on keys, just beside them and after the last, with steps
    // backward as well as forward.
    const float times[] = {-1, 0, 0.5f, 1, 1.5f, 2, 2.5f, 4, 5, 9, 4.5f, 0.25f, 3, 2, 1.99f, 2.01f, 0, 6};
    // Builds a rotation timeline for the bone with index 1, the one read back below as "a". Keys
    // are taken in the order given and are not sorted here.
    auto make = [](const std::vector<float>& keys) {
        auto t = std::make_unique<RotateTimeline>(1);
        for (std::size_t i = 0; i + 1 < keys.size(); i += 2) t->AddKey(keys[i], &keys[i + 1], Curve{});
        return t;
    };
    for (const Case& c : cases) {
        Skeleton kept(test::TinyData()), fresh(test::TinyData());
        auto reused = make(c.keys);
        // Forward, backward and jumping about, against a timeline that samples only once.
        for (int pass = 0; pass < 2; ++pass)
            for (float time : times) {
                auto once = make(c.keys);
                // Both bones start from the same odd angle, so a value left from an earlier sample
                // cannot hide a sample that writes nothing.
                kept.FindBone("a")->rotation = fresh.FindBone("a")->rotation = 7;
                reused->Apply(kept, time, 1, MixBlend::Setup);
                once->Apply(fresh, time, 1, MixBlend::Setup);
                // Compared exactly: a timeline that has been sampled before must give the very
                // same float as a new one, not merely a close one.
                EXPECT_EQ(kept.FindBone("a")->rotation, fresh.FindBone("a")->rotation)
                    << c.what << " at " << time;
            }
    }
}

}  // namespace sc
