// The browser build's picture bake: rasters the desktop art library left in its disk cache go
// into the atlases under the same keys, with their own pixels; stale or damaged cache files
// are left out, a picture never asked for is still baked at its own size, and the sizes a list
// names are baked as well.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/art_library.h"
#include "support/run_stackchef.h"

namespace {

namespace fs = std::filesystem;

std::string HashOf(const fs::path& svg) {
    std::ifstream in(svg, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(sc::ContentHash(bytes.data(), bytes.size())));
    return buf;
}

// A cache file as the desktop art library writes it: magic, size, straight-alpha pixels.
void WriteCacheFile(const fs::path& file, int w, int h, const std::vector<std::uint8_t>& rgba,
                    std::uint32_t magic = 0x53434152) {
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t header[3] = {magic, std::uint32_t(w), std::uint32_t(h)};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(rgba.data()), std::streamsize(rgba.size()));
}

class ArtBake : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("stackchef-art-bake-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "cache/art");
        const fs::path content = fs::path(STACKCHEF_SOURCE_DIR).parent_path() / "content/art";
        starHash = HashOf(content / "demo/star.svg");
        // 3 x 2 pixels, each of its own colour, so a shifted or mirrored copy shows.
        for (int i = 0; i < 6; ++i)
            pixels.insert(pixels.end(), {std::uint8_t(40 * i), std::uint8_t(200 - 30 * i), 7, 255});
        WriteCacheFile(dir / "cache/art" / (starHash + "-3x2.rgba"), 3, 2, pixels);
        WriteCacheFile(dir / "cache/art" / (starHash + "-5x5.rgba"), 5, 5, std::vector<std::uint8_t>(100, 9),
                       0x12345678);
        WriteCacheFile(dir / "cache/art/00000000deadbeef-4x4.rgba", 4, 4, std::vector<std::uint8_t>(64, 1));
        std::ofstream(dir / "sizes.txt") << "# sizes the page asked for\ndemo/star@7x9\nnope/none@5x5\n"
                                            "demo/star@5000x5\n../demo/star@4x4\ndemo/star 8x8\n";
        run = new sc::ProcessRun(
            sc::RunCommand("STACKCHEF_CONTENT='" + content.parent_path().string() + "' '" +
                           STACKCHEF_ART_BAKE + "' --cache '" + (dir / "cache").string() + "' --out '" +
                           (dir / "out").string() + "' --sizes '" + (dir / "sizes.txt").string() + "'"));
        std::ifstream in(dir / "out/index.json");
        if (in) index = nlohmann::json::parse(in, nullptr, false);
    }
    static void TearDownTestSuite() {
        fs::remove_all(dir);
        delete run;
        run = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
        ASSERT_TRUE(index.is_object()) << "no index.json";
    }

    // The atlas page's pixels in a rectangle (ImageMagick reads the PNG).
    static std::vector<std::uint8_t> PagePixels(int page, int x, int y, int w, int h) {
        const sc::ProcessRun px =
            sc::RunCommand("convert '" + (dir / "out" / ("atlas_" + std::to_string(page) + ".png")).string() +
                           "' -crop " + std::to_string(w) + "x" + std::to_string(h) + "+" +
                           std::to_string(x) + "+" + std::to_string(y) + " -depth 8 rgba:-");
        return {px.out.begin(), px.out.end()};
    }

    static inline fs::path dir;
    static inline std::string starHash;
    static inline std::vector<std::uint8_t> pixels;
    static inline sc::ProcessRun* run = nullptr;
    static inline nlohmann::json index;
};

TEST_F(ArtBake, ACachedRasterKeepsItsKeyAndItsPixels) {
    EXPECT_EQ(index["sources"]["demo/star"]["hash"], starHash);
    const auto& spot = index["images"][starHash + "-3x2"];
    ASSERT_TRUE(spot.is_array()) << index["images"].size() << " images";
    EXPECT_EQ(PagePixels(spot[0], spot[1], spot[2], 3, 2), pixels);
}

TEST_F(ArtBake, StaleAndDamagedCacheFilesAreLeftOut) {
    EXPECT_FALSE(index["images"].contains("00000000deadbeef-4x4"));
    EXPECT_FALSE(index["images"].contains(starHash + "-5x5"));
}

TEST_F(ArtBake, APictureNeverAskedForIsBakedAtItsOwnSize) {
    const fs::path content = fs::path(STACKCHEF_SOURCE_DIR).parent_path() / "content/art";
    const std::string hash = HashOf(content / "ui/button_plain.svg");
    const auto native = index["sources"]["ui/button_plain"];
    ASSERT_TRUE(native.is_object());
    // At most 512 on a side, as the game would never ask more of a button.
    auto side = [](float v) { return std::to_string(std::min(512, int(v + 0.5f))); };
    const std::string key =
        hash + "-" + side(native["w"].get<float>()) + "x" + side(native["h"].get<float>());
    EXPECT_TRUE(index["images"].contains(key)) << key;
}

// A listed size of a known picture is drawn at that size; a line that names no picture, a size
// beyond a page or anything that is not name@WxH is passed over.
TEST_F(ArtBake, TheSizesAListNamesAreBakedToo) {
    EXPECT_TRUE(index["images"].contains(starHash + "-7x9"));
    int starSizes = 0;
    for (const auto& [key, spot] : index["images"].items()) starSizes += key.rfind(starHash + "-", 0) == 0;
    EXPECT_EQ(starSizes, 2);  // 3x2 from the cache and 7x9 from the list
    EXPECT_FALSE(index["sources"].contains("nope/none"));
}

}  // namespace
