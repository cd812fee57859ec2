// The play-field picture set: every picture the game asks for is listed, exists, renders
// through the rasteriser the game uses and is drawn for the size the game places it at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/ingredient_name_table.h"
#include "platform/render/art_library.h"
#include "support/run_stackchef.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Pictures are read from the source tree, so an edited picture is tested without being installed
// first.
const fs::path kArt = fs::path(STACKCHEF_SOURCE_CONTENT_DIR) / "art";

// Reads one picture name per line, without folder root or extension. Blank lines and lines whose
// first visible character is # are skipped, and spaces, tabs and carriage returns are trimmed from
// both ends. A missing manifest gives an empty list.
std::vector<std::string> Manifest(const std::string& file) {
    std::vector<std::string> names;
    std::ifstream in(kArt / file);
    std::string line;
    while (std::getline(in, line)) {
        const auto b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos || line[b] == '#') continue;
        // The length runs from the first to the last visible character inclusive: in "  a b "
        // these are at 2 and 4, so 4 - 2 + 1 = 3 characters are kept.
        names.push_back(line.substr(b, line.find_last_not_of(" \t\r") - b + 1));
    }
    return names;
}

// Every generated picture is listed in the one manifest, grouped by its top folder.
std::vector<std::string> AllListed() { return Manifest("manifest.txt"); }

// The folders the play field draws from: cut-outs, pivoted at their centre.
const char* const kPlayFieldFolders[] = {"ingredients", "buttons", "clouds", "scroll", "plates"};

bool InPlayField(const std::string& name) {
    const std::string top = name.substr(0, name.find('/'));
    for (const char* folder : kPlayFieldFolders)
        if (top == folder) return true;
    return false;
}

// A missing file comes back as an empty string, so callers test for emptiness instead of for an
// open failure.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The value of one of our own layout attributes on the root element, or "".
std::string Meta(const std::string& svg, const std::string& key) {
    // The prefix and the opening quote are part of the search, so a longer attribute name that
    // merely starts with the key does not match.
    const std::string at = "sc:" + key + "=\"";
    const auto p = svg.find(at);
    if (p == std::string::npos) return "";
    const auto b = p + at.size();
    return svg.substr(b, svg.find('"', b) - b);
}

// Returns the first matching number in the text, which is the root element's as long as the root
// has that attribute. The leading space keeps width from matching inside stroke-width. A missing
// attribute gives -1, which the checks for a positive size catch.
float Attr(const std::string& svg, const std::string& key) {
    const std::string at = " " + key + "=\"";
    const auto p = svg.find(at);
    if (p == std::string::npos) return -1;
    // The conversion stops at the first character that is not part of a number, so the closing
    // quote needs no handling.
    return std::strtof(svg.c_str() + p + at.size(), nullptr);
}

// Collects the names of all locations from the table the game uses, so a new ingredient there is
// asked for by these tests without a change here.
std::vector<std::string> IngredientNames() {
    std::vector<std::string> names;
    for (int l = 0; l < IngredientNameTable::LOCATION_COUNT; ++l)
        for (const auto& n : IngredientNameTable::NamesOf(l)) names.push_back(n);
    return names;
}

// Plate attachments and their outfit-screen icons, as the plate catalogue names them.
const std::vector<std::pair<std::string, std::string>> kPlates = {
    {"plate_1_1", "old_plate-1"},  {"plate_1_2", "old_plate-2"},  {"plate_1_3", "old_plate-3"},
    {"plate_1_4", "old_plate-4"},  {"plate_2_1", "wooden_plate"}, {"plate_2_2", "stone_plate"},
    {"plate_2_3", "bamboo_plate"}, {"plate_2_4", "steel_plate"},  {"plate_3_1", "button-1"},
    {"plate_3_2", "button-2"},     {"plate_3_3", "button-3"},     {"plate_3_4", "button-4"},
    {"plate_4_1", "clock-1"},      {"plate_4_2", "clock-2"},      {"plate_4_3", "clock-3"},
    {"plate_5_1", "vinyl-plate"},  {"plate_5_2", "cd-disk"},      {"plate_5_3", "floppy-disk"},
    {"plate_6_1", "sign_1"},       {"plate_6_2", "sign_2"},       {"plate_6_3", "sign_3"},
    {"plate_6_4", "sign_4"},       {"plate_7_1", "poker-chip-1"}, {"plate_7_2", "poker-chip-2"},
    {"plate_7_3", "poker-chip-3"}, {"plate_8_1", "lego-1"},       {"plate_8_2", "lego-2"},
    {"plate_8_3", "lego-3"},       {"plate_8_4", "lego-4"},       {"plate_9_1", "box-1"},
    {"plate_9_2", "box-2"},        {"plate_9_3", "box-3"},        {"plate_10_1", "coin-1"},
    {"plate_10_2", "coin-2"},      {"plate_10_3", "coin-3"},      {"plate_10_4", "coin-4"},
    {"plate_11_1", "leaf-1"},      {"plate_11_2", "leaf-2"},      {"plate_11_3", "leaf-3"},
    {"plate_12_1", "target"},      {"plate_12_2", "target-2"},    {"plate_12_3", "dartboard"},
};

