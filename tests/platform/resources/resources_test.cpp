/*
 * Checks name lookup and picture caching against a throwaway folder tree. The fixture writes small
 * JSON and SVG files, points the content and cache paths at them, and puts both settings back
 * afterwards. The art library and texture store are singletons, so pictures and counters outlive a
 * test: the art tests clear the pictures first and compare counters as differences. Frames pass
 * when a test calls EndFrame, after the requests that belong to that frame.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/render/art_library.h"
#include "platform/render/texture_store.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// A content folder and a cache folder of the test's own.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on side by side out of each other's folders.
        root = fs::temp_directory_path() / ("stackchef-res-" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("content/ingredients/bun.json", R"({"colliderSize": [1, 0.5]})");
        Write("content/ingredients/broken.json", "{not json");
        Write("content/art/ingredient_outlines/bun.svg", Svg("#E39B45"));
        Write("content/art/ingredient_outlines/tomato.svg", Svg("#D9413A"));
        Write("content/art/ingredient_outlines/notes.txt", "not a picture");
        Write("content/art/test/bad.svg", "<svg this is not");
        Write("content/secret.json", "{}");
        Write("outside.json", "{}");
        Write("content/outside.svg", Svg("#FFFFFF"));  // a real picture, but outside art/
        Paths::SetContentDirOverride(root / "content");
        // The value is copied before setenv, which may invalidate the pointer getenv gave.
        // hadCache tells an unset variable from an empty one, so TearDown can unset the first and
        // restore the second.
        const char* old = std::getenv("XDG_CACHE_HOME");
        oldCache = old ? old : "";
        hadCache = old != nullptr;
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    void TearDown() override {
        Paths::SetContentDirOverride({});
        if (hadCache)
            ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        // The library outlives the test, and pictures it still held could answer for the same
        // names in the next one.
        ArtLibrary::Instance().ClearMemory();
        fs::remove_all(root);
    }
    // One flat rectangle filling a 40 by 20 picture, so the native size is known and a pixel in
    // the middle has exactly the fill colour.
    static std::string Svg(const char* fill) {
        return std::string(
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill=")") +
               fill + R"("/></svg>)";
    }
    // Replaces a file that is already there. The stream is a temporary, so the text is flushed and
    // closed before the next statement reads it.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    fs::path root;
    std::string oldCache;
    bool hadCache = false;
};

TEST_F(ContentFolder, NamesAreFoundByFolderAndNeverLeaveTheContent) {
    struct Case {
        const char* name;
        bool found;
    };
    // The names with ".." point at files SetUp really wrote: ingredients/../secret is
    // content/secret.json and ingredients/../../outside is outside.json in the root. Not finding
    // them shows the name was refused, not that the file was missing.
    const Case cases[] = {
        {"IngredientData/bun", true},
        {"IngredientData/nothing", false},
        {"Outlines/tomato", true},
        {"Outlines/notes", false},  // outlines are pictures only
        {"IngredientData/../secret", false},
        {"IngredientData/../../outside", false},
        {"/etc/passwd", false},
        {"IngredientData/", false},
        {"", false},
        {"IngredientData\\..\\secret", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::Exists(c.name), c.found) << c.name;
    EXPECT_EQ(Resources::List("Outlines"), (std::vector<std::string>{"bun", "tomato"}));
    EXPECT_EQ(Resources::ArtName("Outlines/bun").value_or(""), "ingredient_outlines/bun");
    auto j = Resources::LoadJson("IngredientData/bun");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ((*j)["colliderSize"][1], 0.5);
    EXPECT_FALSE(Resources::LoadJson("IngredientData/broken").has_value()) << "broken files give nothing";
    EXPECT_FALSE(Resources::LoadJson("IngredientData/missing").has_value());
}

TEST_F(ContentFolder, ArtIsRasterisedOnceAndThenComesFromTheDiskCache) {
    ArtLibrary& art = ArtLibrary::Instance();
    art.ClearMemory();
    // The counters keep running through ClearMemory, so what counts is how far they move from
    // here.
    const int rasterBefore = art.RasterizeCount(), hitsBefore = art.DiskHitCount();
    TextureHandle t = art.Get("ingredient_outlines/bun", 80, 40);
    EXPECT_FALSE(t.IsWhite());
    EXPECT_EQ(t.width, 80);
    EXPECT_EQ(t.height, 40);
    EXPECT_EQ(art.RasterizeCount(), rasterBefore + 1);
    EXPECT_FALSE(fs::is_empty(root / "cache" / "stackchef" / "art"));

    art.ClearMemory();  // as on the next start
    TextureHandle again = art.Get("ingredient_outlines/bun", 80, 40);
    EXPECT_FALSE(again.IsWhite());
    EXPECT_EQ(art.RasterizeCount(), rasterBefore + 1);
    EXPECT_EQ(art.DiskHitCount(), hitsBefore + 1);

    // A changed picture is a new key: the stale cached one is not used.
    Write("content/art/ingredient_outlines/bun.svg", Svg("#000000"));
    art.ClearMemory();
    art.Get("ingredient_outlines/bun", 80, 40);
    EXPECT_EQ(art.RasterizeCount(), rasterBefore + 2);

    auto native = art.NativeSize("ingredient_outlines/tomato");
    ASSERT_TRUE(native.has_value());
    EXPECT_EQ(native->first, 40);
    EXPECT_EQ(native->second, 20);
    EXPECT_TRUE(art.Get("test/bad", 10, 10).IsWhite()) << "a broken picture draws as nothing special";
    EXPECT_TRUE(art.Get("test/missing", 10, 10).IsWhite());
    EXPECT_TRUE(art.Get("../outside", 10, 10).IsWhite());
}

// A picture with a page of its own gives it back when it has not been asked for a while, and
// comes back from the disk cache when it is; one asked for every frame stays, atlas-sized ones too.
TEST_F(ContentFolder, BigPicturesNotAskedForAWhileGiveBackTheirPages) {
    ArtLibrary& art = ArtLibrary::Instance();
    art.ClearMemory();
    const TextureHandle big = art.Get("ingredient_outlines/bun", 1200, 600);
    const TextureHandle kept = art.Get("ingredient_outlines/tomato", 1200, 600);
    const TextureHandle small = art.Get("ingredient_outlines/tomato", 80, 40);
    // On a shared page the checks below could not tell the big picture's release from the small
    // one's.
    ASSERT_NE(big.page, small.page);
    const int hitsBefore = art.DiskHitCount();
    // Only the big tomato is asked for in these frames. Its page number must not change, since a
    // picture released and made again between two requests would otherwise pass for one that
    // stayed.
    for (std::uint64_t f = 0; f < ArtLibrary::kKeepFrames + 120; ++f) {
        EXPECT_EQ(art.Get("ingredient_outlines/tomato", 1200, 600).page, kept.page);
        art.EndFrame();
    }
    // A handle is only a page number and sizes to its holder and may outlast the page, so the
    // store is asked whether the page is still in use.
    auto alive = [](const TextureHandle& h) {
        const TexturePage* p = TextureStore::Instance().Page(h.page);
        return p && p->alive;
    };
    EXPECT_FALSE(alive(big));
    EXPECT_TRUE(alive(kept));
    EXPECT_TRUE(alive(small));
    const TextureHandle again = art.Get("ingredient_outlines/bun", 1200, 600);
    EXPECT_EQ(art.DiskHitCount(), hitsBefore + 1);
    const TexturePage* page = TextureStore::Instance().Page(again.page);
    ASSERT_TRUE(page && page->alive);
    EXPECT_EQ(page->width, 1200);
    // The same colour as first drawn (a flat picture: its middle).
    const std::size_t middle = (static_cast<std::size_t>(300) * 1200 + 600) * 4;
    // Row 300, column 600 of a page 1200 wide: (300 * 1200 + 600) * 4 = 1442400, the red byte of
    // the fill #E39B45.
    EXPECT_EQ(page->rgba[middle], 0xE3);
}

// GetForDisplay's sizes as a picture's drawn size changes from frame to frame: what each frame
// draws from (its width), and how many sizes were drawn in all.
TEST_F(ContentFolder, DisplaySizesFollowAPictureGrowingAndComingToRest) {
    // The outer lists go by frame, the inner ones by request within that frame, and both tables
    // must have the same shape.
    struct Case {
        const char* what;
        std::vector<std::vector<float>> frames;  // the widths asked for, frame by frame
        std::vector<std::vector<int>> drawnFrom;
        int rasters;
    };
    const int settle = static_cast<int>(ArtLibrary::kSettleFrames);
    // Held at 192, the picture is drawn from the 128 one for kSettleFrames frames; the request
    // after those gets its own size.
    std::vector<std::vector<float>> rest(settle + 1, {192});
    std::vector<std::vector<int>> restFrom(settle, {128});
    restFrom.push_back({192});
    // A size serves up to twice its width: 16 still serves 32, but 48 needs a new one, which
    // serves up to 96, and 128 needs the next. With the final 192 that makes four.
    Case popping{"popping in from 16 to 192, then held",
                 {{16}, {24}, {32}, {48}, {64}, {96}, {128}, {160}},
                 {{16}, {16}, {16}, {48}, {48}, {48}, {128}, {128}},
                 4};
    popping.frames.insert(popping.frames.end(), rest.begin(), rest.end());
    popping.drawnFrom.insert(popping.drawnFrom.end(), restFrom.begin(), restFrom.end());
    // In the second case 128 is just twice 64, which a growing picture would draw from the 64 one;
    // asked for in the same frame, each gets its own.
    const Case cases[] = {
        popping,
        {"two sizes in one frame are each drawn at their own",
         {{64, 128}, {64, 128}},
         {{64, 128}, {64, 128}},
         2},
        {"first asked big, then smaller", {{512}, {256}, {200}, {100}}, {{512}, {512}, {512}, {128}}, 2},
        {"more than twice the size at once", {{16}, {64}}, {{16}, {64}}, 2},
    };
    ArtLibrary& art = ArtLibrary::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        art.ClearMemory();
        Write("content/art/test/pop.svg", Svg(c.what[0] == 'p' ? "#102030" : "#203040"));
        // The last three cases write the same picture, so a size made for one, such as 128, can
        // come from disk in a later one. Adding both counters counts it either way.
        const int before = art.RasterizeCount() + art.DiskHitCount();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            for (std::size_t i = 0; i < c.frames[f].size(); ++i) {
                const float w = c.frames[f][i];
                EXPECT_EQ(art.GetForDisplay("test/pop", w, w / 2).width, c.drawnFrom[f][i]) << "frame " << f;
            }
            art.EndFrame();
        }
        EXPECT_EQ(art.RasterizeCount() + art.DiskHitCount() - before, c.rasters);
    }
}

}  // namespace
}  // namespace sc
