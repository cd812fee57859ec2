#pragma once
// The "Playfield" bench: the play field laid out as the play screen lays it out (the recipe
// scroll over a customer holding its plate, the thought clouds, the button panel in one of its
// layouts, the camera rig following the dish), fed by recipes from the day's rule engine and
// driven by the mouse, the number keys or a controller, without the day's controller. A right
// tap sends the ingredient to the plate, a wrong one shakes the scroll and counts.
#include <string>
#include <vector>

namespace sc {

struct PlayfieldBenchOptions {
    // One of PlayfieldBenchLayouts().
    std::string layout = "usual";
    // Taps the right button (now and then a wrong one) by itself, for shots and benchmarks.
    bool autoplay = false;
    // Sound card and controller rumble (a windowed run).
    bool openAudioDevices = false;
};

// usual, huge_burger, ingredient_day, shuffled, two_buttons, one_button, moving.
const std::vector<std::string>& PlayfieldBenchLayouts();
bool IsPlayfieldBenchLayout(const std::string& name);
// Read when the scene is built.
void SetPlayfieldBenchOptions(const PlayfieldBenchOptions& options);
const PlayfieldBenchOptions& GetPlayfieldBenchOptions();

// --layout NAME and --autoplay of `play` and `shot` (an unknown layout, or either option with
// another scene, is an ArgsError).
class Args;
void ApplyPlayfieldBenchOptions(const Args& args, bool openAudioDevices);

// Builds the bench into the active scene (the scene manager calls it for "Playfield").
void BuildPlayfieldBench();

}  // namespace sc
