#pragma once
// Looking at a skeleton file outside the game, for content authors: a posed skeleton with
// its animation state, framed to fit a target, drawn headless (`stackchef skeleton`) or in a
// window with keys to step through its skins and animations (`stackchef play --skeleton`).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/render/draw_list.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_draw.h"

namespace sc {

class SkeletonPreview {
public:
    // A file path, or a content name ("test/test" is content/skeletons/test/test.json).
    // nullptr with `error` set when the file is missing or broken.
    static std::unique_ptr<SkeletonPreview> Load(const std::string& fileOrName, std::string* error);

    Skeleton& skeleton() { return *_skeleton; }
    AnimationState& state() { return *_state; }
    const SkeletonData& data() const { return *_data; }

    // Advances the animations in frames of at most 1/60 s, as the game would.
    void Advance(float seconds);
    // Applies the tracks and updates world transforms without advancing.
    void Pose();
    // Draws the skeleton fitted into a width x height target (the setup pose and the current
    // pose both fit, so motion shows as motion).
    void Draw(DrawList& list, int width, int height);
    // The box around what is drawn now (world transforms must be up to date).
    SkeletonBounds CurrentBounds() const { return _skeleton->GetBounds(); }
    // Draws the skeleton with `frame` (skeleton units) fitted into the pixel rectangle at
    // (x, y) of size w x h, so that several moments share one scale.
    void DrawFramed(DrawList& list, const SkeletonBounds& frame, float x, float y, float w, float h);

private:
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    SkeletonBounds _setupBounds;
    SkeletonDrawList _draw;
    std::vector<DrawVertex> _scratch;
    std::vector<int> _separators;
};

// One picture of a whole file for reviewers: a row per animation (played alone from the setup
// pose, over any base animations), a column per moment (start, quarters, end), every cell
// labelled; each row is framed to fit its own motion.
struct SkeletonSheetOptions {
    std::string skin;  // empty: the file's first skin other than "default"
    int columns = 5;
    int cell = 200;  // cell size in pixels
    // Animations laid under every row, looped on their tracks (a rabbit's body idle under its
    // face animations, say); each row's own animation plays above them all.
    std::vector<std::pair<int, std::string>> base;
};
// Draws the sheet into a software target and writes it as PNG; false with `error` set.
bool WriteSkeletonSheet(SkeletonPreview& preview, const SkeletonSheetOptions& options, const std::string& out,
                        std::string* error);
// The skin a sheet shows when none is asked for.
std::string DefaultSheetSkin(const SkeletonData& data);

// What the viewer's keys do: Left/Right step through the animations (played looped on track
// 0, mixing as in the game), Up/Down through the skins, Space pauses, Enter restarts from the
// setup pose, Escape asks to close.
class SkeletonViewerControls {
public:
    explicit SkeletonViewerControls(SkeletonPreview& preview);
    // False when the key asks to close the viewer.
    bool HandleKey(Key key);
    // Advances by the frame time unless paused.
    void Tick(float seconds);
    const std::string& CurrentAnimation() const;
    const std::string& CurrentSkin() const;
    bool IsPaused() const { return _paused; }
    // "animation idle, skin default", plus " (paused)".
    std::string Describe() const;

private:
    void Play();
    SkeletonPreview& _preview;
    std::vector<std::string> _animations, _skins;
    int _animation = 0, _skin = 0;
    bool _paused = false;
};

// The window; returns the process exit code.
// `maxFrames` > 0 closes the window after that many frames (for scripted runs).
int RunSkeletonViewer(const std::string& fileOrName, int width, int height, int maxFrames = 0);

// "SkeletonDemo": the test skeleton in a scene, the way the game uses skeletons — three
// world rabbits (one mirrored and walking, carrying a follower on its plate bone; one whose
// draw layers let an apron sit between its body and its front arm; one whose head is turned by
// a local-bone hook) and an interface one in a canvas, faded by an opacity group.
void BuildSkeletonDemoScene();

}  // namespace sc
