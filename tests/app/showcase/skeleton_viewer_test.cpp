/*
 * Checks skeleton previews at three levels: the loaded data and the pixels it draws, the key
 * controls of the viewer, and the real executable with its exit codes and messages. The drawing
 * tests pose a preview once and sample single pixels through Render. The control tests send keys
 * and read the result back from the preview's own animation state and skeleton, so a label that
 * changes alone is not enough. The command tests work in a temporary folder that they remove at
 * the end.
 */
#include "app/showcase/skeleton_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/render/software_renderer.h"
#include "platform/skeleton/skeleton_animator.h"
#include "platform/skeleton/skeleton_json.h"
#include "support/run_stackchef.h"

namespace sc {
namespace {

// Channels from 0 to 255, held as ints so that sums and differences in the checks do not wrap.
struct Rgb {
    int r, g, b;
};

Rgb Render(SkeletonPreview& p, int x, int y, int w = 200, int h = 300) {
    SoftwareRenderer renderer(w, h);
    DrawList list;
    p.Draw(list, w, h);
    list.Finish();
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.Draw(list);
    std::uint32_t px = renderer.PixelAt(x, y);
    // Red is in the top byte, then green and blue, and the lowest byte is dropped: 0xFF8000FF
    // gives 255, 128, 0.
    return {int(px >> 24), int((px >> 16) & 255), int((px >> 8) & 255)};
}

TEST(TestSkeletonContent, LoadsWithItsSkinsAnimationsAndLayers) {
    auto data = SkeletonLibrary::Get("test/test");
    ASSERT_NE(data, nullptr);
    for (const char* skin : {"default", "blue", "chef"}) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    for (const char* anim : {"idle", "walk", "wave", "blink", "jump", "blush"})
        EXPECT_NE(data->FindAnimation(anim), nullptr) << anim;
    EXPECT_FLOAT_EQ(data->FindAnimation("walk")->Duration(), 0.8f);
    EXPECT_EQ(data->separatorSlots.size(), 2u);
}

TEST(TestSkeletonContent, DrawsItsPicturesWhereTheBonesPutThem) {
    std::string error;
    auto p = SkeletonPreview::Load("test/test", &error);
    ASSERT_NE(p, nullptr) << error;
    p->Pose();
    // The corner is background; the belly (lower middle, left of the plate) is painted.
    Rgb corner = Render(*p, 2, 2);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    Rgb belly = Render(*p, 70, 215);
    EXPECT_GT(belly.r, 200);
    EXPECT_GT(belly.b, 200);
    // The blue skin swaps the body picture only.
    p->skeleton().SetSkin("blue");
    Rgb side = Render(*p, 45, 200);
    EXPECT_GT(side.b, side.r + 40) << side.r << " " << side.g << " " << side.b;
}

TEST(SkeletonFormatDoc, TheExampleIsAWorkingSkeleton) {
    std::ifstream in(std::string(STACKCHEF_SOURCE_CONTENT_DIR) + "/../docs/skeleton-format.md");
    ASSERT_TRUE(in) << "docs/skeleton-format.md";
    std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // Steps over the 8 characters of the opening fence, its newline included, so the example runs
    // from there to the closing fence.
    start += 8;
    std::string example = doc.substr(start, doc.find("```", start) - start);
    std::string error;
    auto data = ParseSkeletonJson(example, "docs example", &error);
    ASSERT_NE(data, nullptr) << error;
    Skeleton s(data);
    AnimationState state(data);
    ASSERT_TRUE(s.SetSkin("green"));
    int clicks = 0;
    state.Event.Add([&](TrackEntry&, const EventKey&) { ++clicks; });
    state.SetAnimation(0, "nod", true);
    state.SetAnimation(1, "blink", false);
    // Thirty steps of 1/60 make half a second, longer than the 0.4-second blink, and in that time
    // the looping nod has to raise its event exactly twice.
    for (int i = 0; i < 30; ++i) {
        state.Update(1.0f / 60);
        state.Apply(s);
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_FLOAT_EQ(data->FindAnimation("blink")->Duration(), 0.4f);
    EXPECT_FLOAT_EQ(state.GetMix(*data->FindAnimation("nod"), *data->FindAnimation("blink")), 0.1f);
}

TEST(SkeletonViewerControls, KeysStepThroughAnimationsAndSkins) {
    std::string error;
    auto p = SkeletonPreview::Load("test/test", &error);
    ASSERT_NE(p, nullptr) << error;
    SkeletonViewerControls controls(*p);
    EXPECT_EQ(controls.CurrentAnimation(), "idle");
    EXPECT_EQ(p->state().GetCurrent(0)->AnimationName(), "idle");
    // Path of the picture in the body slot, which shows that a skin change reached the skeleton
    // itself. The cast holds only while that slot carries a region attachment.
    auto bodyArt = [&] {
        return static_cast<const RegionAttachment*>(p->skeleton().FindSlot("body")->GetAttachment())->path;
    };
    // The file's animations in name order, wrapping around at both ends.
    struct Step {
        Key key;
        const char* animation;
        const char* skin;
    };
    // Each row starts where the last one left off. The names sort as blink, blush, idle, jump,
    // walk, wave, so Right from idle gives jump, and Left from blink wraps to wave. The skins go
    // round as default, blue, chef, and the animation stays put while they change.
    const Step steps[] = {
        {Key::Right, "jump", "default"}, {Key::Left, "idle", "default"}, {Key::Left, "blush", "default"},
        {Key::Left, "blink", "default"}, {Key::Left, "wave", "default"}, {Key::Right, "blink", "default"},
        {Key::Down, "blink", "blue"},    {Key::Down, "blink", "chef"},   {Key::Down, "blink", "default"},
        {Key::Up, "blink", "chef"},      {Key::Up, "blink", "blue"},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(controls.HandleKey(s.key));
        EXPECT_EQ(controls.CurrentAnimation(), s.animation);
        EXPECT_EQ(p->state().GetCurrent(0)->AnimationName(), s.animation);
        EXPECT_EQ(controls.CurrentSkin(), s.skin);
    }
    EXPECT_EQ(bodyArt(), "skeleton_test/body_blue");
    controls.Tick(0.1f);
    EXPECT_GT(p->state().GetCurrent(0)->trackTime, 0.05f);
    controls.HandleKey(Key::Space);
    EXPECT_TRUE(controls.IsPaused());
    float held = p->state().GetCurrent(0)->trackTime;
    // Half a second passes while paused, and the track must not move at all, hence the exact
    // comparison.
    controls.Tick(0.5f);
    EXPECT_EQ(p->state().GetCurrent(0)->trackTime, held);
    EXPECT_EQ(controls.Describe(), "animation blink, skin blue (paused)");
    controls.HandleKey(Key::Enter);
    EXPECT_EQ(p->state().GetCurrent(0)->trackTime, 0);
    // False tells the caller that the key was not used here.
    EXPECT_FALSE(controls.HandleKey(Key::Escape));
}

// Runs the real executable; returns its exit code.
int RunCommand(const std::string& args) { return RunStackchef(args).exitCode; }

TEST(SkeletonCommand, DrawsAPictureOrExplainsWhyNot) {
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("skeleton_cmd_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string png = (dir / "out.png").string();
    std::string broken = (dir / "broken.json").string();
    // The bone's parent is not defined, so this is valid JSON but no valid skeleton. The temporary
    // stream closes at the end of the statement, before a command reads the file.
    std::ofstream(broken) << R"({"bones": [{"name": "a", "parent": "nobody"}]})";
    struct Case {
        std::string args;
        int exitCode;
    };
    // Code 2 is for arguments refused as such: no --out, an animation without its track, a number
    // out of range. Code 1 is for a well-formed command that fails on what it names: an unknown
    // animation, skin or skeleton, a broken file, an output folder that does not exist.
    const Case cases[] = {
        {"test/test --out " + png, 0},
        {"test/test --skin chef --anim 0:wave --anim 3:blink --at 0.4 --size 64x96 --out " + png, 0},
        {"test/test", 2},
        {"test/test --anim wave --out " + png, 2},
        {"test/test --anim 99:wave --out " + png, 2},
        {"test/test --at -1 --out " + png, 2},
        {"test/test --size 10x10 --out " + png, 2},
        {"test/test --anim 0:fly --out " + png, 1},
        {"test/test --skin purple --out " + png, 1},
        {"no/such/skeleton --out " + png, 1},
        {broken + " --out " + png, 1},
        {"test/test --out " + (dir / "missing" / "out.png").string(), 1},
        // Sheets: every animation at a few moments.
        {"test/test --sheet --out " + png, 0},
        {"test/test --sheet --skin chef --columns 3 --cell 64 --out " + png, 0},
        {"test/test --sheet --skin purple --out " + png, 1},
        {"test/test --sheet --columns 0 --out " + png, 2},
        {"test/test --sheet --cell 9000 --out " + png, 2},
    };
    for (const Case& c : cases) {
        // A picture left by an earlier case would spoil the check below, which wants a file
        // exactly when the command succeeds.
        std::filesystem::remove(png);
        EXPECT_EQ(RunCommand("skeleton " + c.args), c.exitCode) << c.args;
        EXPECT_EQ(std::filesystem::exists(png), c.exitCode == 0) << c.args;
    }
    std::filesystem::remove_all(dir);
}

// Something at the path that is no file is named for what it is, not "no such file".
TEST(SkeletonCommand, APathThatIsNoFileIsNamedForWhatItIs) {
    const auto dir = std::filesystem::temp_directory_path() / ("skeleton_fifo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does, so a command that simply opened the path would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* says;
    } cases[] = {{(dir / "pipe.json").string(), "is a FIFO, not a skeleton file"},
                 {"/dev/null", "is a character device, not a skeleton file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ProcessRun run =
            RunStackchef("skeleton '" + c.path + "' --out '" + (dir / "x.png").string() + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    std::filesystem::remove_all(dir);
}

// The viewer in a window of SDL's dummy video driver, closed after a few frames.
TEST(SkeletonCommand, ViewerOpensAndClosesAfterItsFrames) {
    EXPECT_EQ(RunCommand("play --skeleton test/test --frames 3"), 0);
    EXPECT_EQ(RunCommand("play --skeleton no/such/skeleton --frames 3"), 1);
}

}  // namespace
}  // namespace sc