TEST(PictureSetTest, EveryPictureTheGameAsksForIsListed) {
    std::set<std::string> listed;
    // The insertion reports false for a name already in the set, which is how a duplicate across
    // the two manifests shows up.
    for (const auto& n : AllListed()) EXPECT_TRUE(listed.insert(n).second) << "listed twice: " << n;

    std::vector<std::string> wanted = {
        "ingredients/hidden_ingredient",
        "ingredients/hidden_mark",
        "ingredients/swapped_mark",
        "ingredients/3_tortilla_front",
        "ingredients/silhouettes/hidden",
        "buttons/locked",
        "buttons/remove",
        "buttons/button_back",
        "buttons/success_mark",
        "buttons/fail_mark",
        "buttons/mark_back",
        "clouds/cloud_small",
        "clouds/cloud_middle",
        "clouds/cloud_big",
        "clouds/big_mono",
        "clouds/big_double",
        "clouds/big_triple",
        "clouds/sign_remove",
        "clouds/sign_add",
        "clouds/sign_multiply",
        "clouds/arrow_1",
        "clouds/arrow_2",
        "scroll/scroll_back",
        "scroll/scroll_bottom",
        "scroll/scroll_roll",
        "scroll/scroll_knob",
        "scroll/outline_style",
        "plates/icons/lockedPlate",
    };
    for (int d = 1; d <= 9; ++d) wanted.push_back("clouds/digit_" + std::to_string(d));
    // An ingredient needs four pictures: the layer itself, its silhouette, its icon and its
    // button.
    for (const auto& n : IngredientNames())
        for (const char* folder :
             {"ingredients/", "ingredients/silhouettes/", "ingredients/icons/", "buttons/"})
            wanted.push_back(folder + n);
    // The carried plate and its icon have different names, so both come from the table: plate_5_2
    // also asks for plates/icons/cd-disk.
    for (const auto& [carried, icon] : kPlates) {
        wanted.push_back("plates/" + carried);
        wanted.push_back("plates/icons/" + icon);
    }
    for (const auto& n : wanted) EXPECT_TRUE(listed.count(n)) << "not listed: " << n;
}

TEST(PictureSetTest, EveryListedPictureRendersAndShowsSomething) {
    const auto names = AllListed();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const std::string svg = Read(kArt / (name + ".svg"));
        ASSERT_FALSE(svg.empty()) << "missing or empty file";
        EXPECT_EQ(svg.find("<text"), std::string::npos) << "pictures carry no text";
        // These must be positive before they are cast and passed on as the canvas size.
        const float w = Attr(svg, "width"), h = Attr(svg, "height");
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        const auto img = ArtLibrary::Rasterize(svg, static_cast<int>(w), static_cast<int>(h));
        ASSERT_TRUE(img.has_value()) << "the rasteriser refused it";
        // Overlays (eye lids over the whites, rain over a scenery) cover little by design.
        const bool overlay = name.ends_with("_lid") || name.starts_with("scenery/storm_");
        size_t shown = 0;
        // Starts at 3 and steps by 4 to visit only the alpha bytes. An ordinary picture counts
        // pixels more than half opaque, an overlay any pixel that is not fully clear.
        for (size_t i = 3; i < img->rgba.size(); i += 4) shown += img->rgba[i] > (overlay ? 0 : 128);
        // More than a fiftieth of the pixels must show, or a two-hundredth for an overlay. For 300
        // by 200 that is more than 1200 or more than 300 of 60000.
        EXPECT_GT(shown, img->rgba.size() / 4 / (overlay ? 200 : 50)) << "nearly empty picture";
    }
}

