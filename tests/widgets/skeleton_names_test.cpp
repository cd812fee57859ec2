// Every skeleton file the game uses carries every name the code asks of it. A missing name
// fails with the file and the name, so a renamed animation shows up here and not in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/showcase/skeleton_viewer.h"
#include "persistence/ingredient_name_table.h"
#include "persistence/outfit_data.h"
#include "platform/core/paths.h"
#include "platform/render/draw_list.h"
#include "platform/skeleton/animation.h"
#include "platform/skeleton/skeleton_json.h"
#include "support/run_stackchef.h"
#include "widgets/skeleton_name_table.h"

namespace sc {
namespace {

using skeletons::SkeletonNameSet;

// Joins the names of the locations from 0 up to LOCATION_COUNT into one list, in location order.
// Nothing removes repeats, so a name listed under two locations is checked twice by Missing and,
// if absent, reported twice.
std::vector<std::string> AllIngredientNames() {
    std::vector<std::string> names;
    for (int loc = 0; loc < IngredientNameTable::LOCATION_COUNT; ++loc)
        for (const auto& n : IngredientNameTable::NamesOf(loc)) names.push_back(n);
    return names;
}

// Turns the slot name into its index first, because a skin looks attachments up by slot index. An
// unknown slot gives false, so Missing reports such a slot's attachments as absent too.
bool HasAttachment(const SkeletonData& data, const std::string& slot, const std::string& name) {
    int index = data.FindSlot(slot);
    if (index < 0) return false;
    // One skin that holds the attachment is enough. A true result does not say that the other
    // skins have it.
    for (const auto& skin : data.skins)
        if (skin->GetAttachment(index, name)) return true;
    return false;
}

// The names one file lacks, as "kind 'name'" lines.
std::vector<std::string> Missing(const SkeletonData& data, const SkeletonNameSet& set) {
    std::vector<std::string> missing;
    // Records a failure and carries on, so one call lists everything a file lacks instead of
    // stopping at the first gap.
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) missing.push_back(what);
    };
    // A copy, because the set is const and the ingredient skins are added to the list below.
    std::vector<std::string> skins = set.skins;
    // Skins go by the name IngredientSkin builds, while the ingredient attachments further down
    // are looked up by the bare ingredient name.
    if (set.skinPerIngredient)
        for (const auto& n : AllIngredientNames()) skins.push_back(skeletons::IngredientSkin(n));
    for (const auto& s : skins) need(data.FindSkin(s) != nullptr, "skin '" + s + "'");
    for (const auto& s : set.slots) need(data.FindSlot(s) >= 0, "slot '" + s + "'");
    for (const auto& [slot, name] : set.attachments)
        need(HasAttachment(data, slot, name), "attachment '" + name + "' in slot '" + slot + "'");
    // Pairs each ingredient slot with each name: 2 slots and 30 names would make 60 lookups.
    if (set.attachmentPerIngredient)
        for (const auto& slot : set.ingredientSlots)
            for (const auto& n : AllIngredientNames())
                need(HasAttachment(data, slot, n), "attachment '" + n + "' in slot '" + slot + "'");
    // An empty plateSlot means the file is not asked for plates. Without this test the lookups
    // would fail for every outfit in the dictionary.
    if (!set.plateSlot.empty())
        for (const auto& [id, plate] : OutfitData::DATA_DICTIONARY())
            need(HasAttachment(data, set.plateSlot, plate.skeletonName),
                 "attachment '" + plate.skeletonName + "' in slot '" + set.plateSlot + "'");
    for (const auto& b : set.bones) need(data.FindBone(b) >= 0, "bone '" + b + "'");
    for (const auto& e : set.events) need(data.FindEvent(e) != nullptr, "event '" + e + "'");
    for (const auto& a : set.animations) need(data.FindAnimation(a) != nullptr, "animation '" + a + "'");
    // The lists are compared whole, so {a, b} against {b, a} fails. An empty list in the set skips
    // the check, even if the file has separators.
    need(set.separators.empty() || data.separatorSlots == set.separators, "separator slots in that order");
    return missing;
}

std::shared_ptr<SkeletonData> Load(const std::string& name, std::string& error) {
    return LoadSkeletonFile((Paths::Content("skeletons") / (name + ".json")).string(), &error);
}

TEST(SkeletonNames, EveryFileTheGameUsesCarriesEveryNameTheCodeAsksFor) {
    auto table = skeletons::SkeletonNameTable();
    // An empty table would let the loop below pass without checking a single file.
    ASSERT_FALSE(table.empty());
    for (const auto& set : table) {
        std::string error;
        auto data = Load(set.file, error);
        // Must come before the data is dereferenced. It also ends the test, so files after one
        // that does not load go unchecked, whereas a missing name only adds a failure and the loop
        // goes on.
        ASSERT_TRUE(data) << set.file << ": " << error;
        for (const auto& m : Missing(*data, set)) ADD_FAILURE() << set.file << " has no " << m;
    }
}

