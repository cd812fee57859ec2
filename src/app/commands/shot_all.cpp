/*
 * Draws the whole picture set by running this same program once per picture, then builds summaries
 * from the files the children leave behind. AllJobs lays out the list, RunShotAll keeps up to
 * `jobs` children going through Spawn and collects them with waitpid, and after the last one has
 * ended it reads the PNG files back for the contact sheets and the edge band report. Parent and
 * children share nothing but the arguments, the exit status and the files on disk. The order of
 * the job list matters to the end, because the sheets take their rows and columns from it.
 */
#include "app/commands/shot_all.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/commands/edge_bands.h"
#include "app/scene_builders/popups_by_name.h"
#include "platform/render/render_backend.h"

// The C headers need not declare environ, so it is declared here; Spawn passes it on to give the
// child the parent's environment.
extern char** environ;

namespace sc {

namespace {

namespace fs = std::filesystem;

// Languages with the scripts and lengths that strain a layout most: Latin, long German words,
// Cyrillic, Japanese without spaces, Korean with them.
const char* const kLanguages[] = {"english", "russian", "german", "japanese", "korean"};

// One picture to draw. An empty popup means the scene by itself, and `file` is both the child's
// --out argument and the path the sheets and the report read later.
struct ShotJob {
    std::string scene, popup;
    bool autoplay = false;
    double at = 1;
    ShotShape shape{};
    std::string language;
    fs::path file;
};

// Pads with zeros to five characters so that file names sort by time: 0.3 gives "000.3s" and 12
// gives "012.0s".
std::string Moment(double at) {
    char text[32];
    std::snprintf(text, sizeof text, "%05.1fs", at);
    return text;
}

// Used in file names and as the child's --size argument, so it has to stay in the WxH form that
// ParseSizeOption reads.
std::string ShapeName(const ShotShape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Multiplies shapes, languages, subjects and moments out into a flat list. The scenes give 12
// moments and each popup 2 more, so five popups would make 22 pictures per shape and language, and
// 550 over the 25 pairs.
std::vector<ShotJob> AllJobs(const fs::path& out) {
    struct Subject {
        std::string scene, popup;
        bool autoplay;
        std::vector<double> moments;
    };
    std::vector<Subject> subjects = {
        {"Startup", "", false, {0.3, 1.2}},   {"HomeScreen", "", false, {0.5, 2, 6}},
        {"MapScreen", "", false, {0.5, 2}},   {"OutfitScreen", "", false, {0.5, 2}},
        {"GameScreen", "", true, {1, 4, 12}},
    };
    // Popups mid-flight and settled.
    for (const char* const* n = PopupNames(); *n; ++n)
        subjects.push_back({"HomeScreen", *n, false, {0.6, 3}});
    // Shape is the outermost loop and language the next, so the pictures of one language stay
    // together within a shape and each language has equally many. WriteSheet needs both to put one
    // language on each row.
    std::vector<ShotJob> jobs;
    for (const ShotShape& shape : ShotShapes())
        for (const char* language : kLanguages)
            for (const Subject& s : subjects)
                for (double at : s.moments) {
                    ShotJob j{s.scene, s.popup, s.autoplay, at, shape, language, {}};
                    // The name must differ for each job, or children would overwrite each other's
                    // pictures. Popups all open over HomeScreen at the same moments, so the
                    // popup's name stands in for the scene's.
                    j.file = out / (ShapeName(shape) + "_" + language + "_" +
                                    (s.popup.empty() ? s.scene : s.popup) + "_" + Moment(at) + ".png");
                    jobs.push_back(j);
                }
    return jobs;
}

// One shot in a child process of our own binary with a data folder of its own (a data folder
// takes one process at a time). The arguments go straight to the program, no shell between.
pid_t Spawn(const std::string& self, const ShotJob& job, const fs::path& dataDir) {
    // The fixed seed gives each child the same random start, so pictures from two runs can be
    // compared.
    std::vector<std::string> args = {self,         "shot",
                                     "--scene",    job.scene,
                                     "--at",       std::to_string(job.at),
                                     "--size",     ShapeName(job.shape),
                                     "--lang",     job.language,
                                     "--seed",     "1",
                                     "--data-dir", dataDir.string(),
                                     "--out",      job.file.string()};
    if (!job.popup.empty()) args.insert(args.end(), {"--popup", job.popup});
    if (job.autoplay) args.push_back("--autoplay");
    // These pointers lead into the strings of `args`, which must not grow or change from here
    // until posix_spawn has returned. The null pointer marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's chatter (one line per picture, the game's log) stays out of the summary.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number and leaves the pid unspecified on failure, hence the
    // explicit -1 that RunShotAll tests for. It does not search PATH, so `self` has to be a usable
    // path.
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Four bytes a pixel, rows from the top without padding, so pixel (x, y) starts at (y * width + x)
// * 4.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// A box-filtered copy that fits a cell of `cell` pixels square.
Image Thumbnail(const Image& src, int cell) {
    // The smaller ratio wins, so both sides fit and the proportions stay: 540x960 in a cell of 192
    // gets 0.2 and becomes 108x192.
    const float scale = std::min(static_cast<float>(cell) / src.width, static_cast<float>(cell) / src.height);
    Image t;
    t.width = std::max(1, static_cast<int>(src.width * scale));
    t.height = std::max(1, static_cast<int>(src.height * scale));
    // Filling with 255 makes the copy opaque, as the loop below writes only the three colour
    // bytes.
    t.rgba.assign(static_cast<size_t>(t.width) * t.height * 4, 255);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // Source columns that fall on this target column: at scale 0.2, x = 3 averages columns
            // 15 to 19. The max keeps the box at least one pixel wide when a small picture is
            // enlarged.
            const int x0 = static_cast<int>(x / scale),
                      x1 = std::max(x0 + 1, static_cast<int>((x + 1) / scale));
            const int y0 = static_cast<int>(y / scale),
                      y1 = std::max(y0 + 1, static_cast<int>((y + 1) / scale));
            unsigned sum[3] = {0, 0, 0}, n = 0;
            // Rounding can push a box past the last row or column, so both loops stop at the
            // picture's edge; `n` counts the pixels really added.
            for (int yy = y0; yy < std::min(y1, src.height); ++yy)
                for (int xx = x0; xx < std::min(x1, src.width); ++xx, ++n)
                    for (int k = 0; k < 3; ++k)
                        sum[k] += src.rgba[(static_cast<size_t>(yy) * src.width + xx) * 4 + k];
            for (int k = 0; k < 3; ++k)
                t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + k] =
                    static_cast<std::uint8_t>(n ? sum[k] / n : 0);
        }
    return t;
}

// The pictures of one shape in a grid, one row per language, in the order they were listed.
bool WriteSheet(const fs::path& file, const std::vector<const ShotJob*>& jobs, int columns, int cell) {
    // Rounds up so that a part-filled last row still gets its space: 22 pictures in 9 columns need
    // 3 rows.
    const int rows = (static_cast<int>(jobs.size()) + columns - 1) / columns;
    Image sheet;
    sheet.width = columns * cell;
    sheet.height = rows * cell;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
    for (size_t i = 0; i < jobs.size(); ++i) {
        // With 9 columns of 300 pixels, picture 10 lands in column 1 of row 1, at (300, 300).
        const int cx = static_cast<int>(i) % columns * cell, cy = static_cast<int>(i) / columns * cell;
        // Two greys alternate like a chessboard, so neighbouring cells can be told apart even
        // where pictures leave a margin.
        const std::uint8_t shade = (i / columns + i % columns) % 2 ? 58 : 40;
        for (int y = cy; y < cy + cell; ++y)
            for (int x = cx; x < cx + cell; ++x) {
                std::uint8_t* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
                p[0] = p[1] = p[2] = shade;
            }
        Image src;
        // An unreadable picture leaves its cell plain grey, and the others keep their places
        // because the position comes from the index.
        if (!ReadPng(jobs[i]->file.string(), src.width, src.height, src.rgba)) continue;
        // Eight pixels less than the cell leaves at least four free on each side once the
        // thumbnail is centred.
        const Image t = Thumbnail(src, cell - 8);
        const int ox = cx + (cell - t.width) / 2, oy = cy + (cell - t.height) / 2;
        for (int y = 0; y < t.height; ++y)
            std::copy_n(&t.rgba[static_cast<size_t>(y) * t.width * 4], t.width * 4,
                        &sheet.rgba[(static_cast<size_t>(oy + y) * sheet.width + ox) * 4]);
    }
    return WritePng(file.string(), sheet.width, sheet.height, sheet.rgba);
}

}  // namespace

// Built on the first call and shared from then on. AllJobs and the sheet loop both walk this list,
// so a shape added here gets its pictures and its sheets.
const std::vector<ShotShape>& ShotShapes() {
    static const std::vector<ShotShape> shapes = {
        {540, 960}, {720, 1600}, {1080, 1920}, {1280, 720}, {960, 960}};
    return shapes;
}

int RunShotAll(const std::string& self, const std::string& outDir, int jobs) {
    const fs::path out(outDir);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "stackchef shot: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    // Must not be resized from here on: `running`, `ofShape` and `byLanguage` hold pointers to its
    // elements.
    const std::vector<ShotJob> all = AllJobs(out);
    const fs::path data = out / ".data";
    std::map<pid_t, std::pair<const ShotJob*, fs::path>> running;
    int failed = 0;
    size_t next = 0, done = 0;
    // Waits for whichever child ends first and frees its slot. A child killed by a signal counts
    // as failed just like one with a non-zero exit status.
    auto reap = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) return;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "stackchef shot: could not draw %s\n",
                         it->second.first->file.string().c_str());
            ++failed;
        }
        // Removed as soon as its child is done, so that the folders of finished jobs do not pile
        // up during a long run.
        fs::remove_all(it->second.second, ec);
        running.erase(it);
        if (++done % 50 == 0) std::fprintf(stderr, "%zu / %zu pictures\n", done, all.size());
    };
    // Starts children until `jobs` are running or none are left, and only then blocks in reap.
    // With four at a time, jobs 0 to 3 start at once and each one that ends lets the next begin.
    while (next < all.size() || !running.empty()) {
        if (next < all.size() && static_cast<int>(running.size()) < jobs) {
            const fs::path dir = data / std::to_string(next);
            // Clears what an interrupted earlier run may have left under the same number, so the
            // child begins with an empty data folder.
            fs::remove_all(dir, ec);
            fs::create_directories(dir, ec);
            const pid_t pid = Spawn(self, all[next], dir);
            // A job that cannot start is counted and passed over, not tried again.
            if (pid < 0) {
                std::fprintf(stderr, "stackchef shot: cannot start %s\n", self.c_str());
                ++failed;
            } else {
                running[pid] = {&all[next], dir};
            }
            ++next;
            continue;
        }
        reap();
    }
    fs::remove_all(data, ec);

    // A sheet per shape (a row per language), one per shape and language, and the widest flat
    // edge band of each picture.
    std::ofstream report(out / "edge-bands.txt");
    for (const ShotShape& shape : ShotShapes()) {
        std::vector<const ShotJob*> ofShape;
        std::map<std::string, std::vector<const ShotJob*>> byLanguage;
        for (const ShotJob& j : all)
            if (j.shape.width == shape.width && j.shape.height == shape.height) {
                ofShape.push_back(&j);
                byLanguage[j.language].push_back(&j);
            }
        // The row length that gives each language one row: 110 pictures in five languages make
        // rows of 22. It holds only while AllJobs gives every language the same subjects.
        const int perLanguage = static_cast<int>(ofShape.size() / std::size(kLanguages));
        const fs::path sheet = out / ("sheet_" + ShapeName(shape) + ".png");
        if (!WriteSheet(sheet, ofShape, perLanguage, 200)) ++failed;
        for (const auto& [language, list] : byLanguage)
            if (!WriteSheet(out / ("sheet_" + ShapeName(shape) + "_" + language + ".png"), list, 9, 300))
                ++failed;
        std::printf("%s  %zu pictures\n", sheet.string().c_str(), ofShape.size());
        for (const ShotJob* j : ofShape) {
            Image img;
            if (!ReadPng(j->file.string(), img.width, img.height, img.rgba)) continue;
            float share = 0;
            const EdgeBand band = WidestFlatEdgeBand(img.width, img.height, img.rgba, &share);
            // `share` is a fraction, so 0.02 means 2 %. The cast cuts the printed value to one
            // decimal: 0.0347 becomes 34 and prints as 3.4.
            if (share > 0.02f)
                report << j->file.filename().string() << "  " << band.edge << " " << band.width << " px ("
                       << static_cast<int>(share * 1000) / 10.0 << " %)\n";
        }
    }
    std::printf("%zu pictures in %s, %d not drawn; flat edge bands over 2 %% in edge-bands.txt\n", all.size(),
                outDir.c_str(), failed);
    // Sheets that could not be written count here too, so one failed picture or sheet is enough
    // for exit code 1 although the rest is still produced.
    return failed ? 1 : 0;
}

}  // namespace sc
