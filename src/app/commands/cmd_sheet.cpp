// `stackchef sheet [--group NAME] --out DIR`: contact sheets of the game's pictures, one PNG
// per folder of content/art, plus "dishes": each kitchen's ten ingredients stacked in recipe
// order on a plate, the way they meet in play.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/paths.h"
#include "platform/files/file_service.h"
#include "platform/render/art_library.h"
#include "platform/render/render_backend.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Each picture is fitted into the cell less the padding on both sides, so a 240 pixel cell leaves
// a box of 240 - 2 * 10 = 220 pixels.
constexpr int kCell = 240;
constexpr int kPad = 10;
constexpr int kColumns = 8;
// Turns the stacking heights and offsets, which are in world units, into canvas pixels: a pivot at
// 0.3 lands 30 pixels above the floor line. Dish pictures are drawn at scale 1, so changing this
// alone would pull the layers apart or push them into each other.
constexpr float kPixelsPerUnit = 100.0f;
const char* const kManifest = "manifest.txt";
const char* const kDishes = "dishes";

struct Rgb {
    std::uint8_t r, g, b;
};

// An opaque RGBA picture held row by row from the top left, four bytes to a pixel. The constructor
// fills it completely and both drawing methods clip to its edges, so callers may place things
// partly or wholly outside.
class Canvas {
public:
    // The width is widened to size_t before multiplying, so the byte count is not computed in int.
    // The fill also sets alpha to 255 everywhere, which Blit relies on because it leaves alpha
    // alone.
    Canvas(int w, int h, Rgb fill) : _w(w), _h(h), _rgba(static_cast<size_t>(w) * h * 4) {
        Rect(0, 0, w, h, fill);
    }

    void Rect(int x, int y, int w, int h, Rgb c) {
        // The loop bounds are the overlap of the rectangle and the canvas; a rectangle wholly
        // outside gives an empty range and draws nothing.
        for (int yy = std::max(0, y); yy < std::min(_h, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(_w, x + w); ++xx) {
                std::uint8_t* p = &_rgba[(static_cast<size_t>(yy) * _w + xx) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
    }

    // Draws a straight-alpha image over the canvas with its top-left corner at (x, y).
    void Blit(const RasterImage& img, int x, int y) {
        for (int yy = 0; yy < img.height; ++yy) {
            const int cy = y + yy;
            if (cy < 0 || cy >= _h) continue;
            for (int xx = 0; xx < img.width; ++xx) {
                const int cx = x + xx;
                if (cx < 0 || cx >= _w) continue;
                const std::uint8_t* s = &img.rgba[(static_cast<size_t>(yy) * img.width + xx) * 4];
                std::uint8_t* d = &_rgba[(static_cast<size_t>(cy) * _w + cx) * 4];
                // Source alpha weighs the picture against what is already there, and adding 127
                // before dividing by 255 rounds to nearest. With source 200, alpha 128 and canvas
                // 100 the sum is 25600 + 12700 + 127 = 38427, which gives 150. Alpha 0 keeps the
                // canvas byte and 255 copies the source exactly.
                const unsigned a = s[3];
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<std::uint8_t>((s[k] * a + d[k] * (255 - a) + 127) / 255);
            }
        }
    }

    bool Save(const fs::path& file) const { return WritePng(file.string(), _w, _h, _rgba); }

private:
    int _w, _h;
    std::vector<std::uint8_t> _rgba;
};

// Picture names are paths below content/art without ".svg"; nothing may climb out of it.
bool IsPlainName(const std::string& name) {
    // A leading slash matters because joining a path with an absolute one drops the left side,
    // which would leave content/art. Two dots in a row are refused anywhere, so a name such as
    // "a..b" is turned down too.
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("..") != std::string::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative char values, which bytes
        // outside ASCII can be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.';
    });
}

// The names the manifest lists, in file order (none when there is no manifest); bad lines
// are reported and skipped.
std::vector<std::string> ReadManifest(int& problems) {
    std::vector<std::string> names;
    std::ifstream in(Paths::Content("art") / kManifest);
    if (!in) return names;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines as well, so the number in the message matches the line in
        // the file.
        ++number;
        // Trimming includes the carriage return, so a manifest with Windows line ends yields the
        // same names. When b is found the line has a character to keep, so e is found as well.
        const auto b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos || line[b] == '#') continue;
        const auto e = line.find_last_not_of(" \t\r");
        std::string name = line.substr(b, e - b + 1);
        if (!IsPlainName(name)) {
            std::cerr << "stackchef sheet: " << kManifest << " line " << number
                      << ": not a picture name: " << name << "\n";
            // A bad line does not stop the reading, but the count makes the command exit with 1 at
            // the end.
            ++problems;
            continue;
        }
        names.push_back(name);
    }
    return names;
}