// The viewer steps through every animation and skin of every game file and draws each.
TEST(SkeletonNames, TheViewerShowsEveryAnimationAndSkinOfEveryFile) {
    for (const auto& set : skeletons::SkeletonNameTable()) {
        std::string error;
        auto preview = SkeletonPreview::Load(set.file, &error);
        ASSERT_TRUE(preview) << set.file << ": " << error;
        SkeletonViewerControls controls(*preview);
        auto drawOnce = [&](const std::string& what) {
            // Time moves on before the draw, so the check is not made on the untouched starting
            // pose.
            controls.Tick(0.25f);
            DrawList list;
            preview->Draw(list, 64, 64);
            EXPECT_GT(list.CommandCount(), 0u) << set.file << " draws nothing at " << what;
        };
        // Draws first and presses the key after, so the animation selected at the start is covered
        // as well.
        for (size_t a = 0; a < preview->data().animations.size(); ++a) {
            drawOnce(controls.Describe());
            controls.HandleKey(Key::Right);
        }
        for (size_t k = 0; k < preview->data().skins.size(); ++k) {
            drawOnce(controls.Describe());
            controls.HandleKey(Key::Down);
        }
    }
}

// The committed files are what the generator writes, so a change of proportion or timing made
// in tools/skeletons/ cannot be forgotten in content/, nor a hand edit of the JSON kept.
TEST(SkeletonNames, TheFilesAreWhatTheGeneratorWrites) {
    // A machine without a working Python skips the test instead of failing it.
    if (RunCommand("python3 -c 'import json'").exitCode != 0) GTEST_SKIP() << "no python3";
    auto script = std::filesystem::path(STACKCHEF_SOURCE_CONTENT_DIR).parent_path() / "tools" / "skeletons" /
                  "build.py";
    // The quotes keep a path with spaces together as one argument.
    const ProcessRun run = RunCommand("python3 '" + script.string() + "' --check");
    EXPECT_EQ(run.exitCode, 0) << "run python3 tools/skeletons/build.py --check to see which files differ\n"
                               << run.err;
}

TEST(SkeletonNames, AMissingNameIsReportedWithItsKind) {
    auto data = ParseSkeletonJson(R"({"bones":[{"name":"root"}],
        "slots":[{"name":"button_back","bone":"root"}],
        "animations":{"enabled":{}}})",
                                  "tiny.json");
    ASSERT_TRUE(data);
    SkeletonNameSet set;
    set.file = "tiny";
    // Slots and animations each mix a present name with an absent one, which shows that names the
    // file has are not reported.
    set.slots = {"button_back", "face"};
    set.animations = {"enabled", "press_part1"};
    set.events = {"fall"};
    set.skins = {"locked"};
    // The order is that of the checks in Missing, not that of the assignments above: skins, slots,
    // events, then animations.
    EXPECT_EQ(Missing(*data, set), (std::vector<std::string>{"skin 'locked'", "slot 'face'", "event 'fall'",
                                                             "animation 'press_part1'"}));
}

TEST(SkeletonNames, NameBuildersMakeTheNamesTheFilesCarry) {
    namespace r = skeletons::rabbit;
    EXPECT_EQ(r::ArmFrontTransition("middle_close"), "arm_front/transitions/idle_middle_close");
    EXPECT_EQ(r::PushBody("forward", 2), "push/body_forward_2");
    // The builder counts from 0 and the skin names from 1, so index 4 gives grey_5.
    EXPECT_EQ(r::BodySkin(4), "grey_5");
    EXPECT_EQ(r::SnailPatternAttachment(10), "pattern_1_10");
    EXPECT_EQ(skeletons::ingredient::ShowAnimation(true, false), "show_second_left");
    EXPECT_EQ(skeletons::cloud::BigSkinForCount(0), std::string("big_mono"));
    // A count of 4 gives an empty name, whereas 0 still has a skin of its own.
    EXPECT_EQ(skeletons::cloud::BigSkinForCount(4), std::string(""));
    EXPECT_EQ(skeletons::cloud_icon::FileOf("MultiplyCloudIcon"), "cloud_icons/multiply");
    // Names the rabbit code builds are all different: one animation per meaning.
    auto all = r::AllAnimations();
    // The set drops repeats, so equal sizes mean no name occurs twice: 10 names with one repeat
    // would give 9 against 10.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

}  // namespace
}  // namespace sc
