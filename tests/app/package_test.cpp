// The desktop package: the .deb that `make package` builds holds the files of the desktop install
// under /usr, names the libraries the binary links, and the game unpacked from it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/run_stackchef.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) files.insert(fs::relative(e.path(), root).string());
    return files;
}

// One package for the whole suite: CPack is run once into a folder of the suite's own, so the
// test neither needs nor disturbs the one `make package` leaves in the build folder.
class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("stackchef-package-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        const sc::ProcessRun cpack =
            sc::RunCommand("cpack --config '" + std::string(STACKCHEF_BUILD_DIR) +
                           "/CPackConfig.cmake' -G DEB -B '" + (dir / "out").string() + "'");
        cpackRun = new sc::ProcessRun(cpack);
        if (cpack.exitCode != 0) return;
        deb = dir / "out" / ("stackchef_" STACKCHEF_TEST_VERSION "_amd64.deb");
        if (!fs::is_regular_file(deb)) return;
        sc::RunCommand("dpkg-deb -x '" + deb.string() + "' '" + (dir / "root").string() + "'");
    }
    static void TearDownTestSuite() {
        fs::remove_all(dir);
        delete cpackRun;
        cpackRun = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(cpackRun->exitCode, 0) << cpackRun->out << cpackRun->err;
        ASSERT_TRUE(fs::is_regular_file(deb)) << deb << " missing; cpack said:\n" << cpackRun->out;
    }

    // The unpacked binary by name, from a folder that has nothing of the game.
    static sc::ProcessRun RunUnpacked(const std::string& arguments) {
        return sc::RunCommand("cd '" + (dir / "elsewhere").string() + "' && env -u STACKCHEF_CONTENT PATH='" +
                              (dir / "root/usr/bin").string() + ":/usr/bin:/bin' SDL_VIDEODRIVER=dummy " +
                              "SDL_AUDIODRIVER=dummy stackchef " + arguments);
    }

    static inline fs::path dir, deb;
    static inline sc::ProcessRun* cpackRun = nullptr;
};

TEST_F(Package, HoldsTheFilesOfTheDesktopInstallUnderUsr) {
    const fs::path installed = dir / "installed";
    const sc::ProcessRun install = sc::RunCommand("DESTDIR='" + installed.string() + "' cmake --install '" +
                                                  STACKCHEF_BUILD_DIR + "' --prefix /usr");
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    const std::set<std::string> expected = FilesUnder(installed);
    EXPECT_TRUE(expected.count("usr/bin/stackchef"));
    EXPECT_EQ(FilesUnder(dir / "root"), expected);
}

TEST_F(Package, NamesTheLibrariesTheBinaryLinksAndTheFaces) {
    const sc::ProcessRun fields =
        sc::RunCommand("dpkg-deb -f '" + deb.string() + "' Package Version Architecture Depends");
    ASSERT_EQ(fields.exitCode, 0) << fields.err;
    for (const char* want :
         {"Package: stackchef\n", "Version: " STACKCHEF_TEST_VERSION "\n", "Architecture: amd64\n",
          "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libbox2d", "librsvg2-2", "libavcodec",
          "libc6", "fonts-noto-core | fonts-dejavu-core"})
        EXPECT_NE(fields.out.find(want), std::string::npos) << want << " not in\n" << fields.out;
}

TEST_F(Package, TheUnpackedGameRunsFromAnyFolder) {
    const sc::ProcessRun version = RunUnpacked("--version");
    ASSERT_EQ(version.exitCode, 0) << version.err;
    EXPECT_NE(version.out.find(STACKCHEF_TEST_VERSION), std::string::npos) << version.out;

    const fs::path picture = dir / "home.png";
    const sc::ProcessRun shot = RunUnpacked("shot --scene HomeScreen --at 0.5 --out '" + picture.string() +
                                            "' --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    EXPECT_GT(fs::file_size(picture), 1000u);
}

}  // namespace
