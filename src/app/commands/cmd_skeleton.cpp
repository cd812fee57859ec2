// stackchef skeleton FILE [--skin NAME] [--anim TRACK:NAME ...] [--at SECONDS] [--size WxH]
//                         --out FILE.png
//        stackchef skeleton FILE --sheet [--skin NAME] [--anim TRACK:NAME ...] [--columns N] [--cell PIXELS]
//        --out FILE.png
// Draws a skeleton at a moment of its animations, or every animation at a few moments (a
// sheet), without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/showcase/skeleton_viewer.h"
#include "platform/render/render_backend.h"
#include "platform/render/software_renderer.h"
#include "platform/skeleton/animation.h"
#include "platform/skeleton/skeleton_data.h"

namespace sc {

namespace {

// Splits at the first x and accepts 16 to 4096 on both sides, so "16x4096" passes and "15x512"
// does not. The range is checked before narrowing to int, and w and h are set on success alone, so
// a refused text leaves the caller's values as they were.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto pw = ParseInt(text.substr(0, x)), ph = ParseInt(text.substr(x + 1));
    if (!pw || !ph || *pw < 16 || *ph < 16 || *pw > 4096 || *ph > 4096) return false;
    w = static_cast<int>(*pw);
    h = static_cast<int>(*ph);
    return true;
}

// What a file has, for the error line of a name it does not: "none" when it has nothing.
std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}
std::string SkinNames(const SkeletonData& data) {
    std::vector<std::string> names;
    for (const auto& s : data.skins) names.push_back(s->Name());
    return Listed(names);
}
std::string AnimationNames(const SkeletonData& data) {
    std::vector<std::string> names;
    for (const auto& a : data.animations) names.push_back(a->Name());
    return Listed(names);
}

}  // namespace

// Works in three stages: read the options, load the file and check the requested names against it,
// then write either a sheet or a single picture. Wrong options go through UsageError, while a bad
// file, an unknown name or a failed write prints to stderr and returns 1.
int RunSkeletonCommand(const CommandArgs& argv) {
    std::string file, out, skin;
    std::vector<std::pair<int, std::string>> anims;
    double at = 0;
    int width = 512, height = 512;
    bool sheet = false;
    SkeletonSheetOptions sheetOptions;
    try {
        Args args(argv, {"skin", "anim", "at", "out", "size", "columns", "cell"}, {"sheet"});
        ApplyCommonOptions(args);
        if (args.Positional().size() != 1)
            return UsageError("skeleton", args.Positional().empty() ? "give one skeleton FILE (see --help)"
                                                                    : "give one skeleton FILE, not '" +
                                                                          args.Positional()[1] + "' too");
        file = args.Positional()[0];
        auto o = args.Get("out");
        if (!o || o->empty()) return UsageError("skeleton", "--out FILE.png is required");
        out = *o;
        skin = args.Get("skin", "");
        sheet = args.Has("sheet");
        sheetOptions.columns = static_cast<int>(args.GetInt("columns", 5, 1, 12));
        sheetOptions.cell = static_cast<int>(args.GetInt("cell", 200, 48, 600));
        at = args.GetReal("at", 0, 0, 3600);
        // Without --size the condition is false and the 512 by 512 defaults stay.
        if (auto s = args.Get("size"); s && !ParseSize(*s, width, height))
            return UsageError("skeleton", "--size must be WIDTHxHEIGHT, each 16 to 4096");
        for (const std::string& a : args.All("anim")) {
            // The first colon splits the value, so "0:walk" is track 0 with "walk", and "1:a:b"
            // names "a:b". Without a colon track is empty and the test stops there, before colon +
            // 1 is looked at. "0:" is refused because no name follows, and the track range is
            // checked before the cast to int.
            auto colon = a.find(':');
            auto track = colon == std::string::npos ? std::nullopt : ParseInt(a.substr(0, colon));
            if (!track || *track < 0 || *track >= AnimationState::MAX_TRACKS || colon + 1 >= a.size())
                return UsageError("skeleton",
                                  "--anim must be TRACK:NAME with a track from 0 to 63, not '" + a + "'");
            anims.push_back({static_cast<int>(*track), a.substr(colon + 1)});
        }
    } catch (const ArgsError& e) {
        return UsageError("skeleton", e.what());
    }

    std::string error;
    // The preview owns what the rest of the command reads and poses: the data for the name checks,
    // and the skeleton and animation state for drawing.
    auto preview = SkeletonPreview::Load(file, &error);
    if (!preview) {
        std::fprintf(stderr, "stackchef skeleton: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    // A name the file does not have is answered with the names it has, for a picture or a sheet.
    if (!skin.empty() && !preview->data().FindSkin(skin)) {
        std::fprintf(stderr, "stackchef skeleton: %s has no skin '%s' (skins: %s)\n", file.c_str(), skin.c_str(),
                     SkinNames(preview->data()).c_str());
        return 1;
    }
    // All names are checked before anything is drawn, so one unknown animation among several stops
    // the command without touching the output file.
    for (const auto& [track, name] : anims) {
        if (!preview->data().FindAnimation(name)) {
            std::fprintf(stderr, "stackchef skeleton: %s has no animation '%s' (animations: %s)\n", file.c_str(),
                         name.c_str(), AnimationNames(preview->data()).c_str());
            return 1;
        }
    }
    // A sheet gets the skin and animations through its options, and the posing below is skipped.
    if (sheet) {
        sheetOptions.skin = skin;
        sheetOptions.base = anims;
        if (!WriteSkeletonSheet(*preview, sheetOptions, out, &error)) {
            std::fprintf(stderr, "stackchef skeleton: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        std::printf("%s: %zu animations\n", out.c_str(), preview->data().animations.size());
        return 0;
    }
    // The slots are reset after the skin is chosen and before an animation is applied; in the
    // other order the reset would still work from the previous skin. Without --skin the preview
    // stays as it was loaded.
    if (!skin.empty()) {
        preview->skeleton().SetSkin(skin);
        preview->skeleton().SetSlotsToSetupPose();
    }
    // The tracks must be filled before posing and advancing, or the requested time would pass with
    // no requested animation on them.
    for (const auto& [track, name] : anims) preview->state().SetAnimation(track, name, true);
    preview->Pose();
    // Moves from the starting pose to the requested time in one step; with the default of 0 the
    // picture shows the start.
    preview->Advance(static_cast<float>(at));

    // The renderer, the draw call and the PNG writer must be given the same width and height,
    // because the pixels are passed on as a bare buffer.
    SoftwareRenderer renderer(width, height);
    DrawList list;
    preview->Draw(list, width, height);
    // The list is finished before the renderer gets it, and the pixels are read after EndFrame,
    // once the frame is complete.
    list.Finish();
    renderer.BeginFrame({0.93f, 0.94f, 0.96f, 1});
    renderer.Draw(list);
    renderer.EndFrame();
    if (!WritePng(out, width, height, renderer.Pixels())) {
        std::fprintf(stderr, "stackchef skeleton: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %dx%d at %.3f s\n", out.c_str(), width, height, at);
    return 0;
}

}  // namespace sc
