// The browser build's pictures: every SVG under content/art at each size the game asked the
// desktop art library for (the rasters it left in its disk cache, named by the same content
// hash and size), packed into PNG atlas pages with an index the baked art library reads.
// A picture the runs never asked for is baked at its own size, so it still shows. Each --sizes
// file adds sizes the page asked for that the runs did not (lines "name@WxH").
//   stackchef_art_bake --cache DIR --out DIR [--sizes FILE]...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/render/art_library.h"
#include "platform/render/atlas_packer.h"
#include "platform/render/render_backend.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPage = 2048;

struct Image {
    std::string key;  // "<hash>-<w>x<h>"
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
};

bool ReadCacheFile(const fs::path& file, int w, int h, std::vector<std::uint8_t>& rgba) {
    std::ifstream in(file, std::ios::binary);
    std::uint32_t header[3] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[0] != 0x53434152 || header[1] != std::uint32_t(w) || header[2] != std::uint32_t(h))
        return false;
    rgba.resize(std::size_t(w) * h * 4);
    in.read(reinterpret_cast<char*>(rgba.data()), std::streamsize(rgba.size()));
    return in.gcount() == std::streamsize(rgba.size());
}

std::string HashText(std::uint64_t h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path cache, out;
    std::vector<fs::path> sizeLists;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--cache")
            cache = argv[i + 1];
        else if (a == "--out")
            out = argv[i + 1];
        else if (a == "--sizes")
            sizeLists.emplace_back(argv[i + 1]);
    }
    if (cache.empty() || out.empty()) {
        std::cerr << "usage: stackchef_art_bake --cache DIR --out DIR [--sizes FILE]...\n";
        return 2;
    }
    sc::Paths::SetExecutablePath(argv[0]);
    const fs::path art = sc::Paths::Content("art");
    nlohmann::json sources = nlohmann::json::object();
    std::map<std::string, std::string> hashToName;  // for pictures never asked for
    for (const auto& e : fs::recursive_directory_iterator(art)) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        std::string name = fs::relative(e.path(), art).replace_extension().generic_string();
        auto native = sc::ArtLibrary::Instance().NativeSize(name);
        if (!native) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        const std::string hash = HashText(sc::ContentHash(bytes.data(), bytes.size()));
        sources[name] = {{"hash", hash}, {"w", native->first}, {"h", native->second}};
        hashToName[hash] = name;
    }

    std::vector<Image> images;
    std::map<std::string, bool> hashSeen;
    const std::regex pattern("([0-9a-f]{16})-([0-9]+)x([0-9]+)\\.rgba");
    if (fs::is_directory(cache / "art"))
        for (const auto& e : fs::directory_iterator(cache / "art")) {
            std::smatch m;
            const std::string file = e.path().filename().string();
            if (!std::regex_match(file, m, pattern) || !hashToName.count(m[1])) continue;
            Image img;
            img.key = file.substr(0, file.size() - 5);
            img.w = std::stoi(m[2]);
            img.h = std::stoi(m[3]);
            if (!ReadCacheFile(e.path(), img.w, img.h, img.rgba)) continue;
            hashSeen[m[1]] = true;
            images.push_back(std::move(img));
        }
    // The sizes the page asked for beyond the runs' own, drawn here. A name that is no picture
    // (any more) or a size out of bounds is passed over.
    std::map<std::string, bool> baked;
    for (const Image& img : images) baked[img.key] = true;
    int asked = 0;
    const std::regex sizeLine("([A-Za-z0-9_./-]+)@([0-9]{1,4})x([0-9]{1,4})");
    for (const fs::path& list : sizeLists) {
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_match(line, m, sizeLine) || !sources.contains(m[1].str())) continue;
            const std::string name = m[1];
            const int w = std::stoi(m[2]), h = std::stoi(m[3]);
            const std::string key =
                sources[name]["hash"].get<std::string>() + "-" + m[2].str() + "x" + m[3].str();
            if (w < 1 || h < 1 || w > kPage || h > kPage || baked[key]) continue;
            std::ifstream svg(art / (name + ".svg"), std::ios::binary);
            std::stringstream ss;
            ss << svg.rdbuf();
            auto raster = sc::ArtLibrary::Rasterize(ss.str(), w, h);
            if (!raster) continue;
            images.push_back({key, w, h, std::move(raster->rgba)});
            baked[key] = true;
            hashSeen[sources[name]["hash"].get<std::string>()] = true;
            ++asked;
        }
    }
    int extra = 0;
    for (const auto& [hash, name] : hashToName) {
        if (hashSeen.count(hash)) continue;
        auto native = sc::ArtLibrary::Instance().NativeSize(name);
        const int w = std::clamp(int(native->first + 0.5f), 1, 512),
                  h = std::clamp(int(native->second + 0.5f), 1, 512);
        std::ifstream in(art / (name + ".svg"), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        auto raster = sc::ArtLibrary::Rasterize(ss.str(), w, h);
        if (!raster) continue;
        images.push_back(
            {hash + "-" + std::to_string(w) + "x" + std::to_string(h), w, h, std::move(raster->rgba)});
        ++extra;
    }
    // Tallest first packs the skyline tightest.
    std::sort(images.begin(), images.end(),
              [](const Image& a, const Image& b) { return a.h != b.h ? a.h > b.h : a.key < b.key; });

    fs::create_directories(out);
    struct Page {
        explicit Page(int w = kPage, int h = kPage)
            : packer(w, h), width(w), rgba(std::size_t(w) * h * 4, 0) {}
        sc::AtlasPacker packer;
        int width;
        std::vector<std::uint8_t> rgba;
        int usedHeight = 0;
        bool own = false;
    };
    std::vector<Page> pages;
    nlohmann::json index = nlohmann::json::object();
    std::size_t pixels = 0;
    for (const Image& img : images) {
        std::optional<sc::AtlasPacker::Spot> spot;
        std::size_t p = 0;
        // A picture larger than a page (the transition's wipe) gets a page of its own size.
        const bool own = img.w + 2 > kPage || img.h + 2 > kPage;
        for (; !own && p < pages.size() && !spot; ++p)
            if (!pages[p].own) spot = pages[p].packer.Insert(img.w + 2, img.h + 2);
        if (!spot) {
            pages.emplace_back(own ? img.w + 2 : kPage, own ? img.h + 2 : kPage);
            pages.back().own = own;
            p = pages.size();
            spot = pages.back().packer.Insert(img.w + 2, img.h + 2);
        }
        Page& page = pages[p - 1];
        // One pixel of space around each picture keeps neighbours out of its edges.
        const int x0 = spot->x + 1, y0 = spot->y + 1;
        for (int y = 0; y < img.h; ++y)
            std::copy_n(&img.rgba[std::size_t(y) * img.w * 4], std::size_t(img.w) * 4,
                        &page.rgba[(std::size_t(y0 + y) * page.width + x0) * 4]);
        page.usedHeight = std::max(page.usedHeight, y0 + img.h + 1);
        index[img.key] = {p - 1, x0, y0};
        pixels += std::size_t(img.w) * img.h;
    }
    nlohmann::json pageSizes = nlohmann::json::array();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The page is cut to the rows in use.
        const int w = pages[p].width, h = std::max(1, pages[p].usedHeight);
        pages[p].rgba.resize(std::size_t(w) * h * 4);
        const fs::path file = out / ("atlas_" + std::to_string(p) + ".png");
        if (!sc::WritePng(file.string(), w, h, pages[p].rgba)) {
            std::cerr << "art bake: cannot write " << file << "\n";
            return 1;
        }
        pageSizes.push_back({w, h});
    }
    std::ofstream(out / "index.json")
        << nlohmann::json{{"sources", sources}, {"images", index}, {"pages", pageSizes}}.dump();
    std::printf(
        "art bake: %zu pictures, %zu rasters (%d at their own size, %d at sizes the page asked for), "
        "%zu pages, %.1f Mpixels\n",
        sources.size(), images.size(), extra, asked, pages.size(), pixels / 1e6);
    return 0;
}