TEST(PictureSetTest, NoPictureInThePlayFieldFoldersIsLeftUnlisted) {
    std::set<std::string> listed;
    for (const auto& n : AllListed()) listed.insert(n);
    for (const char* folder : kPlayFieldFolders)
        for (const auto& e : fs::recursive_directory_iterator(kArt / folder)) {
            if (e.path().extension() != ".svg") continue;
            auto rel = fs::relative(e.path(), kArt).replace_extension("").generic_string();
            EXPECT_TRUE(listed.count(rel)) << "stale or unlisted picture: " << rel;
        }
}

// Layers stack box on box: each ingredient picture is 3 units wide around a 2.4-unit box,
// drawn for the height and offset that its catalogue record gives its collider.
TEST(PictureSetTest, IngredientPicturesAreDrawnForTheirStackingBox) {
    for (const auto& name : IngredientNames()) {
        SCOPED_TRACE(name);
        const std::string svg = Read(kArt / "ingredients" / (name + ".svg"));
        ASSERT_FALSE(svg.empty());
        // Three units at 100 pixels a unit.
        EXPECT_FLOAT_EQ(Attr(svg, "width"), 300.0f);
        EXPECT_EQ(Meta(svg, "pivot"), "0.5 0.5");
        // A missing attribute converts to 0 and so fails the lower bound below.
        const float stack = std::strtof(Meta(svg, "stack").c_str(), nullptr);
        EXPECT_GT(stack, 0.05f);
        // The box height is in units: a stack of 0.6 needs a canvas more than 60 pixels high.
        EXPECT_GT(Attr(svg, "height"), stack * 100.0f) << "the box must fit in the canvas";
        // The silhouette must match the picture so outlines hug it.
        const std::string sil = Read(kArt / "ingredients" / "silhouettes" / (name + ".svg"));
        EXPECT_FLOAT_EQ(Attr(sil, "height"), Attr(svg, "height"));

        const fs::path record = fs::path(STACKCHEF_SOURCE_CONTENT_DIR) / "ingredients" / (name + ".json");
        // An ingredient without a record has nothing to be compared with, but its picture has been
        // checked by now.
        if (!fs::exists(record)) continue;
        // With exceptions turned off, bad JSON yields a discarded value, which the object check
        // then reports under this ingredient's name.
        const auto j = nlohmann::json::parse(Read(record), nullptr, false);
        ASSERT_TRUE(j.is_object());
        // An absent colliderSize counts as 0 and so disagrees with any stack above the lower
        // bound.
        EXPECT_NEAR(j.value("colliderSize", 0.0f), stack, 1e-4)
            << "picture and record disagree on the height";
        // Here 0 is a fair value, so a record and a picture that both leave the offset out agree.
        EXPECT_NEAR(j.value("colliderOffset", 0.0f), std::strtof(Meta(svg, "offset").c_str(), nullptr), 1e-4)
            << "picture and record disagree on the offset";
    }
}

// Play-field pictures are cut-outs: nothing may be clipped by the edge of its canvas.
// (Backgrounds elsewhere fill their canvas, so this holds for the play-field set only.)
TEST(PictureSetTest, PlayFieldPicturesKeepClearOfTheirCanvasEdge) {
    for (const auto& name : AllListed()) {
        if (!InPlayField(name)) continue;
        SCOPED_TRACE(name);
        const std::string svg = Read(kArt / (name + ".svg"));
        const int w = static_cast<int>(Attr(svg, "width")), h = static_cast<int>(Attr(svg, "height"));
        const auto img = ArtLibrary::Rasterize(svg, w, h);
        ASSERT_TRUE(img.has_value());
        int touching = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) &&
                    img->rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] > 16)
                    ++touching;
        EXPECT_EQ(touching, 0) << "the picture runs off its canvas";
    }
}

// The committed pictures, manifest and README are what the generator writes, so a change made
// in tools/art/ cannot be forgotten in content/art/, nor a hand edit of an SVG kept.
TEST(PictureSetTest, TheFilesAreWhatTheGeneratorWrites) {
    if (RunCommand("python3 -c 'import json'").exitCode != 0) GTEST_SKIP() << "no python3";
    const auto script = fs::path(STACKCHEF_SOURCE_CONTENT_DIR).parent_path() / "tools" / "art" / "build.py";
    const ProcessRun run = RunCommand("python3 '" + script.string() + "' --check");
    EXPECT_EQ(run.exitCode, 0) << "run python3 tools/art/build.py to see which files differ\n"
                               << run.out << run.err;
}

}  // namespace
}  // namespace sc