// Everything before the last slash is the group: "plates/plate_1_1" gives "plates", "a/b/c" gives
// "a/b", and a name without a slash goes to "misc".
std::string GroupOf(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string("misc") : name.substr(0, slash);
}

// Lets optional pictures be left out quietly. The error code overload does not throw; a failed
// lookup counts as no picture.
bool HasPicture(const std::string& name) {
    std::error_code ec;
    return fs::exists(Paths::Content("art") / (name + ".svg"), ec);
}

std::optional<std::string> ReadSvg(const std::string& name) {
    std::ifstream in(Paths::Content("art") / (name + ".svg"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The picture rasterised at its own size times scale.
std::optional<RasterImage> RenderScaled(const std::string& name, float scale) {
    const auto svg = ReadSvg(name);
    const auto size = ArtLibrary::Instance().NativeSize(name);
    if (!svg || !size) return std::nullopt;
    // Rounded to whole pixels and held to at least 1, so a very thin picture or a tiny scale still
    // asks for a picture with some area.
    const int w = std::max(1, static_cast<int>(std::lround(size->first * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(size->second * scale)));
    return ArtLibrary::Rasterize(*svg, w, h);
}

// Takes the smaller of the two ratios so that both sides fit the box and the shape is kept. Small
// pictures are enlarged: 110 by 55 in a box of 220 has ratios 2 and 4, so it is drawn at 220 by
// 110.
std::optional<RasterImage> RenderFitted(const std::string& name, int box) {
    const auto size = ArtLibrary::Instance().NativeSize(name);
    if (!size) return std::nullopt;
    return RenderScaled(name, std::min(box / size->first, box / size->second));
}

// Writes one line per name with its position counted from 0, which for a group sheet is the cell
// number read left to right and then down.
bool WriteIndex(const fs::path& file, const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += std::to_string(i) + " " + names[i] + "\n";
    std::string error;
    return FileService::WriteFile(file, std::vector<std::uint8_t>(text.begin(), text.end()), error, false);
}

// One sheet: the pictures in a grid of square cells (alternating shades show each cell).
bool WriteGroupSheet(const std::string& group, const std::vector<std::string>& names, const fs::path& out,
                     int& problems) {
    // A group smaller than a full row gets a narrower sheet. Rows are rounded up: 10 names make 8
    // columns and (10 + 7) / 8 = 2 rows. The list must not be empty, since columns would be 0 and
    // the division would fail; the caller creates a group together with its first name.
    const int columns = std::min<int>(kColumns, static_cast<int>(names.size()));
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    Canvas canvas(columns * kCell, rows * kCell, {191, 227, 240});
    for (size_t i = 0; i < names.size(); ++i) {
        const int cx = static_cast<int>(i) % columns * kCell, cy = static_cast<int>(i) / columns * kCell;
        // Row plus column decides the shade, giving a checkerboard: with 8 columns, cell 8 is row
        // 1, column 0 and gets the second shade, while cell 9 is 1 + 1 and keeps the canvas fill.
        if ((i / columns + i % columns) % 2) canvas.Rect(cx, cy, kCell, kCell, {176, 216, 233});
        const auto img = RenderFitted(names[i], kCell - 2 * kPad);
        if (!img) {
            std::cerr << "stackchef sheet: cannot render " << names[i] << "\n";
            // A picture that fails keeps its cell as a solid block, so the cells after it still
            // agree with the numbers in the index.
            canvas.Rect(cx + kPad, cy + kPad, kCell - 2 * kPad, kCell - 2 * kPad, {229, 72, 58});
            ++problems;
            continue;
        }
        // Centres the picture in its cell: 220 by 110 pixels in a cell of 240 starts 10 from the
        // left and 65 from the top.
        canvas.Blit(*img, cx + (kCell - img->width) / 2, cy + (kCell - img->height) / 2);
    }
    std::string file = group;
    // A nested group such as "a/b" becomes the flat file name "a-b", so no subfolder of the output
    // has to exist.
    std::replace(file.begin(), file.end(), '/', '-');
    // The index is written after the picture has been saved; if saving fails it is skipped.
    // Pictures that could not be rendered don't change the result here, as they are counted in
    // problems.
    const bool ok = canvas.Save(out / (file + ".png")) && WriteIndex(out / (file + ".txt"), names);
    if (ok) std::cout << (out / (file + ".png")).string() << "  " << names.size() << " pictures\n";
    return ok;
}

// Stacking height and offset of an ingredient: its content record when there is one, else
// the height its picture was drawn for.
std::pair<float, float> StackBox(const std::string& ingredient) {
    std::ifstream rec(Paths::Content("ingredients") / (ingredient + ".json"));
    if (rec) {
        // Parsing is asked not to throw: broken JSON gives a discarded value that is not an
        // object, and the code falls through to the picture's own attributes.
        const auto j = nlohmann::json::parse(rec, nullptr, false);
        if (j.is_object() && j.contains("colliderSize") && j["colliderSize"].is_number()) {
            const float off = j.contains("colliderOffset") && j["colliderOffset"].is_number()
                                  ? j["colliderOffset"].get<float>()
                                  : 0.0f;
            return {j["colliderSize"].get<float>(), off};
        }
    }
    const auto svg = ReadSvg("ingredients/" + ingredient).value_or("");
    // Finds the text between the quotes of an sc: attribute by plain search, so the first match in
    // the file counts. A missing or unreadable value leads to the defaults below, 0.5 for the
    // height and 0 for the offset.
    auto meta = [&svg](const std::string& key) -> std::optional<double> {
        const std::string at = "sc:" + key + "=\"";
        const auto p = svg.find(at);
        if (p == std::string::npos) return std::nullopt;
        const auto b = p + at.size();
        return ParseReal(svg.substr(b, svg.find('"', b) - b));
    };
    return {static_cast<float>(meta("stack").value_or(0.5)),
            static_cast<float>(meta("offset").value_or(0.0))};
}

// The order a dish is built in: the base first, then the list; a burger ends with its lid.
std::vector<std::string> DishOrder(int location) {
    std::vector<std::string> names = IngredientNameTable::NamesOf(location);
    // Moves the second name to the end and shifts the rest up: base, lid, a, b becomes base, a, b,
    // lid. The size check keeps begin() + 2 within range; with exactly two names nothing changes.
    if (location == 0 && names.size() > 1) std::rotate(names.begin() + 1, names.begin() + 2, names.end());
    return names;
}

bool WriteDishSheet(const fs::path& out, int& problems) {
    constexpr int kDishWidth = 380, kHeight = 820, kFloor = 740;
    Canvas canvas(kDishWidth * IngredientNameTable::LOCATION_COUNT, kHeight, {191, 227, 240});
    std::vector<std::string> index;
    // Draws a picture at its own size with its pivot at the given place. Heights grow upwards from
    // the floor line while canvas rows grow downwards, hence the subtraction. Names enter the
    // index in drawing order and after a successful render, so a failed picture is missing from
    // it.
    auto place = [&](const std::string& name, int centreX, float pivotY) {
        const auto img = RenderScaled(name, 1.0f);
        if (!img) {
            std::cerr << "stackchef sheet: cannot render " << name << "\n";
            ++problems;
            return;
        }
        // Every picture's pivot is its centre.
        const int y = kFloor - static_cast<int>(std::lround(pivotY * kPixelsPerUnit)) - img->height / 2;
        canvas.Blit(*img, centreX - img->width / 2, y);
        index.push_back(name);
    };
    for (int location = 0; location < IngredientNameTable::LOCATION_COUNT; ++location) {
        const int cx = location * kDishWidth + kDishWidth / 2;
        if (location % 2) canvas.Rect(location * kDishWidth, 0, kDishWidth, kHeight, {176, 216, 233});
        const auto order = DishOrder(location);
        const auto base = StackBox(order.front());
        // The plate's seat is 0.12 above its pivot; the base sits on the seat.
        constexpr float kPlateSeat = 0.12f, kPlateY = 0.3f;
        // Blit paints over what is there, so the plate goes first, then the layers from the bottom
        // up, and the front lip last.
        if (HasPicture("plates/plate_1_1")) place("plates/plate_1_1", cx, kPlateY);
        // Places the base so that the bottom of its box, pivot + offset - half its height, rests
        // on the seat at 0.42.
        float y = kPlateY + kPlateSeat + base.first / 2 - base.second;
        auto previous = base;
        for (size_t i = 0; i < order.size(); ++i) {
            const auto box = StackBox(order[i]);
            // Moves the pivot so that this box's bottom meets the top of the one below. With a
            // base of height 0.4 and offset 0 at 0.62, a layer of height 0.2 and offset 0.05 goes
            // to 0.62 + 0.3 - 0.05 = 0.87; its bottom is 0.87 + 0.05 - 0.1 = 0.82, the top of the
            // base.
            if (i > 0) y += (previous.first + box.first) / 2 + previous.second - box.second;
            place("ingredients/" + order[i], cx, y);
            previous = box;
        }
        // The taco shell's front lip covers the filling, as its second renderer does in play.
        if (HasPicture("ingredients/" + order.front() + "_front"))
            place("ingredients/" + order.front() + "_front", cx,
                  kPlateY + kPlateSeat + base.first / 2 - base.second);
    }
    const bool ok = canvas.Save(out / (std::string(kDishes) + ".png")) &&
                    WriteIndex(out / (std::string(kDishes) + ".txt"), index);
    if (ok) std::cout << (out / (std::string(kDishes) + ".png")).string() << "  5 dishes\n";
    return ok;
}

}  // namespace

// Checks the options and the group name before creating the folder, so a mistyped call leaves
// nothing on disk. Then it writes the matching groups in manifest order and the dishes last.
int RunSheetCommand(const CommandArgs& argv) {
    std::optional<std::string> outDir, wanted;
    try {
        Args args(argv, {"out", "group"}, {});
        ApplyCommonOptions(args);
        outDir = args.Get("out");
        wanted = args.Get("group");
        if (!args.Positional().empty())
            return UsageError("sheet", "unexpected word: " + args.Positional().front());
    } catch (const ArgsError& e) {
        return UsageError("sheet", e.what());
    }
    if (!outDir || outDir->empty()) return UsageError("sheet", "--out DIR is required");

    int problems = 0;
    std::map<std::string, std::vector<std::string>> groups;
    // The map sorts its keys, so this list keeps the order in which groups first appear in the
    // manifest.
    std::vector<std::string> order;
    for (const auto& name : ReadManifest(problems)) {
        const std::string g = GroupOf(name);
        if (!groups.count(g)) order.push_back(g);
        groups[g].push_back(name);
    }
    auto matches = [&](const std::string& g) {
        // A group also brings in those nested below it: "ui" matches "ui" and "ui/icons" but not
        // "uikit", thanks to the added slash.
        return !wanted || g == *wanted || g.rfind(*wanted + "/", 0) == 0;
    };
    const bool dishes = !wanted || *wanted == kDishes;
    if (!dishes && std::none_of(order.begin(), order.end(), matches)) {
        std::string known = kDishes;
        for (const auto& g : order) known += ", " + g;
        return UsageError("sheet", "no group named " + *wanted + " (groups: " + known + ")");
    }

    std::error_code ec;
    fs::create_directories(*outDir, ec);
    if (ec) {
        std::cerr << "stackchef sheet: cannot create " << *outDir << ": " << ec.message() << "\n";
        return 1;
    }
    bool written = true;
    // The write call stands left of && so that it still runs after an earlier sheet has failed.
    for (const auto& g : order)
        if (matches(g)) written = WriteGroupSheet(g, groups[g], *outDir, problems) && written;
    if (dishes) written = WriteDishSheet(*outDir, problems) && written;
    if (!written) std::cerr << "stackchef sheet: could not write every sheet into " << *outDir << "\n";
    // Success needs all chosen sheets written and no bad manifest line or failed picture; sheets
    // already written stay in place either way.
    return written && problems == 0 ? 0 : 1;
}

}  // namespace sc
