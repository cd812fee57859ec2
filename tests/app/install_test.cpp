// The desktop install: `cmake --install` into a folder of its own puts every file in its XDG
// place, and the installed game, started by name from another folder, finds its content there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_stackchef.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Install : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stackchef-install-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        const sc::ProcessRun run = sc::RunCommand("DESTDIR='" + (dir / "root").string() + "' cmake --install '" +
                                                  STACKCHEF_BUILD_DIR + "' --prefix /opt/stackchef");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        prefix = dir / "root" / "opt" / "stackchef";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The installed binary by name, from a folder that has nothing of the game, with no hint
    // where the content is.
    sc::ProcessRun RunInstalled(const std::string& arguments) const {
        return sc::RunCommand("cd '" + (dir / "elsewhere").string() + "' && env -u STACKCHEF_CONTENT PATH='" +
                              (prefix / "bin").string() + ":/usr/bin:/bin' SDL_VIDEODRIVER=dummy " +
                              "SDL_AUDIODRIVER=dummy stackchef " + arguments + " --data-dir '" +
                              (dir / "data").string() + "'");
    }

    fs::path dir, prefix;
};

TEST_F(Install, PutsEveryFileInItsXdgPlace) {
    for (const char* file : {"bin/stackchef", "share/applications/stackchef.desktop",
                             "share/icons/hicolor/scalable/apps/stackchef.svg", "share/man/man6/stackchef.6",
                             "share/stackchef/content/localization/english.json"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    EXPECT_TRUE(fs::is_directory(prefix / "share/stackchef/content/skeletons"));
    const std::string desktop = Read(prefix / "share/applications/stackchef.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=stackchef\n", "\nIcon=stackchef\n",
                             "\nCategories=Game;"})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;
    // The manual page is the binary's own.
    EXPECT_EQ(Read(prefix / "share/man/man6/stackchef.6"), sc::RunStackchef("--man").out);
}

TEST_F(Install, TheInstalledGameFindsItsContentFromAnyFolder) {
    const fs::path picture = dir / "home.png";
    const sc::ProcessRun shot = RunInstalled("shot --scene HomeScreen --at 0.5 --out '" + picture.string() + "'");
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    EXPECT_GT(fs::file_size(picture), 1000u);

    // The content it reads is the installed one: a sound taken out of it is gone from its list.
    const sc::ProcessRun before = RunInstalled("sound --list");
    ASSERT_EQ(before.exitCode, 0) << before.err;
    fs::path removed;
    for (const auto& e : fs::recursive_directory_iterator(prefix / "share/stackchef/content/audio/sounds"))
        if (e.is_regular_file()) {
            removed = e.path();
            break;
        }
    ASSERT_FALSE(removed.empty());
    const std::string name = removed.stem().string();
    ASSERT_NE(before.out.find(name + " "), std::string::npos) << name;
    fs::remove(removed);
    const sc::ProcessRun after = RunInstalled("sound --list");
    EXPECT_EQ(after.out.find(name + " "), std::string::npos) << name;
    EXPECT_NE(sc::RunStackchef("sound --list").out.find(name + " "), std::string::npos) << name;
}

}  // namespace
