// `stackchef sheet`: contact sheets of the picture set, run as a program the way content authors
// use it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/run_stackchef.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

struct SheetCase {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> files;  // expected in the output folder
};

// Test output names the case, not its bytes.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class SheetCommandTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetCommandTest, WritesTheSheetsAskedFor) {
    const SheetCase& c = GetParam();
    const fs::path out = fs::temp_directory_path() / ("stackchef-sheet-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string args = "sheet";
    for (const auto& a : c.args) args += " " + (a == "OUT" ? out.string() : a);
    const ProcessRun run = RunStackchef(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << args << "\n" << run.err;
    for (const auto& f : c.files) {
        ASSERT_TRUE(fs::exists(out / f)) << f;
        if (f.ends_with(".png")) {
            EXPECT_GT(fs::file_size(out / f), 1000u) << f;
        }
    }
    fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, SheetCommandTest,
    ::testing::Values(
        SheetCase{"OneFolder", {"--group", "clouds", "--out", "OUT"}, 0, {"clouds.png", "clouds.txt"}},
        SheetCase{"FolderWithSubfolders",
                  {"--group", "plates", "--out", "OUT"},
                  0,
                  {"plates.png", "plates-icons.png"}},
        SheetCase{"StackedDishes", {"--group", "dishes", "--out", "OUT"}, 0, {"dishes.png", "dishes.txt"}},
        SheetCase{"UnknownGroup", {"--group", "no_such_group", "--out", "OUT"}, 2, {}},
        SheetCase{"NoOutputFolder", {"--group", "clouds"}, 2, {}},
        SheetCase{"StrayWord", {"--out", "OUT", "extra"}, 2, {}}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

// A manifest is content like any other: a name that climbs out of the art folder or a
// missing picture is reported by name, the rest is still drawn, and the run fails.
TEST(SheetCommandBadManifestTest, ReportsBadLinesAndStillDrawsTheRest) {
    const fs::path root = fs::temp_directory_path() / ("stackchef-manifest-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "art" / "good");
    std::ofstream(root / "content" / "art" / "good" / "pic.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><circle cx="20" cy="20" r="15"/></svg>)";
    std::ofstream(root / "content" / "art" / "manifest.txt")
        << "# test\ngood/pic\n../../outside\ngood/missing\n";
    const ProcessRun run = RunStackchef("sheet --group good --out '" + (root / "out").string() + "'", "",
                                        "STACKCHEF_CONTENT='" + (root / "content").string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(fs::exists(root / "out" / "good.png"));
    const std::string& err = run.err;
    EXPECT_NE(err.find("../../outside"), std::string::npos) << err;
    EXPECT_NE(err.find("good/missing"), std::string::npos) << err;
    fs::remove_all(root);
}

}  // namespace
}  // namespace sc
